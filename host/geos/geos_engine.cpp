/*
 * Answers the geometry engine's questions with GEOS. Each call converts its shapes with ToGeos,
 * runs one GEOS operation at most, and either answers a value or appends the resulting parts to
 * the caller's collection. The converted shapes live only for the call. Failed conversions, GEOS
 * errors and C++ exceptions all come back as failed results.
 */
#include "host/geos/geos_engine.h"

#include "host/geos/geos_shape.h"

namespace quor::host {
namespace {

constexpr int kBufferEdgesPerQuarterCircle = 16;

/// Calls `operation` with the two shapes as GEOS holds them.
template <class Operation>
HRESULT WithBoth(const WKSShape* a, const WKSShape* b, Operation operation) try {
  RETURN_IF_NULL(a, b);
  const GeosShape first = ToGeos(*a);
  const GeosShape second = ToGeos(*b);
  // The operation must not keep these pointers, as both shapes are freed on return.
  return first && second ? operation(first.get(), second.get()) : E_FAIL;
}
CATCH_RETURN()

HRESULT Relate(decltype(&GEOSIntersects_r) relation, const WKSShape* a, const WKSShape* b, VARIANT_BOOL* holds) {
  return WithBoth(a, b, [&](const GEOSGeometry* first, const GEOSGeometry* second) {
    // GEOS relations answer 0 for no, 1 for yes and 2 for an error, so the error must be singled
    // out before the test against 0.
    constexpr char kFailed = 2;
    const char answer = relation(GeosContext(), first, second);
    return answer == kFailed ? E_FAIL : Answer(holds, answer != 0);
  });
}

}  // namespace

HRESULT GeosEngine::Intersects(const WKSShape* a, const WKSShape* b, VARIANT_BOOL* intersects) {
  return Relate(GEOSIntersects_r, a, b, intersects);
}

HRESULT GeosEngine::Touches(const WKSShape* a, const WKSShape* b, VARIANT_BOOL* touches) {
  return Relate(GEOSTouches_r, a, b, touches);
}

HRESULT GeosEngine::Covers(const WKSShape* outer, const WKSShape* inner, VARIANT_BOOL* covers) {
  return Relate(GEOSCovers_r, outer, inner, covers);
}

HRESULT GeosEngine::Distance(const WKSShape* a, const WKSShape* b, double* distance) {
  // GEOS writes straight to this pointer, so it is checked before any work.
  RETURN_IF_NULL(distance);
  return WithBoth(a, b, [&](const GEOSGeometry* first, const GEOSGeometry* second) {
    return GEOSDistance_r(GeosContext(), first, second, distance) ? S_OK : E_FAIL;
  });
}

HRESULT GeosEngine::Buffer(LONG count, const WKSShape* shapes, double distance, IPointCollection* result) try {
  RETURN_IF_NULL(result);
  // No shapes means no buffer: the call succeeds and adds nothing, even if the array is null.
  if (count <= 0) return S_OK;
  RETURN_IF_NULL(shapes);

  std::vector<GeosShape> members;
  for (const WKSShape& shape : std::span{shapes, shapes + count}) members.push_back(ToGeos(shape));
  // Buffering the shapes as one collection merges buffers that overlap. One shape that cannot be
  // converted fails the whole call.
  const GeosShape all = Collect(GEOS_GEOMETRYCOLLECTION, std::move(members));
  if (!all) return E_FAIL;
  const GeosShape buffer{GEOSBuffer_r(GeosContext(), all.get(), distance, kBufferEdgesPerQuarterCircle)};
  return AppendParts(buffer.get(), quorGeometryType::Polygon, result);
}
CATCH_RETURN()

HRESULT GeosEngine::Clip(const WKSShape* shape, const WKSShape* area, IPointCollection* result) {
  RETURN_IF_NULL(result);
  return WithBoth(shape, area, [&](const GEOSGeometry* first, const GEOSGeometry* second) {
    // The type of the clipped shape decides what is kept: where a polygon meets the area only
    // along an edge, the resulting line is dropped.
    return AppendParts(GeosShape{GEOSIntersection_r(GeosContext(), first, second)}.get(), shape->type, result);
  });
}

HRESULT GeosEngine::Simplify(const WKSShape* area, IPointCollection* result) try {
  RETURN_IF_NULL(area, result);
  // The conversion is itself the repair: it sorts the rings into shells and holes and makes them
  // valid, and the result is written back.
  return AppendParts(ToGeos(*area).get(), area->type, result);
}
CATCH_RETURN()

}  // namespace quor::host
