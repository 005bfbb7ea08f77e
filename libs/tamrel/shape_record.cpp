/*
 * Interprets the bytes of a shapefile record in place: it turns the shape type into a geometry
 * kind and finds the bounds and the points. Sizes are checked before the reads, because the counts
 * in a record need not agree with its length.
 */
#include "tamrel/shape_record.h"

namespace quor {

quorGeometryType GeometryTypeOf(ShapeType type) {
  constexpr int32_t kVariantStep = 10;
  constexpr int32_t kVariants = 3;
  if (type == ShapeType::Multipatch) return quorGeometryType::Multipatch;
  const auto code = static_cast<int32_t>(type);
  // The last digit is the kind and the tens are the variant, so 5, 15 and 25 are all polygons.
  // Without this limit, 33 would pass for a polyline.
  if (code >= kVariants * kVariantStep) return quorGeometryType::Null;
  switch (static_cast<ShapeType>(code % kVariantStep)) {
    case ShapeType::Point: return quorGeometryType::Point;
    case ShapeType::Polyline: return quorGeometryType::Polyline;
    case ShapeType::Polygon: return quorGeometryType::Polygon;
    case ShapeType::Multipoint: return quorGeometryType::Multipoint;
    default: return quorGeometryType::Null;
  }
}

WKSEnvelope ShapeRecord::Bounds() const {
  if (Type() == ShapeType::Null) return {};
  const auto coordinates = bytes_.subspan(sizeof(ShapeType));
  // A point record holds no box, only its coordinates, which serve as both corners.
  if (GeometryTypeOf(Type()) == quorGeometryType::Point) {
    if (coordinates.size() < sizeof(WKSPoint)) return {};
    const auto point = LittleEndian<WKSPoint>(coordinates.data());
    return {point.x, point.y, point.x, point.y};
  }
  if (coordinates.size() < sizeof(WKSEnvelope)) return {};
  const auto low = LittleEndian<WKSPoint>(coordinates.data());
  const auto high = LittleEndian<WKSPoint>(coordinates.data() + sizeof(WKSPoint));
  return {low.x, low.y, high.x, high.y};
}

const BYTE* ShapeRecord::Points() const {
  const LONG parts = PartCount();
  const LONG points = PointCount();
  if (parts < 0 || points < 0) return nullptr;
  const std::size_t points_offset = kPartStartsOffset + static_cast<std::size_t>(parts) * sizeof(int32_t);
  if (points_offset + static_cast<std::size_t>(points) * sizeof(WKSPoint) > bytes_.size()) return nullptr;
  for (std::size_t offset = kPartStartsOffset; offset < points_offset; offset += sizeof(int32_t)) {
    const int32_t start = NumberAt(offset);
    // A start may equal `points`, so a caller has to compare it with the count before reading a
    // point there.
    if (start < 0 || start > points) return nullptr;
  }
  return bytes_.data() + points_offset;
}

}  // namespace quor
