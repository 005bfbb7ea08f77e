/*
 * Measures faces with GDI on the screen's device context, at one large height, and divides the
 * results by that height. Of finds or builds the entry for a face in a map that belongs to the
 * calling thread, so no lock is needed. The constructor takes the vertical measures at once, while
 * Advance measures a character when it is first asked for and remembers it.
 */
#include "host/symbols/font_metrics.h"

#include <cstddef>
#include <map>

#include "platform/per_thread.h"

namespace quor::host {
namespace {

/// Large enough for hinting and rounding not to matter.
constexpr LONG kMeasuringHeight = 1024;
// The test in Of comes before the insertion, so a map can hold 257 faces until the next call
// empties it.
constexpr std::size_t kMostFacesKept = 256;
constexpr wchar_t kFirstHighSurrogate = 0xD800;
constexpr wchar_t kLastHighSurrogate = 0xDBFF;

/// The screen's device context, with a font selected.
class MeasuringContext {
 public:
  explicit MeasuringContext(const LOGFONTW& font) { SelectTool(dc_, font); }
  MeasuringContext(const MeasuringContext&) = delete;
  MeasuringContext& operator=(const MeasuringContext&) = delete;
  // The font has to leave the context while dc_ is still valid, so the release comes last.
  ~MeasuringContext() {
    DeselectTools(dc_);
    ReleaseDC(nullptr, dc_);
  }

  HDC Get() const { return dc_; }

 private:
  HDC dc_ = GetDC(nullptr);
};

// A measure of 512 pixels gives 0.5, which a caller multiplies by the size it wants.
double ShareOfSize(LONG pixels) { return static_cast<double>(pixels) / kMeasuringHeight; }

}  // namespace

FontMetrics& FontMetrics::Of(const Face& face) {
  static PerThread<std::map<Face, FontMetrics>> measured_by_thread;
  std::map<Face, FontMetrics>& measured = measured_by_thread.Get();
  // This drops every entry, even the one about to be looked up, so references from earlier calls
  // end here.
  if (measured.size() > kMostFacesKept) measured.clear();
  return measured.try_emplace(face, face).first->second;
}

FontMetrics::FontMetrics(const Face& face) : font_(DescribeFont(face, kMeasuringHeight, 0)) {
  TEXTMETRICW metrics{};
  // The temporary context lives until the end of the full expression, so its font is still
  // selected during the call.
  GetTextMetricsW(MeasuringContext{font_}.Get(), &metrics);
  ascent_ = ShareOfSize(metrics.tmAscent);
  descent_ = ShareOfSize(metrics.tmDescent);
  top_gap_ = ShareOfSize(metrics.tmInternalLeading);
}

double FontMetrics::Advance(std::wstring_view character) {
  char32_t key = 0;
  // A single unit is its own key. The pair D83D DE00 becomes 0xD83DDE00, which is not the code
  // point but cannot clash with a single unit, as those stay below 0x10000.
  for (const wchar_t unit : character) key = (key << 16) + static_cast<char32_t>(unit);
  const auto [entry, is_new] = advances_.try_emplace(key);
  if (is_new) {
    SIZE size{};
    GetTextExtentPoint32W(MeasuringContext{font_}.Get(), character.data(), static_cast<int>(character.size()), &size);
    entry->second = ShareOfSize(size.cx);
  }
  return entry->second;
}

std::wstring_view FirstCharacter(std::wstring_view text) {
  const bool is_pair = text.front() >= kFirstHighSurrogate && text.front() <= kLastHighSurrogate;
  // substr clips the count, so a high surrogate at the very end of the text comes back alone.
  return text.substr(0, is_pair ? 2 : 1);
}

}  // namespace quor::host
