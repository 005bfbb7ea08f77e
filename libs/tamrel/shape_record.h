#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "plotra/host/coordinates.h"
#include "tamrel/byte_order.h"

namespace quor {

/// The shape types of the shapefile format. Those with heights are 10 higher, those with measures 20.
enum class ShapeType : int32_t { Null = 0, Point = 1, Polyline = 3, Polygon = 5, Multipoint = 8, Multipatch = 31 };

/// The kind of geometry that a shape type holds; `Null` for an unknown type.
quorGeometryType GeometryTypeOf(ShapeType type);

/// A view of the content of one shapefile record, from its shape type on. Nothing is read beyond its end.
class ShapeRecord {
 public:
  explicit ShapeRecord(std::span<const BYTE> bytes) : bytes_{bytes} {}

  ShapeType Type() const { return static_cast<ShapeType>(NumberAt(0)); }
  /// The bounds that the record states; empty for a null shape or a record too short to have them.
  WKSEnvelope Bounds() const;

  /// The counts of a polyline or polygon record; 0 when the record is too short to have them.
  LONG PartCount() const { return NumberAt(kPartCountOffset); }
  LONG PointCount() const { return NumberAt(kPointCountOffset); }
  /// The x and y pairs of a polyline or polygon record, not aligned. Null when the counts overrun the record or a part
  /// starts outside the points.
  const BYTE* Points() const;

 private:
  static constexpr std::size_t kPartCountOffset = 36;
  static constexpr std::size_t kPointCountOffset = 40;
  static constexpr std::size_t kPartStartsOffset = 44;

  int32_t NumberAt(std::size_t offset) const {
    return offset + sizeof(int32_t) <= bytes_.size() ? LittleEndian<int32_t>(&bytes_[offset]) : 0;
  }

  std::span<const BYTE> bytes_;
};

}  // namespace quor
