#include "host/geometry/envelope.h"

#include <algorithm>

namespace quor::host {

HRESULT EnvelopeGeometry::Union(IEnvelope* other) {
  RETURN_IF_NULL(other);
  if (!reference_) reference_ = Get(other, &IGeometry::get_SpatialReference);
  WKSEnvelope bounds = Bounds();
  bounds.Union(BoundsIn(other, reference_));
  return SetBounds(bounds);
}

HRESULT EnvelopeGeometry::CombineWith(IEnvelope* other) {
  RETURN_IF_NULL(other);
  const WKSEnvelope a = Bounds();
  const WKSEnvelope b = BoundsIn(other, reference_);
  if (!a.Intersects(b)) return SetEmpty();
  return SetBounds(
      {std::max(a.xmin, b.xmin), std::max(a.ymin, b.ymin), std::min(a.xmax, b.xmax), std::min(a.ymax, b.ymax)});
}

HRESULT EnvelopeGeometry::Expand(double dx, double dy, VARIANT_BOOL as_ratio) {
  const WKSEnvelope bounds = Bounds();
  if (as_ratio) {
    dx = bounds.Width() * (dx - 1) / 2;
    dy = bounds.Height() * (dy - 1) / 2;
  }
  return SetBounds({bounds.xmin - dx, bounds.ymin - dy, bounds.xmax + dx, bounds.ymax + dy});
}

HRESULT EnvelopeGeometry::PutCoords(double xmin, double ymin, double xmax, double ymax) {
  if (xmin > xmax) std::swap(xmin, xmax);
  if (ymin > ymax) std::swap(ymin, ymax);
  return SetBounds({xmin, ymin, xmax, ymax});
}

HRESULT EnvelopeGeometry::SetBounds(WKSEnvelope bounds) try {
  if (bounds.IsEmpty()) return SetEmpty();
  const auto [xmin, ymin, xmax, ymax] = bounds;
  const WKSPoint ring[] = {{xmin, ymin}, {xmin, ymax}, {xmax, ymax}, {xmax, ymin}, {xmin, ymin}};
  figure_.SetPoints(ring);
  return S_OK;
}
CATCH_RETURN()

HRESULT EnvelopeGeometry::Resize(double width, double height) {
  const WKSEnvelope bounds = Bounds();
  const WKSPoint corner = bounds.IsEmpty() ? WKSPoint{0, 0} : WKSPoint{bounds.xmin, bounds.ymin};
  return PutCoords(corner.x, corner.y, corner.x + width, corner.y + height);
}

}  // namespace quor::host
