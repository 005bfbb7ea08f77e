#pragma once

#include <span>

#include "plotra/host/geometry.h"
#include "plotra/host/spatial_reference.h"
#include "qvcore/com_ptr.h"

namespace quor::host {

/// Moves the points from one spatial reference into another; nothing moves when either is null or unknown.
/// Datums are not told apart: a longitude and latitude means the same in every geographic system.
HRESULT ProjectPoints(std::span<WKSPoint> points, ISpatialReference* from, ISpatialReference* to);

/// The geometry itself when its coordinates hold in `reference`, else a projected copy.
ComPtr<IGeometry> InReference(IGeometry* geometry, ISpatialReference* reference);

/// Where a geometry lies in `reference`.
WKSEnvelope BoundsIn(IGeometry* geometry, ISpatialReference* reference);
WKSPoint PositionIn(IPoint* point, ISpatialReference* reference);

}  // namespace quor::host
