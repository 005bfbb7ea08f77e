/*
 * Helpers for tests that compare geometries as plain lists of points, one list for each part.
 */
#pragma once

#include <ostream>
#include <vector>

#include "host/geometry/makers.h"

// Must stay in the namespace of WKSPoint, where GoogleTest finds it by argument-dependent lookup.
inline void PrintTo(const WKSPoint& point, std::ostream* out) { *out << '(' << point.x << ", " << point.y << ')'; }

namespace quor::test {

using Parts = std::vector<std::vector<WKSPoint>>;

inline Parts PartsOf(IGeometry* geometry) {
  const WKSShape shape = host::ShapeOf(geometry);
  Parts parts;
  for (LONG part = 0; part < shape.part_count; ++part) {
    // The starts hold one entry more than there are parts, so the last part ends there too.
    parts.emplace_back(shape.points + shape.part_starts[part], shape.points + shape.part_starts[part + 1]);
  }
  return parts;
}

inline ComPtr<IGeometry> MakeShape(quorGeometryType type, const Parts& parts) {
  ComPtr<IGeometry> geometry = host::MakeGeometry(type);
  for (const std::vector<WKSPoint>& part : parts) host::AddPart(geometry, part);
  return geometry;
}

}  // namespace quor::test
