/*
 * Moves points between spatial references by way of longitude and latitude, and reads geometries
 * in a reference other than their own. MovesPoints decides for both paths whether there is
 * anything to do, so equal or unknown references cost no copy and change no coordinate.
 */
#include "host/geometry/projection.h"

#include "qvcore/clone.h"

namespace quor::host {
namespace {

bool MovesPoints(ISpatialReference* from, ISpatialReference* to) {
  if (!from || !to || from == to) return false;
  if (Is<IUnknownCoordinateSystem>(from) || Is<IUnknownCoordinateSystem>(to)) return false;
  return !Get(As<ISpatialReferenceMatch>(from), &ISpatialReferenceMatch::IsSameAs, to, VARIANT_FALSE);
}

}  // namespace

HRESULT ProjectPoints(std::span<WKSPoint> points, ISpatialReference* from, ISpatialReference* to) {
  if (points.empty() || !MovesPoints(from, to)) return S_OK;
  const auto count = static_cast<LONG>(points.size());
  // A geographic source already holds longitudes and latitudes and skips this step; a geographic
  // target skips Forward in the same way.
  if (const auto source = As<IProjectedCoordinateSystem>(from)) RETURN_IF_FAILED(source->Inverse(count, points.data()));
  const auto target = As<IProjectedCoordinateSystem>(to);
  return target ? target->Forward(count, points.data()) : S_OK;
}

ComPtr<IGeometry> InReference(IGeometry* geometry, ISpatialReference* reference) {
  if (!reference || !MovesPoints(Get(geometry, &IGeometry::get_SpatialReference), reference)) return geometry;
  const ComPtr<IGeometry> copy = CloneOf(geometry);
  // The projection works on a clone, so the caller's geometry keeps its coordinates. Null means
  // that cloning or projecting failed.
  return copy && SUCCEEDED(copy->Project(reference)) ? copy : nullptr;
}

WKSEnvelope BoundsIn(IGeometry* geometry, ISpatialReference* reference) {
  return Get(InReference(geometry, reference), &IGeometry::QueryBounds);
}

WKSPoint PositionIn(IPoint* point, ISpatialReference* reference) {
  // The bounds of a point have no extent, so their lower corner is the point itself.
  const WKSEnvelope bounds = BoundsIn(point, reference);
  return {bounds.xmin, bounds.ymin};
}

}  // namespace quor::host
