#pragma once

#include <memory>
#include <span>
#include <vector>

#define GEOS_USE_ONLY_R_API
#include <geos_c.h>

#include "plotra/host/geometry.h"

namespace quor::host {

/// The calling thread's own context.
GEOSContextHandle_t GeosContext();

struct GeosDeleter {
  void operator()(GEOSGeometry* geometry) const { GEOSGeom_destroy_r(GeosContext(), geometry); }
};
/// Null stands for a failure.
using GeosShape = std::unique_ptr<GEOSGeometry, GeosDeleter>;

/// A valid geometry that covers what the shape covers. It fails for coordinates that are not finite.
GeosShape ToGeos(const WKSShape& shape);

GeosShape Collect(int collection_type, std::vector<GeosShape> members);

/// Appends the geometry's rings or, when `type` is no area, its lines.
HRESULT AppendParts(const GEOSGeometry* geometry, quorGeometryType type, IPointCollection* result);

}  // namespace quor::host
