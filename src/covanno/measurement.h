#pragma once
// Measuring text. Lengths are in points.

#include <functional>
#include <numbers>
#include <optional>

#include "covanno/text_space.h"
#include "plotra/host/text_symbol.h"
#include "qvcore/scoped_property.h"

namespace quor::plotra::covanno {

inline constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180;

/// The device context of the screen, for as long as this lives. It may be null.
class ScreenContext {
 public:
  ScreenContext() = default;
  ScreenContext(const ScreenContext&) = delete;
  ScreenContext& operator=(const ScreenContext&) = delete;
  ~ScreenContext() {
    if (dc_) ReleaseDC(nullptr, dc_);
  }

  HDC Dc() const { return dc_; }
  OLE_HANDLE Handle() const { return ToOleHandle(dc_); }

 private:
  HDC dc_ = GetDC(nullptr);
};

/// Keeps a symbol's font selected in a device context, at a height at which its metrics are exact.
class MeasureFont {
 public:
  MeasureFont(HDC dc, ITextSymbol* symbol);
  MeasureFont(const MeasureFont&) = delete;
  MeasureFont& operator=(const MeasureFont&) = delete;
  ~MeasureFont();

  /// At the symbol's size.
  double Descent() const;

 private:
  HFONT CreateMeasureFont(IFontDisp* font, double degrees, double size);

  HDC dc_;
  double measure_scale_ = 0;
  HFONT font_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// These give a symbol another size or angle until the end of the scope. Without a value it keeps its own.
inline ScopedProperty<ITextSymbol, double> TemporarySize(ITextSymbol* symbol, std::optional<double> size) {
  return {symbol, &ITextSymbol::get_Size, &ITextSymbol::put_Size, size};
}
inline ScopedProperty<ITextSymbol, double> TemporaryAngle(ITextSymbol* symbol, std::optional<double> angle) {
  return {symbol, &ITextSymbol::get_Angle, &ITextSymbol::put_Angle, angle};
}

struct TextSize {
  bool measured = false;
  double width = 0;
  double height = 0;
};

/// Measures with one symbol on one device context.
class TextRuler {
 public:
  TextRuler(ITextSymbol* symbol, OLE_HANDLE hdc, const TextSpace& space) : symbol_(symbol), hdc_(hdc), space_(space) {}

  TextSize SizeOf(std::wstring_view text) const;
  /// From the baseline to the top of the letters.
  double LetterHeight() const;
  /// The empty room above a text that lies on `line`, of `point_count` points; `line` is null for a text at a point.
  /// Nothing when the symbol cannot tell.
  std::optional<double> TopGap(IUnknown* line, LONG point_count) const;
  /// Hands the same gap to `use` while the symbol still lies along the line, and answers false when there is none.
  bool UseTopGap(IUnknown* line, LONG point_count, const std::function<void(double gap)>& use) const;

  /// The two-point line that `text` covers when it starts at `anchor`, in the coordinates of the data.
  ComPtr<IPointCollection> MakePointTextBaseline(std::wstring_view text, IPoint* anchor) const;
  /// Fills `bounds` with the area of a text on `place`, its background left out. Nothing happens without one.
  void QueryTextBoundsEnvelope(IGeometry* place, IEnvelope* bounds) const;

 private:
  ITextSymbol* symbol_;
  OLE_HANDLE hdc_;
  const TextSpace& space_;
};

}  // namespace quor::plotra::covanno
