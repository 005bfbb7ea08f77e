/*
 * Holds a segment to two ends and gives the polyline its cutting, thinning and splitting into
 * segments. The arithmetic is done by the functions on lines, whose new figures go to SetFigure or
 * into a new geometry with the same reference.
 */
#include "host/geometry/polyline.h"

#include "qvcore/enumerator.h"

namespace quor::host {

SegmentGeometry::SegmentGeometry(const Edge& edge, ISpatialReference* reference) {
  SetEnds(edge);
  reference_ = reference;
}

HRESULT SegmentGeometry::get_Angle(double* radians) {
  if (IsEmpty()) return E_FAIL;
  const auto [from, to] = Ends();
  // Measured anticlockwise from the x axis, between -pi and pi: from 0,0 to 0,2 it is pi / 2.
  return Answer(radians, std::atan2(to.y - from.y, to.x - from.x));
}

void SegmentGeometry::Normalize() {
  if (!IsEmpty()) SetEnds(Ends());
}

void SegmentGeometry::SetEnds(const Edge& edge) {
  const WKSPoint ends[] = {edge.from, edge.to};
  figure_.SetPoints(ends);
}

HRESULT PolylineGeometry::GetSubcurve(double from, double to, VARIANT_BOOL as_ratio, ICurve** subcurve) try {
  // Turns ratios into distances: 0.25 of a line of length 80 begins at 20.
  const double unit = as_ratio ? Length() : 1;
  const auto stretch = Make<PolylineGeometry>();
  stretch->figure_ = Stretch(Shape(), from * unit, to * unit);
  stretch->reference_ = reference_;
  return Answer(subcurve, stretch);
}
CATCH_RETURN()

// All pieces are straight here, so no deviation arises.
HRESULT PolylineGeometry::DensifyByDeviation(double max_length, double /*deviation*/) try {
  // Zero, a negative number or NaN sets no limit, so the line stays as it is.
  if (!(max_length > 0)) return S_OK;
  std::optional<Figure> dense = Densified(Shape(), max_length);
  return dense ? SetFigure(std::move(*dense)) : E_INVALIDARG;
}
CATCH_RETURN()

HRESULT PolylineGeometry::Generalize(double tolerance) try { return SetFigure(Generalized(Shape(), tolerance)); }
CATCH_RETURN()

HRESULT PolylineGeometry::ApplyTolerance(double tolerance) try { return SetFigure(WithoutRepeats(Shape(), tolerance)); }
CATCH_RETURN()

HRESULT PolylineGeometry::get_Segment(LONG index, ICurve** segment) try {
  if (index < 0 || index >= EdgeCount(Shape())) return E_INVALIDARG;
  return Answer(segment, Make<SegmentGeometry>(EdgeAt(Shape(), index), reference_));
}
CATCH_RETURN()

HRESULT PolylineGeometry::EnumSegments(IEnumSegment** segments) try {
  std::vector<ComPtr<ICurve>> all(static_cast<size_t>(EdgeCount(Shape())));
  LONG index = 0;
  // Edges without length are listed too, and the first failure ends the call before `segments` is
  // answered.
  for (ComPtr<ICurve>& segment : all) RETURN_IF_FAILED(get_Segment(index++, segment.Put()));
  return AnswerEnumerator(segments, all);
}
CATCH_RETURN()

}  // namespace quor::host
