#include "host/symbols/drawing_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/per_thread.h"

namespace quor::host {
namespace {

constexpr double kLargestTool = 16384;
constexpr double kTenthsPerDegree = 10;
constexpr double kFullTurn = 360;

HGDIOBJ CreateTool(const Pen& pen) {
  if (pen.dash_count == 0) return CreatePen(PS_SOLID, static_cast<int>(pen.width), pen.color);
  const LOGBRUSH ink{BS_SOLID, pen.color, 0};
  return ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, pen.width, &ink, pen.dash_count, pen.dashes.data());
}

HGDIOBJ CreateTool(const Brush& brush) {
  return brush.hatched ? CreateHatchBrush(HS_BDIAGONAL, brush.color) : CreateSolidBrush(brush.color);
}

HGDIOBJ CreateTool(const LOGFONTW& font) { return CreateFontIndirectW(&font); }

std::uint32_t KeyOf(const Pen& pen) { return pen.color + (pen.width << 24) + pen.dashes[0]; }
std::uint32_t KeyOf(const Brush& brush) { return brush.color + brush.hatched; }
std::uint32_t KeyOf(const LOGFONTW& font) {
  return static_cast<std::uint32_t>(font.lfHeight * 4096 + font.lfEscapement + font.lfWeight + font.lfFaceName[0]);
}

template <class Tool>
bool Same(const Tool& a, const Tool& b) {
  if constexpr (std::is_same_v<Tool, LOGFONTW>) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  } else {
    return a == b;
  }
}

/// Each description belongs to one small set of slots; a new tool pushes the set's oldest out.
template <class Tool>
class ToolCache {
 public:
  ToolCache() = default;
  ToolCache(const ToolCache&) = delete;
  ToolCache& operator=(const ToolCache&) = delete;
  ~ToolCache() {
    for (const Set& set : sets_) {
      for (const Slot& slot : set) Delete(slot.handle);
    }
  }

  void Select(HDC dc, const Tool& tool) {
    Set& set = sets_[(KeyOf(tool) * kScatter) >> (32 - kSetBits)];
    for (const Slot& slot : set) {
      if (slot.handle && Same(slot.tool, tool)) {
        SelectObject(dc, slot.handle);
        return;
      }
    }
    std::rotate(set.begin(), set.end() - 1, set.end());
    const Slot oldest = std::exchange(set.front(), Slot{tool, CreateTool(tool)});
    SelectObject(dc, set.front().handle);
    Delete(oldest.handle);  // Only now, since it may have been the one selected.
  }

 private:
  struct Slot {
    Tool tool{};
    HGDIOBJ handle = nullptr;
  };
  using Set = std::array<Slot, 4>;

  static constexpr int kSetBits = 7;
  static constexpr std::uint32_t kScatter = 0x9E3779B1;

  static void Delete(HGDIOBJ handle) {
    if (handle) DeleteObject(handle);
  }

  std::vector<Set> sets_ = std::vector<Set>(1 << kSetBits);
};

template <class Tool>
void SelectCached(HDC dc, const Tool& tool) {
  static PerThread<ToolCache<Tool>> cache;
  cache.Get().Select(dc, tool);
}

}  // namespace

void Pen::AddDash(double mark, double gap) {
  if (dash_count == kMaxDashes) return;
  dashes[dash_count++] = static_cast<DWORD>(WholePixels(mark));
  dashes[dash_count++] = static_cast<DWORD>(WholePixels(gap));
}

LONG WholePixels(double pixels) {
  return pixels >= 1 ? static_cast<LONG>(std::lround(std::min(pixels, kLargestTool))) : 1;
}

LOGFONTW DescribeFont(const Face& face, LONG height, double degrees) {
  LOGFONTW font{};
  font.lfHeight = -height;
  if (std::isfinite(degrees)) {
    font.lfEscapement = static_cast<LONG>(std::lround(std::remainder(degrees, kFullTurn) * kTenthsPerDegree));
  }
  font.lfOrientation = font.lfEscapement;
  font.lfWeight = face.weight;
  font.lfItalic = face.italic;
  font.lfUnderline = face.underline;
  font.lfStrikeOut = face.strikethrough;
  font.lfCharSet = static_cast<BYTE>(face.charset);
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;  // Only outline fonts can be turned.
  font.lfQuality = ANTIALIASED_QUALITY;
  face.name.copy(font.lfFaceName, LF_FACESIZE - 1);
  return font;
}

void SelectTool(HDC dc, const Pen& pen) { SelectCached(dc, pen); }

void SelectTool(HDC dc, const Brush& brush) {
  if (brush.hatched) SetBkMode(dc, TRANSPARENT);
  SelectCached(dc, brush);
}

void SelectTool(HDC dc, const LOGFONTW& font) { SelectCached(dc, font); }

void SelectNoPen(HDC dc) { SelectObject(dc, GetStockObject(NULL_PEN)); }

void DeselectTools(HDC dc) {
  for (const int tool : {BLACK_PEN, WHITE_BRUSH, SYSTEM_FONT}) SelectObject(dc, GetStockObject(tool));
}

}  // namespace quor::host
