#pragma once

#include <optional>
#include <span>

#include "host/geometry/figure.h"

// The content of a shapefile's record, from its shape type on.
namespace quor::host {

inline constexpr LONG kNullShapeSize = sizeof(LONG);

inline std::span<const BYTE> RecordBytes(const BYTE* record, LONG size) {
  return {record, size > 0 ? static_cast<size_t>(size) : 0};
}

/// What a record's shape type says.
struct ShapeKind {
  quorGeometryType type = quorGeometryType::Null;
  bool has_z = false;
  bool has_m = false;
};

/// Nothing for an unknown shape type.
std::optional<quorGeometryType> ShapeRecordType(std::span<const BYTE> record);

struct ShapeRecordFacts {
  ShapeKind kind;
  LONG size;  ///< The bytes that the shape takes.
};

/// Refills `figure` from a record of that type, or a null shape. A multipatch is read as its footprint. Any other
/// record, and a damaged one, gives nothing and leaves the figure empty.
std::optional<ShapeRecordFacts> ReadShapeRecord(std::span<const BYTE> record, quorGeometryType type, Figure& figure);

/// Writes the record, unless `record` is null, and answers its size. Heights are 0 and measures "no data".
LONG WriteShapeRecord(const WKSShape& shape, bool has_z, bool has_m, BYTE* record);

}  // namespace quor::host
