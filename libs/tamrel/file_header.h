// What the .shp, .shx and .sbn files of a shapefile have in common.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/mapped_file.h"
#include "tamrel/byte_order.h"

namespace quor {

inline constexpr int32_t kShapefileCode = 9994;
inline constexpr std::size_t kFileLengthOffset = 24;
inline constexpr std::size_t kFileHeaderSize = 100;
/// A record's number and length; in a .shx file, its offset and length.
inline constexpr std::size_t kRecordHeaderSize = 8;

inline std::span<const BYTE> BytesOf(const MappedFile& file) {
  return {reinterpret_cast<const BYTE*>(file.Bytes().data()), file.Bytes().size()};
}

/// Lengths and offsets are big-endian counts of 16-bit words.
inline std::size_t WordsToBytes(const BYTE* words) { return BigEndian<uint32_t>(words) * sizeof(uint16_t); }

}  // namespace quor
