#include "covanno/text_layout.h"

#include <cmath>

#include "covanno/curves.h"
#include "covanno/multiline.h"

namespace quor::plotra::covanno {
namespace {

/// The record has chosen the direction of the text, so the symbol must never turn it upright.
constexpr double kNoAngleLimit = 180;

/// Where a drawn text starts on a curve when its offset lies off either end.
constexpr double kEarliestStart = 0.01;
constexpr double kLatestStart = 0.99;

}  // namespace

std::optional<double> TextSizeOf(const CoverageAnnotationRecord& record, const TextSpace& space) {
  if (record.text_height == 0) return std::nullopt;
  return space.DataToPoints(record.text_height);
}

TextLayout::TextLayout(Purpose purpose, const Workbench& workbench, const TextSpace& space,
                       const TextProperties& properties, OLE_HANDLE hdc)
    : purpose_(purpose),
      workbench_(workbench),
      line_(workbench.text_line),
      space_(space),
      properties_(properties),
      ruler_(properties.Symbol(), hdc, space) {}

bool TextLayout::MeasureLineHeight() {
  const TextSize size = ruler_.SizeOf(L"W");
  line_height_ = space_.PointsToData(size.height);
  return size.measured;
}

void TextLayout::Place(std::wstring_view text, const CoverageAnnotationRecord::Placement& placement,
                       Justification justification) {
  const CoverageAnnotationRecord& record = workbench_.record;
  point_count_ = static_cast<LONG>(placement.points.size());
  multiline_ = IsMultiline(text);
  if (record.IsSpread() && point_count_ > 1) properties_.Align(Horizontal::Full);
  line_.Fill(placement.points);
  if (point_count_ > 1) AlignToAnchor(placement, justification);
  if (multiline_) {
    // The line is measured before the text, whichever way a compiler evaluates operands.
    const double line_length = space_.MapToPoints(line_.Length());
    const double overhang = ruler_.SizeOf(text).width - line_length;
    AlignMultilineText(justification, static_cast<LineJustification>(record.line_justification), overhang, properties_);
    ApplyLegacyLayout(justification, point_count_, text, ruler_, properties_);
  }
  if (point_count_ > 2) CutCurvedLine();
  space_.DataToMap(line_.curve);
  properties_.SetAngleLimit(kNoAngleLimit);
}

void TextLayout::AdjustTopAlignedText() const {
  if (multiline_ || properties_.VerticalAlignment() != Vertical::Top) return;
  // The text moves by the gap before the symbol turns back to its own angle.
  ruler_.UseTopGap(line_.curve, point_count_, [&](double gap) { properties_.SetYOffset(properties_.YOffset() + gap); });
}

void TextLayout::Trace(std::span<const WKSPoint> points) {
  line_.Fill(points);
  if (points.size() > 2) CutCurvedLine();
}

void TextLayout::ApplyJustification(Justification justification) const {
  properties_.SetXOffset(space_.DataToPoints(justification.TurnX(workbench_.record.x_offset)));
  properties_.SetYOffset(space_.DataToPoints(justification.TurnY(workbench_.record.y_offset)));
  properties_.Align(justification.Row());
  properties_.Align(justification.Column());
}

// An anchor off the line says on which side the text stands: it reads so that the anchor is to its left.
void TextLayout::AlignToAnchor(const CoverageAnnotationRecord::Placement& placement,
                               Justification justification) const {
  const WKSPoint& anchor = placement.anchor;
  const WKSPoint& first = placement.points.front();
  if (std::isnan(anchor.x) || std::isnan(first.y) || anchor == first) return;
  workbench_.anchor->PutCoords(anchor.x, anchor.y);
  const auto nearest = Create<IPoint>(CLSID_Point);
  double along = 0;
  VARIANT_BOOL right_side = VARIANT_FALSE;
  line_.curve->QueryPointAndDistance(VARIANT_FALSE, workbench_.anchor, VARIANT_FALSE, nearest, &along, nullptr,
                                     &right_side);
  if (right_side) line_.curve->ReverseOrientation();
  if (!justification.StartsAtAnchor()) return;
  // Along a turned line the distance counts from its other end.
  if (right_side) along = line_.Length() - along;
  properties_.SetXOffset(space_.MapToPoints(along));
}

// On a curve the X offset becomes a later start of the line.
void TextLayout::CutCurvedLine() const {
  if (properties_.HasOffsets()) {
    // The offset is read before the line is measured.
    double start = space_.PointsToMap(properties_.XOffset());
    const double length = line_.Length();
    if (purpose_ == Purpose::Drawing && start > length) start = kLatestStart * length;
    if (purpose_ == Purpose::Drawing && start < 0) start = kEarliestStart * length;
    const auto rest = As<IPointCollection>(Get(line_.curve, &IPolycurve::GetSubcurve, start, length, VARIANT_FALSE));
    // A part with no points would leave the text without a line.
    if (const LONG rest_count = Get(rest, &IPointCollection::get_PointCount); rest_count > 0) {
      properties_.SetXOffset(0);
      ReplaceLine(rest, rest_count);
    }
  } else if (purpose_ == Purpose::Element) {
    return;
  }
  ResampleCurvedTextLine(line_, workbench_.spline_line, line_height_ / 2);
}

void TextLayout::ReplaceLine(IPointCollection* points, LONG count) const {
  // Several lines of text are drawn straight, from one end of the curve to the other.
  if (purpose_ != Purpose::Drawing || !multiline_ || count <= 2) {
    line_.points->ReplacePoints(0, line_.PointCount(), points);
    return;
  }
  line_.points->RemovePoints(0, line_.PointCount());
  line_.points->AddPoint(Get(points, &IPointCollection::get_Point, 0));
  line_.points->AddPoint(Get(points, &IPointCollection::get_Point, count - 1));
}

}  // namespace quor::plotra::covanno
