// Geometries and spatial references for host programs, without going through COM's activation.
#pragma once

#include <vector>

#include "plotra/host/geometry.h"
#include "plotra/host/spatial_reference.h"
#include "qvcore/com_ptr.h"

namespace quor::host {

/// An empty geometry; null for `quorGeometryType::Null`.
ComPtr<IGeometry> MakeGeometry(quorGeometryType type, ISpatialReference* reference = nullptr);

ComPtr<IPoint> MakePoint(double x, double y, ISpatialReference* reference = nullptr);
ComPtr<IEnvelope> MakeEnvelope(const WKSEnvelope& bounds, ISpatialReference* reference = nullptr);
ComPtr<IGeometry> MakeMultipoint(const std::vector<WKSPoint>& points, ISpatialReference* reference = nullptr);
ComPtr<IPolyline> MakePolyline(const std::vector<WKSPoint>& path, ISpatialReference* reference = nullptr);
/// Closes the ring if it is open.
ComPtr<IPolygon> MakePolygon(const std::vector<WKSPoint>& ring, ISpatialReference* reference = nullptr);
ComPtr<IGeometryBag> MakeBag(const std::vector<ComPtr<IGeometry>>& members, ISpatialReference* reference = nullptr);

/// Gives a polyline another path, or a polygon another ring (a hole, say), which it closes if it is open.
void AddPart(IGeometry* geometry, const std::vector<WKSPoint>& points);

/// The geometry's own coordinates, lent; none for null.
WKSShape ShapeOf(IGeometry* geometry);

/// For one of the factory's codes, such as `kWgs1984Code`; an unknown coordinate system for any other.
ComPtr<ISpatialReference> MakeSpatialReference(LONG code);

}  // namespace quor::host
