/*
 * Gathers the geometry and coordinate system classes into one list of map entries.
 */
#include "host/classes.h"

#include "host/geometry/bag.h"
#include "host/geometry/coordinate_systems.h"
#include "host/geometry/envelope.h"
#include "host/geometry/point.h"
#include "host/geometry/polyline.h"

namespace quor::host {

// Builds a new list on each call. A new class joins it only by an entry here, with its header
// included above so that For can name the type.
ClassList GeometryClasses() {
  return {
      ObjectMapEntry::For<EnvelopeGeometry>(),        ObjectMapEntry::For<GeometryBag>(),
      ObjectMapEntry::For<MultipatchGeometry>(),      ObjectMapEntry::For<MultipointGeometry>(),
      ObjectMapEntry::For<PointGeometry>(),           ObjectMapEntry::For<PolygonGeometry>(),
      ObjectMapEntry::For<PolylineGeometry>(),        ObjectMapEntry::For<SegmentGeometry>(),
      ObjectMapEntry::For<ShapeImporter>(),           ObjectMapEntry::For<GeographicSystem>(),
      ObjectMapEntry::For<ProjectedSystem>(),         ObjectMapEntry::For<UnknownSystem>(),
      ObjectMapEntry::For<SpatialReferenceFactory>(),
  };
}

}  // namespace quor::host
