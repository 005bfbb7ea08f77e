/*
 * Looks up shapes by area in a mapped .sbn file, without building a structure of its own in
 * memory. A search checks the header, scales the wanted area to the index's byte-sized grid cells,
 * then walks the bins record by record and compares each entry's box with the scaled one. A failed
 * check ends the search with `kUnusable`; numbers added before that stay in the caller's set.
 */
#include "tamrel/bin_index.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "plotra/host/geometry.h"
#include "tamrel/file_header.h"

namespace quor {
namespace {

constexpr int32_t kAlternativeFileCode = 9997;
constexpr int32_t kIndexMark = -400;
constexpr std::size_t kIndexMarkOffset = 4;
constexpr std::size_t kExtentOffset = 32;
constexpr double kLastCell = 255;

// Both ends of a side are inclusive. The four single bytes leave no padding and have no byte
// order, so a box can be copied straight from the file.
struct GridBox {
  BYTE xmin;
  BYTE ymin;
  BYTE xmax;
  BYTE ymax;

  bool Intersects(const GridBox& other) const {
    return xmin <= other.xmax && other.xmin <= xmax && ymin <= other.ymax && other.ymin <= ymax;
  }
};

constexpr std::size_t kEntrySize = sizeof(GridBox) + sizeof(int32_t);

/// The records after the header, or nothing when `file` is no complete index.
std::optional<std::span<const BYTE>> RecordsOf(std::span<const BYTE> file) {
  if (file.size() < kFileHeaderSize) return std::nullopt;
  const auto code = BigEndian<int32_t>(file.data());
  if (code != kShapefileCode && code != kAlternativeFileCode) return std::nullopt;
  if (BigEndian<int32_t>(&file[kIndexMarkOffset]) != kIndexMark) return std::nullopt;
  // The stated length bounds the records, so bytes that follow it in the file are ignored.
  const std::size_t size = WordsToBytes(&file[kFileLengthOffset]);
  if (size < kFileHeaderSize || size > file.size()) return std::nullopt;
  return file.first(size).subspan(kFileHeaderSize);
}

/// Takes the first record off `records` and answers its content; nothing when it overruns them.
std::optional<std::span<const BYTE>> TakeRecord(std::span<const BYTE>& records) {
  if (records.size() < kRecordHeaderSize) return std::nullopt;
  const std::size_t length = WordsToBytes(&records[sizeof(int32_t)]);
  // The test above ensures that this subtraction cannot wrap around; adding the header's size to
  // `length` is then harmless too.
  if (length > records.size() - kRecordHeaderSize) return std::nullopt;
  const auto content = records.subspan(kRecordHeaderSize, length);
  records = records.subspan(kRecordHeaderSize + length);
  return content;
}

WKSEnvelope ExtentOf(std::span<const BYTE> file) {
  const auto number = [&](std::size_t index) {
    return BigEndian<double>(&file[kExtentOffset + index * sizeof(double)]);
  };
  return {number(0), number(1), number(2), number(3)};
}

/// The cells that `area` covers. Along a side without length, that is all of them.
GridBox OnGrid(const WKSEnvelope& area, const WKSEnvelope& extent) {
  // Rounding down here and up in `high` can only widen the box, so no shape is lost: on a side
  // 1000 long, 500 to 510 gives 127.5 and 130.05, hence cells 127 to 131. A length of zero makes
  // the quotient infinite or NaN, but the length test then picks a constant before the cast to a
  // byte.
  const auto low = [](double offset, double length) {
    const double cell = std::floor(offset / length * kLastCell);
    return static_cast<BYTE>(length > 0 && cell > 0 ? std::min(cell, kLastCell) : 0);
  };
  const auto high = [](double offset, double length) {
    const double cell = std::ceil(offset / length * kLastCell);
    return static_cast<BYTE>(length > 0 && cell < kLastCell ? std::max(cell, 0.0) : kLastCell);
  };
  return {low(area.xmin - extent.xmin, extent.Width()), low(area.ymin - extent.ymin, extent.Height()),
          high(area.xmax - extent.xmin, extent.Width()), high(area.ymax - extent.ymin, extent.Height())};
}

}  // namespace

bool BinIndex::IndexExists(const std::filesystem::path& path) {
  std::error_code ignored;
  return is_regular_file(path, ignored);
}

int BinIndex::Search(IEnvelope* area, RecNumSet* records) const {
  WKSEnvelope bounds;
  if (!area || !records || FAILED(area->QueryWKS(&bounds))) return kUnusable;
  auto bins = RecordsOf(BytesOf(file_));
  // The first record is the tree above the bins. Looking through all bins is quick enough to do without it.
  if (!bins || !TakeRecord(*bins)) return kUnusable;
  const WKSEnvelope extent = ExtentOf(BytesOf(file_));
  if (extent.IsEmpty()) return kUnusable;

  // `OnGrid` clamps an area beyond the extent to the edge cells, where it would match shapes at
  // the border, so the real coordinates decide first. The bins are walked even then, so that a
  // damaged index is still reported.
  const bool near_data = bounds.Intersects(extent);
  const GridBox wanted = OnGrid(bounds, extent);
  int found = 0;
  while (!bins->empty()) {
    const auto bin = TakeRecord(*bins);
    if (!bin || bin->size() % kEntrySize != 0) return kUnusable;
    for (std::size_t offset = 0; near_data && offset < bin->size(); offset += kEntrySize) {
      const BYTE* entry = bin->data() + offset;
      if (!LittleEndian<GridBox>(entry).Intersects(wanted)) continue;
      if (!records->Add(BigEndian<int32_t>(entry + sizeof(GridBox)))) return kUnusable;
      ++found;
    }
  }
  return found;
}

}  // namespace quor
