/*
 * Creates geometries directly with Make and fills them through their own methods. Each maker sets
 * the spatial reference first and the coordinates after it. Paths, rings and multipoints all go
 * through AddPart, which also closes the rings of areas.
 */
#include "host/geometry/makers.h"

#include "host/geometry/bag.h"
#include "host/geometry/envelope.h"
#include "host/geometry/point.h"
#include "host/geometry/polyline.h"

namespace quor::host {
namespace {

template <class Geometry>
ComPtr<Geometry> MakeIn(ISpatialReference* reference) {
  ComPtr<Geometry> geometry = Make<Geometry>();
  // Set while the geometry is still empty, so there are no coordinates yet that it could bear on.
  geometry->putref_SpatialReference(reference);
  return geometry;
}

template <class Geometry>
ComPtr<Geometry> MakeWith(const std::vector<WKSPoint>& points, ISpatialReference* reference) {
  ComPtr<Geometry> geometry = MakeIn<Geometry>(reference);
  // Without points this does nothing, and the caller gets an empty geometry rather than null.
  AddPart(geometry, points);
  return geometry;
}

}  // namespace

ComPtr<IGeometry> MakeGeometry(quorGeometryType type, ISpatialReference* reference) {
  switch (type) {
    case quorGeometryType::Point: return MakeIn<PointGeometry>(reference);
    case quorGeometryType::Multipoint: return MakeIn<MultipointGeometry>(reference);
    case quorGeometryType::Polyline: return MakeIn<PolylineGeometry>(reference);
    case quorGeometryType::Polygon: return MakeIn<PolygonGeometry>(reference);
    case quorGeometryType::Multipatch: return MakeIn<MultipatchGeometry>(reference);
    case quorGeometryType::Envelope: return MakeIn<EnvelopeGeometry>(reference);
    case quorGeometryType::Bag: return MakeIn<GeometryBag>(reference);
    case quorGeometryType::Segment: return MakeIn<SegmentGeometry>(reference);
    // Any value not listed gives null as well, so callers with a type from elsewhere must test the
    // result.
    default: return nullptr;
  }
}

ComPtr<IPoint> MakePoint(double x, double y, ISpatialReference* reference) {
  const auto point = MakeIn<PointGeometry>(reference);
  point->PutCoords(x, y);
  return point;
}

ComPtr<IEnvelope> MakeEnvelope(const WKSEnvelope& bounds, ISpatialReference* reference) {
  const auto envelope = MakeIn<EnvelopeGeometry>(reference);
  envelope->SetFromWKS(&bounds);
  return envelope;
}

ComPtr<IGeometry> MakeMultipoint(const std::vector<WKSPoint>& points, ISpatialReference* reference) {
  return MakeWith<MultipointGeometry>(points, reference);
}

ComPtr<IPolyline> MakePolyline(const std::vector<WKSPoint>& path, ISpatialReference* reference) {
  return MakeWith<PolylineGeometry>(path, reference);
}

ComPtr<IPolygon> MakePolygon(const std::vector<WKSPoint>& ring, ISpatialReference* reference) {
  return MakeWith<PolygonGeometry>(ring, reference);
}

ComPtr<IGeometryBag> MakeBag(const std::vector<ComPtr<IGeometry>>& members, ISpatialReference* reference) {
  const auto bag = MakeIn<GeometryBag>(reference);
  for (const ComPtr<IGeometry>& member : members) bag->AddGeometry(member, nullptr, nullptr);
  return bag;
}

void AddPart(IGeometry* geometry, const std::vector<WKSPoint>& points) {
  const auto collection = As<IPointCollection>(geometry);
  // The check for no points must come before front() and back() are read below.
  if (!collection || points.empty()) return;
  collection->AddPart(static_cast<LONG>(points.size()), points.data());
  // The type is asked of the geometry, so a polyline stays open. A ring 0,0 0,4 4,0 gets 0,0 as
  // its fourth point, and it joins the new part because AddWKSPoints goes on at the figure's end.
  // A ring of one point counts as closed.
  if (IsArea(ShapeOf(geometry).type) && points.back() != points.front()) collection->AddWKSPoints(1, points.data());
}

// The coordinates are the geometry's own, so use them before it changes or goes away.
WKSShape ShapeOf(IGeometry* geometry) { return Get(geometry, &IGeometry::QueryShape); }

}  // namespace quor::host
