// Pens, brushes and fonts by description. Each thread keeps the ones it used last, so that drawing a feature creates
// none, and the GDI objects stay few however many symbols there are.
#pragma once

#include <array>
#include <cstddef>

#include "qvcore/string.h"

namespace quor::host {

struct Pen {
  /// The most that GDI takes.
  static constexpr std::size_t kMaxDashes = 16;

  COLORREF color = 0;
  DWORD width = 1;
  /// The lengths of marks and gaps in turn, in pixels. A solid pen has none.
  DWORD dash_count = 0;
  std::array<DWORD, kMaxDashes> dashes{};

  /// Marks and gaps beyond kMaxDashes are left out.
  void AddDash(double mark, double gap);

  bool operator==(const Pen&) const = default;
};

struct Brush {
  COLORREF color = 0;
  bool hatched = false;

  bool operator==(const Brush&) const = default;
};

/// A typeface in one style, at no particular size.
struct Face {
  String name = L"Sans";
  SHORT weight = FW_NORMAL;
  SHORT charset = ANSI_CHARSET;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;

  auto operator<=>(const Face&) const = default;
};

/// A length on the device as a whole number of pixels: at least one, and no more than GDI copes with.
LONG WholePixels(double pixels);

/// `height` is that of the em in pixels, and `degrees` the direction of the baseline.
LOGFONTW DescribeFont(const Face& face, LONG height, double degrees);

void SelectTool(HDC dc, const Pen& pen);
void SelectTool(HDC dc, const Brush& brush);
void SelectTool(HDC dc, const LOGFONTW& font);
void SelectNoPen(HDC dc);
/// Gives the device context the pen, brush and font that a new one has.
void DeselectTools(HDC dc);

}  // namespace quor::host
