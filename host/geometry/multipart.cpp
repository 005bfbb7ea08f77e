/*
 * Reads and edits the points and members of a geometry whose coordinates are in `figure_`. Point
 * edits end in Replace, AddPart or SetPoints, each of which asks CheckChange before it touches the
 * figure. Reading goes through ListedPoints, which a derived class may override, whereas edits are
 * checked against the geometry's own points. AddGeometry works on a copy and hands it over at the
 * end.
 */
#include "host/geometry/multipart.h"

#include <algorithm>
#include <cstring>

#include "host/geometry/makers.h"
#include "host/geometry/relations.h"

namespace quor::host {
namespace {

bool HasRange(Points points, LONG index, LONG count) {
  // Subtracting, rather than adding index and count, keeps a huge count from overflowing. Of 5
  // points, index 5 with count 0 passes, which is how Replace appends; index 6 leaves -1, which no
  // count satisfies.
  return index >= 0 && count >= 0 && count <= static_cast<LONG>(points.size()) - index;
}

// COM automation passes VT_ERROR for an optional argument that was left out.
bool IsGiven(const VARIANT* index) { return index && index->vt != VT_ERROR && index->vt != VT_EMPTY; }

}  // namespace

HRESULT Multipart::get_PointCount(LONG* count) try { return Answer(count, ListedPoints().size()); }
CATCH_RETURN()

HRESULT Multipart::get_Point(LONG index, IPoint** point) {
  WKSPoint position;
  RETURN_IF_FAILED(QueryWKSPoints(index, 1, &position));
  return AnswerPoint(point, position);
}

HRESULT Multipart::QueryPoint(LONG index, IPoint* point) {
  WKSPoint position;
  RETURN_IF_FAILED(QueryWKSPoints(index, 1, &position));
  return Place(point, position, reference_);
}

HRESULT Multipart::QueryWKSPoints(LONG index, LONG count, WKSPoint* points) try {
  const Points listed = ListedPoints();
  if (!HasRange(listed, index, count)) return E_INVALIDARG;
  // A null buffer will do when no points are asked for.
  if (count > 0) RETURN_IF_NULL(points);
  std::copy_n(listed.begin() + index, count, points);
  return S_OK;
}
CATCH_RETURN()

HRESULT Multipart::AddPoints(LONG count, IPoint* const* points) try {
  RETURN_IF_FAILED(CheckChange(count, points));
  // Gathered in full before the figure changes, so that a null among the points leaves it as it
  // was.
  std::vector<WKSPoint> positions;
  for (IPoint* point : std::span{points, points + count}) {
    RETURN_IF_NULL(point);
    positions.push_back(PositionIn(point, reference_));
  }
  return Replace(figure_.PointCount(), 0, positions);
}
CATCH_RETURN()

HRESULT Multipart::AddWKSPoints(LONG count, const WKSPoint* points) {
  RETURN_IF_FAILED(CheckChange(count, points));
  return Replace(figure_.PointCount(), 0, {points, points + count});
}

HRESULT Multipart::AddPart(LONG count, const WKSPoint* points) try {
  RETURN_IF_FAILED(CheckChange(count, points));
  figure_.AddPart({points, points + count});
  // Lets the derived class restore its form: a multipoint joins the new part to the one it has.
  Normalize();
  return S_OK;
}
CATCH_RETURN()

HRESULT Multipart::ReplacePoints(LONG index, LONG count, IPointCollection* replacement) try {
  RETURN_IF_NULL(replacement);
  const LONG new_count = Get(replacement, &IPointCollection::get_PointCount);
  // This copy lets the replacement be this very geometry.
  std::vector<WKSPoint> points(static_cast<size_t>(new_count));
  RETURN_IF_FAILED(replacement->QueryWKSPoints(0, new_count, points.data()));
  return Replace(index, count, points);
}
CATCH_RETURN()

HRESULT Multipart::SetWKSPoints(LONG count, const WKSPoint* points) { return SetPoints(count, points); }

HRESULT Multipart::PutCoordinatePairs(LONG count, const double* pairs) { return SetPoints(count, pairs); }

HRESULT Multipart::get_Geometry(LONG index, IGeometry** geometry) try {
  if (index < 0 || index >= MemberCount()) return E_INVALIDARG;
  const WKSShape shape = Shape();
  if (IsPoints(shape.type))
    return Answer(geometry, MakePoint(shape.points[index].x, shape.points[index].y, reference_));

  // A ring comes out as a polygon of its own, even if it is a hole here.
  const std::vector<WKSPoint> part{PartOf(shape, index).begin(), PartOf(shape, index).end()};
  if (IsArea(shape.type)) return Answer(geometry, MakePolygon(part, reference_));
  return Answer(geometry, MakePolyline(part, reference_));
}
CATCH_RETURN()

HRESULT Multipart::AddGeometry(IGeometry* geometry, const VARIANT* before, const VARIANT* after) try {
  RETURN_IF_NULL(geometry);
  std::optional<LONG> place = InsertionPlace(MemberCount(), before, after);
  if (!place) return E_INVALIDARG;

  Figure grown = figure_;  // `geometry` may be this very one.
  for (const WKSShape& added : Shapes{geometry, reference_}) {
    if (IsPoints(Shape().type)) {
      // The place moves on past what went in, so several shapes keep their order: shapes of 2 and
      // 3 points added at place 1 start at 1 and 3.
      grown.Replace(*place, 0, PointsOf(added));
      *place += added.point_count;
    } else {
      for (LONG part = 0; part < added.part_count; ++part) grown.InsertPart((*place)++, PartOf(added, part));
    }
  }
  return SetFigure(std::move(grown));
}
CATCH_RETURN()

std::optional<LONG> Multipart::InsertionPlace(LONG count, const VARIANT* before, const VARIANT* after) {
  // With 4 members, `before` 2 gives place 2, `after` 2 gives place 3, and neither gives 4, the
  // end. If both are given, `before` wins.
  if (!IsGiven(before) && !IsGiven(after)) return count;
  const VARIANT& index = IsGiven(before) ? *before : *after;
  if (index.vt != VT_I4 || index.lVal < 0 || index.lVal >= count) return std::nullopt;
  return IsGiven(before) ? index.lVal : index.lVal + 1;
}

HRESULT Multipart::CheckChange(LONG count, const void* points) const {
  // A bag lists points but takes no changes to them here.
  if (Shape().type == quorGeometryType::Bag) return E_FAIL;
  if (count < 0) return E_INVALIDARG;
  return count == 0 || points ? S_OK : E_POINTER;
}

HRESULT Multipart::Replace(LONG index, LONG count, Points replacement) try {
  RETURN_IF_FAILED(CheckChange(static_cast<LONG>(replacement.size()), replacement.data()));
  // Removal passes a count without replacement, so the range needs its own check beside the one on
  // the new points.
  if (!HasRange(PointsOf(Shape()), index, count)) return E_INVALIDARG;
  figure_.Replace(index, count, replacement);
  return S_OK;
}
CATCH_RETURN()

HRESULT Multipart::SetPoints(LONG count, const void* points) try {
  RETURN_IF_FAILED(CheckChange(count, points));
  figure_.Clear();
  // Copied as bytes, since the points of a shape record are not aligned.
  const std::span<WKSPoint> part = figure_.NewPart(static_cast<size_t>(count));
  // The size is that of the new part, so a count of 3 copies 6 doubles, whether they come as
  // points or as bare pairs. The test keeps a null pointer, allowed for a count of 0, away from
  // memcpy.
  if (count > 0) std::memcpy(part.data(), points, part.size_bytes());
  return S_OK;
}
CATCH_RETURN()

HRESULT PolygonGeometry::SetRectangle(IEnvelope* envelope) try {
  RETURN_IF_NULL(envelope);
  // The corners are in the envelope's reference, so the polygon gives up its own for that one.
  reference_ = Get(envelope, &IGeometry::get_SpatialReference);
  return SetFigure(Figure{ShapeOf(envelope)});
}
CATCH_RETURN()

}  // namespace quor::host
