// Text and its metrics. Nothing is hinted, so every measure grows evenly with the font's size.

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>
#include <numbers>
#include <string_view>

#include "platform/posix/gdi/context.h"
#include "platform/posix/gdi/typeface.h"
#include "platform/posix/system/text.h"

using namespace quor::posix;

namespace {

constexpr LONG kDefaultCellHeight = 16;
constexpr double kItalicSlant = 0.2;
// LOGFONTW gives angles in tenths of a degree: 900 becomes a quarter turn.
constexpr double kRadiansInTenthDegree = std::numbers::pi / 1800;

/// A typeface at the size that a font asks for.
class SizedFont {
 public:
  SizedFont(const LOGFONTW& font, Typeface& typeface) : font_{font}, typeface_{typeface}, design_{typeface.Design()} {
    // A negative height is that of the em square, a positive one that of the whole cell.
    const double height = font.lfHeight == 0 ? kDefaultCellHeight : font.lfHeight;
    // The descender is negative, so the difference is the whole cell. With 2048 units to the em,
    // an ascender of 1900 and a descender of -500, a height of -16 gives 16 / 2048 and a height of
    // 16 gives 16 / 2400. Typefaces::Open admits only faces whose ascender exceeds the descender,
    // so the divisor is positive.
    scale_ = height < 0 ? -height / design_.units_per_EM : height / (design_.ascender - design_.descender);
  }

  LONG Pixels(double units) const {
    // A quarter of the range leaves room to add two results, as Height does, without overflow.
    constexpr double kLimit = std::numeric_limits<LONG>::max() / 4.0;
    return static_cast<LONG>(std::lround(std::clamp(units * scale_, -kLimit, kLimit)));
  }

  /// In design units.
  double Advance(std::wstring_view text) const {
    // Summed in design units and rounded by the caller, so that rounding errors do not pile up
    // from one character to the next.
    double advance = 0;
    for (const wchar_t character : text) advance += typeface_.GlyphOf(character).advance;
    return advance;
  }

  const Typeface& Face() const { return typeface_; }

  // Each part is rounded by itself, so that the height equals the reported ascent plus descent:
  // 14.5 and 3.5 pixels give 15 + 4 = 19, not 18.
  LONG Height() const { return Pixels(design_.ascender) + Pixels(-design_.descender); }

  OUTLINETEXTMETRICW Metrics() const {
    const LONG gap = Pixels(std::max(design_.height - (design_.ascender - design_.descender), 0));
    // The values go by position and must keep the order of the structure's members. The weight is
    // that of the typeface found, while italic, underline and strikeout repeat what the font asked
    // for.
    const TEXTMETRICW text{Height(),
                           Pixels(design_.ascender),
                           Pixels(-design_.descender),
                           Height() - Pixels(design_.units_per_EM),
                           gap,
                           Pixels(Advance(L"x")),
                           Pixels(design_.max_advance_width),
                           design_.style_flags & FT_STYLE_FLAG_BOLD ? FW_BOLD : FW_NORMAL,
                           font_.lfItalic,
                           font_.lfUnderline,
                           font_.lfStrikeOut,
                           typeface_.CharsetFor(font_.lfCharSet)};
    return {sizeof(OUTLINETEXTMETRICW), text, design_.units_per_EM, text.tmAscent, -text.tmDescent,
            static_cast<UINT>(gap)};
  }

  void Draw(Context& context, POINT anchor, std::wstring_view text) const {
    const ContextState& state = context.State();
    const double advance = Advance(text);
    const Placement place = Place(anchor, state.text_alignment, advance);
    // The background goes first, so that the glyphs lie over it. While a path is being built, its
    // bar joins the path instead of being filled.
    if (state.background_mode == OPAQUE) {
      Path& cell = context.BeginFigures();
      AddBar(cell, place, advance, design_.ascender, design_.descender);
      if (!context.IsBuildingPath()) context.Fill(cell, {BS_SOLID, state.background_color, 0}, WINDING);
    }

    Path& figures = context.BeginFigures();
    AddGlyphs(figures, place, text);
    // `1 / scale_` is one pixel in design units, so a line is never thinner than that: at a scale
    // of 0.01, a thickness of 50 units is raised to 100.
    const double thickness = std::max<double>(design_.underline_thickness, 1 / scale_);
    if (font_.lfUnderline)
      AddBar(figures, place, advance, design_.underline_position, design_.underline_position - thickness);
    if (font_.lfStrikeOut) AddBar(figures, place, advance, design_.ascender / 3.0, design_.ascender / 3.0 - thickness);
    if (context.IsBuildingPath()) return;
    if (font_.lfQuality == NONANTIALIASED_QUALITY) {
      context.Fill(figures, {BS_SOLID, state.text_color, 0}, WINDING);
    } else {
      context.FillSmoothly(figures, state.text_color);
    }
  }

 private:
  /// Takes design units, counted from the start of the baseline, to pixels.
  struct Placement {
    // The cosine and sine already include the scale, and y is flipped because design units point
    // up and pixels down. Unrotated at a scale of 0.01, the point (100, 200) from the origin (10,
    // 20) lands on (11, 18).
    Vertex operator()(Vertex point) const {
      return {origin.x + point.x * cosine - point.y * sine, origin.y - point.x * sine - point.y * cosine};
    }

    Vertex origin;
    double cosine;
    double sine;
  };

  Placement Place(POINT anchor, UINT alignment, double advance) const {
    const double angle = font_.lfEscapement * kRadiansInTenthDegree;
    // The anchor is a pixel's upper left corner.
    Placement place{{anchor.x - 0.5, anchor.y - 0.5}, scale_ * std::cos(angle), scale_ * std::sin(angle)};
    // TA_CENTER includes the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so each serves as
    // the mask for its direction.
    const UINT horizontal = alignment & TA_CENTER;
    const UINT vertical = alignment & TA_BASELINE;
    const double before = horizontal == TA_CENTER ? advance / 2 : horizontal == TA_RIGHT ? advance : 0;
    const double above = vertical == TA_BASELINE ? 0 : vertical == TA_BOTTOM ? design_.descender : design_.ascender;
    // Moves the origin from the anchor to the start of the baseline. The vertical step is rounded
    // to whole pixels, in keeping with the ascent and descent that Metrics reports.
    place.origin = place({-before, -Pixels(above) / scale_});
    return place;
  }

  void AddGlyphs(Path& figures, Placement place, std::wstring_view text) const {
    // Only an upright typeface is slanted; one that is italic by design would lean twice. A point
    // 1000 units up moves 200 to the right.
    const double slant = font_.lfItalic && !(design_.style_flags & FT_STYLE_FLAG_ITALIC) ? kItalicSlant : 0;
    for (const wchar_t character : text) {
      const Glyph& glyph = typeface_.GlyphOf(character);
      glyph.outline.ForEachFigure([&](std::span<const Vertex> contour, bool) {
        figures.Add(contour, true, [&](Vertex point) { return place({point.x + slant * point.y, point.y}); });
      });
      // `place` is a copy, so its origin can move along the baseline, rotated or not, while the
      // caller's stays put.
      place.origin = place({glyph.advance, 0});
    }
  }

  /// Clockwise like the glyphs' outer contours, so that overlaps stay filled.
  static void AddBar(Path& figures, const Placement& place, double length, double top, double bottom) {
    const Vertex corners[] = {{0, top}, {length, top}, {length, bottom}, {0, bottom}};
    figures.Add(std::span<const Vertex>{corners}, true, place);
  }

  // Only references are held, so the font description and typeface must outlive this object.
  const LOGFONTW& font_;
  Typeface& typeface_;
  const FT_FaceRec& design_;
  double scale_;
};

/// Runs `use(context, font)` with the context's font; false when there is no context or no typeface.
template <class Use>
BOOL WithFont(HDC dc, Use use) {
  return WithContext(dc, FALSE, [&](Context& context) {
    Font& font = *context.State().font;
    // The match is kept in the font, so later calls with it skip the search.
    if (!font.typeface) font.typeface = Typeface::Match(font.description);
    if (!font.typeface) return FALSE;
    use(context, SizedFont{font.description, *font.typeface});
    return TRUE;
  });
}

// Null text is accepted with a length of 0, for which `text + length` is still valid.
bool IsText(LPCWSTR text, int length) { return length == 0 || (text && length > 0); }

}  // namespace

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int length) {
  return IsText(text, length) && WithFont(dc, [&](Context& context, const SizedFont& font) {
           font.Draw(context, {x, y}, {text, text + length});
         });
}

// Empty text measures 0 by 0, without even the height of a line.
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, SIZE* size) {
  return size && IsText(text, length) && WithFont(dc, [&](Context&, const SizedFont& font) {
           *size = {font.Pixels(font.Advance({text, text + length})), length == 0 ? 0 : font.Height()};
         });
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
  return metrics && WithFont(dc, [&](Context&, const SizedFont& font) { *metrics = font.Metrics().otmTextMetrics; });
}

int GetTextFaceW(HDC dc, int capacity, LPWSTR name) {
  if (name && capacity <= 0) return Fail(ERROR_INVALID_PARAMETER);
  int answer = 0;
  const auto copy = [&](Context&, const SizedFont& font) {
    const std::wstring& family = font.Face().Family();
    // Counts the terminator, as does the answer: "DejaVu Sans" gives 12. With a capacity of 5,
    // four characters and a terminator are written and the answer is 5.
    const int length = static_cast<int>(family.size()) + 1;
    if (!name) {
      answer = length;
      return;
    }
    // A name that does not fit is cut short, and still ends in a terminator.
    answer = std::min(length, capacity);
    std::wmemcpy(name, family.data(), answer - 1);
    name[answer - 1] = L'\0';
  };
  return WithFont(dc, copy) ? answer : 0;
}

UINT GetOutlineTextMetricsW(HDC dc, UINT size, OUTLINETEXTMETRICW* metrics) {
  const auto copy = [&](Context&, const SizedFont& font) {
    const OUTLINETEXTMETRICW all = font.Metrics();
    // `size` turns from the caller's capacity into the answer: the bytes copied, or the bytes
    // needed when `metrics` is null.
    size = metrics ? std::min(size, all.otmSize) : all.otmSize;
    if (metrics) std::memcpy(metrics, &all, size);
  };
  return WithFont(dc, copy) ? size : 0;
}
