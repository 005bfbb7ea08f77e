/*
 * Converts shapes to GEOS geometries and back. ToGeos builds points, lines or rings, gathers them
 * into a collection and repairs areas and lines that are not valid; AppendParts unpacks a GEOS
 * result into parts, with shells clockwise and holes anticlockwise. A null GeosShape stands for
 * failure and is passed along from step to step. The GEOS calls use the context of the current
 * thread.
 */
#include "host/geos/geos_shape.h"

#include <algorithm>

#include "host/geometry/planar.h"
#include "platform/per_thread.h"
#include "qvcore/result.h"

namespace quor::host {
namespace {

// A triangle is the smallest ring: three corners and the first one again.
constexpr size_t kLeastRingPoints = 4;

/// A thread's own context of GEOS.
class Context {
 public:
  Context() = default;
  // A copy would finish the same handle twice.
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  ~Context() { GEOS_finish_r(handle_); }

  GEOSContextHandle_t Get() const { return handle_; }

 private:
  GEOSContextHandle_t handle_ = GEOS_init_r();
};

// Reads the points as packed pairs of x and y, without heights or measures. There must be at least
// one point. The geometry made from the sequence takes it over.
GEOSCoordSequence* MakeSequence(Points points) {
  return GEOSCoordSeq_copyFromBuffer_r(GeosContext(), &points.front().x, static_cast<unsigned>(points.size()), false,
                                       false);
}

GeosShape MakeGeosPoint(const WKSPoint& point) {
  return GeosShape{GEOSGeom_createPointFromXY_r(GeosContext(), point.x, point.y)};
}

GeosShape MakeLine(Points path) {
  // GEOS refuses a line of one point, so such a path becomes a line from the point to itself.
  const WKSPoint ends[] = {path.front(), path.front()};
  return GeosShape{GEOSGeom_createLineString_r(GeosContext(), MakeSequence(path.size() > 1 ? path : ends))};
}

GeosShape MakeRing(Points ring) {
  // Points A B C become A B C A, and A B becomes A B A A; a closed ring of four or more points
  // stays as it is. The ring must not be empty.
  std::vector<WKSPoint> closed{ring.begin(), ring.end()};
  while (closed.size() < kLeastRingPoints || closed.back() != ring.front()) closed.push_back(ring.front());
  return GeosShape{GEOSGeom_createLinearRing_r(GeosContext(), MakeSequence(closed))};
}

/// Gives up the shapes, for a call that takes them over.
std::vector<GEOSGeometry*> Release(std::vector<GeosShape>& shapes) {
  std::vector<GEOSGeometry*> released;
  // With the room reserved first, push_back cannot throw while released pointers have no owner.
  released.reserve(shapes.size());
  for (GeosShape& shape : shapes) released.push_back(shape.release());
  return released;
}

bool AllMade(const std::vector<GeosShape>& shapes) {
  return std::ranges::none_of(shapes, [](const GeosShape& shape) { return !shape; });
}

/// The first ring is the outer one.
GeosShape MakeGeosPolygon(std::vector<GeosShape> rings) {
  // This must come before Release, which would otherwise hand null rings to GEOS.
  if (!AllMade(rings)) return nullptr;
  std::vector<GEOSGeometry*> released = Release(rings);
  return GeosShape{GEOSGeom_createPolygon_r(GeosContext(), released.front(), released.data() + 1,
                                            static_cast<unsigned>(released.size() - 1))};
}

GeosShape MadeValid(GeosShape shape) {
  // An error during the check, answered as 2, leads to the repair just as an invalid shape does.
  if (!shape || GEOSisValid_r(GeosContext(), shape.get()) == 1) return shape;
  GeosShape valid{GEOSMakeValid_r(GeosContext(), shape.get())};
  if (!valid || GEOSGeomTypeId_r(GeosContext(), valid.get()) != GEOS_GEOMETRYCOLLECTION) return valid;

  // Spikes and the like have become members of a lower dimension, and relations cannot take such a mixture.
  const int dimension = GEOSGeom_getDimensions_r(GeosContext(), valid.get());
  for (int i = 0; i < GEOSGetNumGeometries_r(GeosContext(), valid.get()); ++i) {
    const GEOSGeometry* member = GEOSGetGeometryN_r(GeosContext(), valid.get(), i);
    if (GEOSGeom_getDimensions_r(GeosContext(), member) == dimension) {
      // The member belongs to the collection, which is freed on return, so a clone is handed out.
      // A polygon with a spike thus keeps its area and loses the line.
      return GeosShape{GEOSGeom_clone_r(GeosContext(), member)};
    }
  }
  return valid;
}

GeosShape PolygonToGeos(const WKSShape& shape) {
  const std::vector<Nesting> nestings = NestRings(shape);
  const auto is_hole = [&](size_t ring) {
    // A ring at depth 1 is a hole in its parent; an island within that hole, at depth 2, is a
    // shell again.
    return nestings[ring].depth % 2 != 0 && nestings[static_cast<size_t>(nestings[ring].parent)].depth % 2 == 0;
  };

  // One slot for each ring, filled at the index of the shell. A shell 0 with hole 1 and an island
  // 2 in it gives {0, 1}, {} and {2}, so two polygons.
  std::vector<std::vector<GeosShape>> rings_by_shell(nestings.size());
  for (size_t ring = 0; ring < nestings.size(); ++ring) {
    std::vector<GeosShape>& rings = rings_by_shell[is_hole(ring) ? static_cast<size_t>(nestings[ring].parent) : ring];
    // The shell goes to the front because its holes may have been added before it, and
    // MakeGeosPolygon takes the first ring as the outer one.
    rings.insert(is_hole(ring) ? rings.end() : rings.begin(), MakeRing(PartOf(shape, static_cast<LONG>(ring))));
  }
  std::vector<GeosShape> polygons;
  for (std::vector<GeosShape>& rings : rings_by_shell) {
    if (!rings.empty()) polygons.push_back(MakeGeosPolygon(std::move(rings)));
  }
  return MadeValid(Collect(GEOS_MULTIPOLYGON, std::move(polygons)));
}

/// The patches may overlap; each is a clockwise ring followed by its holes.
GeosShape FootprintToGeos(const WKSShape& shape) {
  std::vector<GeosShape> patches;
  for (LONG part = 0; part < shape.part_count;) {
    std::vector<GeosShape> rings;
    // The first ring is taken whatever its winding, so the loop moves on each time. Areas of -9, 1
    // and -4 give one patch with a hole and one without.
    do {
      rings.push_back(MakeRing(PartOf(shape, part++)));
    } while (part < shape.part_count && SignedArea(PartOf(shape, part)) > 0);
    patches.push_back(MadeValid(MakeGeosPolygon(std::move(rings))));
  }
  const GeosShape all = Collect(GEOS_GEOMETRYCOLLECTION, std::move(patches));
  // The union dissolves the overlaps between patches, which a multipolygon may not have.
  return GeosShape{all ? GEOSUnaryUnion_r(GeosContext(), all.get()) : nullptr};
}

enum class Turn { AsItIs, Clockwise, Anticlockwise };

HRESULT AppendLine(const GEOSGeometry* line, Turn turn, IPointCollection* result) {
  const GEOSCoordSequence* sequence = GEOSGeom_getCoordSeq_r(GeosContext(), line);
  unsigned size = 0;
  if (!sequence || !GEOSCoordSeq_getSize_r(GeosContext(), sequence, &size)) return E_FAIL;
  // An empty line adds no part, and the buffer below needs a first point to write to.
  if (size == 0) return S_OK;

  std::vector<WKSPoint> points(size);
  if (!GEOSCoordSeq_copyToBuffer_r(GeosContext(), sequence, &points.front().x, false, false)) return E_FAIL;
  // Reverses only a ring that runs the wrong way: one with area 4 that is wanted clockwise is
  // turned, one with area -4 is kept.
  if (turn != Turn::AsItIs && (SignedArea(points) > 0) != (turn == Turn::Anticlockwise)) std::ranges::reverse(points);
  return result->AddPart(static_cast<LONG>(size), points.data());
}

HRESULT AppendRings(const GEOSGeometry* polygon, IPointCollection* result) {
  RETURN_IF_FAILED(AppendLine(GEOSGetExteriorRing_r(GeosContext(), polygon), Turn::Clockwise, result));
  for (int hole = 0; hole < GEOSGetNumInteriorRings_r(GeosContext(), polygon); ++hole) {
    RETURN_IF_FAILED(AppendLine(GEOSGetInteriorRingN_r(GeosContext(), polygon, hole), Turn::Anticlockwise, result));
  }
  return S_OK;
}

}  // namespace

// A GEOS context must not be used by two threads at once, so each thread gets its own.
GEOSContextHandle_t GeosContext() {
  static PerThread<Context> context;
  return context.Get().Get();
}

// Takes over the members. A single null member makes the result null, and the others are then
// freed with the vector.
GeosShape Collect(int collection_type, std::vector<GeosShape> members) {
  if (!AllMade(members)) return nullptr;
  std::vector<GEOSGeometry*> released = Release(members);
  return GeosShape{GEOSGeom_createCollection_r(GeosContext(), collection_type, released.data(),
                                               static_cast<unsigned>(released.size()))};
}

GeosShape ToGeos(const WKSShape& shape) {
  // A NaN or infinite coordinate fails the whole shape before GEOS sees it.
  if (!std::ranges::all_of(PointsOf(shape), IsFinite)) return nullptr;
  if (shape.type == quorGeometryType::Multipatch) return FootprintToGeos(shape);
  if (IsArea(shape.type)) return PolygonToGeos(shape);

  std::vector<GeosShape> members;
  if (IsPoints(shape.type)) {
    for (const WKSPoint& point : PointsOf(shape)) members.push_back(MakeGeosPoint(point));
    return Collect(GEOS_MULTIPOINT, std::move(members));
  }
  for (LONG part = 0; part < shape.part_count; ++part) members.push_back(MakeLine(PartOf(shape, part)));
  return MadeValid(Collect(GEOS_MULTILINESTRING, std::move(members)));
}

// Recurses into collections and appends what suits the type: points are dropped, and lines too
// when an area is wanted. Parts added before a failure stay in the result.
HRESULT AppendParts(const GEOSGeometry* geometry, quorGeometryType type, IPointCollection* result) {
  if (!geometry) return E_FAIL;
  switch (GEOSGeomTypeId_r(GeosContext(), geometry)) {
    case GEOS_POINT: return S_OK;
    case GEOS_LINESTRING:
    case GEOS_LINEARRING: return IsArea(type) ? S_OK : AppendLine(geometry, Turn::AsItIs, result);
    case GEOS_POLYGON: return AppendRings(geometry, result);
    default:
      for (int member = 0; member < GEOSGetNumGeometries_r(GeosContext(), geometry); ++member) {
        RETURN_IF_FAILED(AppendParts(GEOSGetGeometryN_r(GeosContext(), geometry, member), type, result));
      }
      return S_OK;
  }
}

}  // namespace quor::host
