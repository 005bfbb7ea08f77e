/*
 * Measures text in two ways: MeasureFont reads GDI metrics from a large font that it keeps
 * selected in a device context, and TextRuler asks the symbol itself, using the transformation of
 * the text space. Some of the ruler's queries briefly change the symbol's angle or background and
 * put it back before they return. The symbol is therefore shared state, even though those methods
 * are const.
 */
#include "covanno/measurement.h"

#include <cmath>
#include <limits>

#include "orlan/pass_on.h"
#include "plotra/host/symbol.h"
#include "qvcore/clone.h"

namespace quor::plotra::covanno {
namespace {

void FillLogFontFromFont(IFontDisp* source, LOGFONTW& description) {
  const auto font = As<IFont>(source);
  if (!font) return;
  font->SetRatio(1, 1);
  description.lfCharSet = static_cast<BYTE>(Get(font, &IFont::get_Charset));
  description.lfWeight = Get(font, &IFont::get_Weight);
  description.lfItalic = static_cast<BYTE>(Get(font, &IFont::get_Italic));
  description.lfUnderline = static_cast<BYTE>(Get(font, &IFont::get_Underline));
  description.lfStrikeOut = static_cast<BYTE>(Get(font, &IFont::get_Strikethrough));
  // copy adds no terminator; the zeroed description supplies it, and the limit of 31 characters
  // keeps room for it.
  Get(font, &IFont::get_Name).copy(description.lfFaceName, LF_FACESIZE - 1);
}

/// The angle at which to measure a text on a line: any will do for a curve, as long as it is not level.
double DirectionOf(IUnknown* line, LONG point_count) {
  constexpr double kSlightTurn = 1;
  // Only a line of two points has a single direction, so a segment angle of pi/2 radians gives 90,
  // while three points give the slight turn.
  const auto segments = point_count == 2 ? As<ISegmentCollection>(line) : nullptr;
  if (!segments) return kSlightTurn;
  const auto first = As<ILineSegment>(Get(segments, &ISegmentCollection::get_Segment, 0));
  return Get(first, &ILineSegment::get_Angle) * kDegreesPerRadian;
}

}  // namespace

MeasureFont::MeasureFont(HDC dc, ITextSymbol* symbol) : dc_(dc) {
  // The symbol is asked in this order whichever way a compiler evaluates arguments.
  const auto font = Get(symbol, &ITextSymbol::get_Font);
  const double degrees = Get(symbol, &ITextSymbol::get_Angle);
  const double size = Get(symbol, &ITextSymbol::get_Size);
  font_ = CreateMeasureFont(font, degrees, size);
  // CreateMeasureFont reads metrics from the context first, so the new font is selected only after
  // it returns. The font it replaces is remembered for the destructor.
  previous_ = font_ ? SelectObject(dc, font_) : nullptr;
}

MeasureFont::~MeasureFont() {
  // GDI does not delete a font that is still selected, so the previous one goes back first.
  if (previous_) SelectObject(dc_, previous_);
  if (font_) DeleteObject(font_);
}

HFONT MeasureFont::CreateMeasureFont(IFontDisp* font, double degrees, double size) {
  constexpr LONG kUsualEmSquare = 4096;
  constexpr double kTenthsInDegree = 10;
  OUTLINETEXTMETRICW metrics{};
  const bool has_outlines = GetOutlineTextMetricsW(dc_, sizeof metrics, &metrics) != 0 && metrics.otmEMSquare > 0;
  const LONG em_square = has_outlines ? static_cast<LONG>(metrics.otmEMSquare) : kUsualEmSquare;
  // The same em square sets the font's height and this scale, so metrics convert back to the
  // symbol's size. At size 10 with an em square of 2048, a descent of 512 units becomes 2.5
  // points.
  measure_scale_ = size / em_square;

  LOGFONTW description{};
  FillLogFontFromFont(font, description);
  // A negative height asks GDI for the character height, without internal leading, which is what
  // the em square describes.
  description.lfHeight = -em_square;
  // An angle that tenths of a degree cannot hold leaves the font level.
  if (const double tenths = degrees * kTenthsInDegree; std::abs(tenths) < std::numeric_limits<LONG>::max()) {
    // The cast drops what is finer than a tenth: 12.34 degrees become 123.
    description.lfEscapement = static_cast<LONG>(tenths);
  }
  description.lfOrientation = description.lfEscapement;
  return CreateFontIndirectW(&description);
}

double MeasureFont::Descent() const {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  return metrics.tmDescent * measure_scale_;
}

TextSize TextRuler::SizeOf(std::wstring_view text) const {
  TextSize size;
  size.measured =
      SUCCEEDED(symbol_->GetTextSize(hdc_, space_.Transformation(), BString{text}, &size.width, &size.height));
  return size;
}

double TextRuler::LetterHeight() const {
  const auto metrics = As<ITextSymbolMetrics>(symbol_);
  // The ascent is asked first whichever way a compiler evaluates operands.
  const double ascent = Get(metrics, &ITextSymbolMetrics::GetAscent, hdc_, space_.Transformation());
  // The ascent includes the empty room above the letters: an ascent of 11 with a gap of 3 gives a
  // height of 8.
  return ascent - Get(metrics, &ITextSymbolMetrics::GetTopGap, hdc_, space_.Transformation());
}

std::optional<double> TextRuler::TopGap(IUnknown* line, LONG point_count) const {
  std::optional<double> gap;
  UseTopGap(line, point_count, [&](double value) { gap = value; });
  return gap;
}

bool TextRuler::UseTopGap(IUnknown* line, LONG point_count, const std::function<void(double gap)>& use) const {
  const auto metrics = As<ITextSymbolMetrics>(symbol_);
  if (!metrics) return false;
  // The symbol's own angle is kept before the line is asked for its direction.
  const auto kept = TemporaryAngle(symbol_, std::nullopt);
  // A text at a point keeps its own angle. On a line the turned angle lasts until `kept` leaves
  // scope, after `use` has run.
  if (point_count >= 2) symbol_->put_Angle(DirectionOf(line, point_count));
  use(Get(metrics, &ITextSymbolMetrics::GetTopGap, hdc_, space_.Transformation()));
  return true;
}

ComPtr<IPointCollection> TextRuler::MakePointTextBaseline(std::wstring_view text, IPoint* anchor) const {
  const auto end = CloneOf(anchor);
  if (!end) return nullptr;
  // The text is measured before the anchor is read.
  const double width = space_.PointsToData(SizeOf(text).width);
  WKSPoint start{};
  if (FAILED(anchor->QueryCoords(&start.x, &start.y))) return nullptr;
  end->PutCoords(start.x + width, start.y);
  // The end is first placed level with the anchor, then turned about it. From an anchor at (100,
  // 50), a width of 30 gives (130, 50), and an angle of 180 degrees moves that to (70, 50).
  PassOn(end, &IShapeTransform::Rotate, anchor, Get(symbol_, &ITextSymbol::get_Angle) * kRadiansPerDegree);
  const auto line = Create<IPointCollection>(CLSID_Polyline);
  IPoint* const ends[] = {anchor, end};
  if (line) line->AddPoints(std::size(ends), ends);
  return line;
}

void TextRuler::QueryTextBoundsEnvelope(IGeometry* place, IEnvelope* bounds) const {
  if (AnyNull(symbol_, place, bounds)) return;
  const auto format = As<ITextSymbolFormat>(symbol_);
  const auto background = Get(format, &ITextSymbolFormat::get_Background);
  if (!background) return;
  // The text alone is measured, without what lies behind it.
  format->putref_Background(nullptr);
  const auto boundary = Create<IPolygon>(CLSID_Polygon);
  PassOn(symbol_, &ISymbol::QueryBoundary, hdc_, space_.Transformation(), place, boundary);
  format->putref_Background(background);
  // The boundary is checked only now, so the background is back on the symbol even when no polygon
  // could be created.
  if (boundary) boundary->QueryEnvelope(bounds);
}

}  // namespace quor::plotra::covanno
