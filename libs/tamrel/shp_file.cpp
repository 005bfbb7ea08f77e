/*
 * Opens a .shp file together with its .shx file and hands out records by index. `Open` takes the
 * record count from the length of the .shx file, and the extent and shape type from the .shp
 * header. `ViewRecord` follows a .shx entry to the content inside the mapping, so a view ends with
 * `Close` or another `Open`; `ReadRecord` copies it into a buffer that the next read reuses.
 */
#include "tamrel/shp_file.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "tamrel/file_header.h"

namespace quor {
namespace {

constexpr std::size_t kShapeTypeOffset = 32;
constexpr std::size_t kExtentOffset = 36;

/// The size of a file as its header states it; nothing when it has no shapefile header.
std::optional<std::size_t> StatedSize(const MappedFile& file) {
  const auto bytes = BytesOf(file);
  if (bytes.size() < kFileHeaderSize || BigEndian<int32_t>(bytes.data()) != kShapefileCode) return std::nullopt;
  return WordsToBytes(&bytes[kFileLengthOffset]);
}

}  // namespace

std::filesystem::path SiblingFile(const std::filesystem::path& path, std::string_view extension) {
  std::string capitals{extension};
  std::ranges::transform(capitals, capitals.begin(), [](unsigned char letter) { return std::toupper(letter); });
  const auto lower = std::filesystem::path{path}.replace_extension(extension);
  const auto upper = std::filesystem::path{path}.replace_extension(capitals);
  std::error_code ignored;
  return !exists(lower, ignored) && exists(upper, ignored) ? upper : lower;
}

bool ShpFile::Open() {
  Close();
  // Set before each attempt, so that a failed return leaves the name of the file at fault.
  faulty_file_ = SiblingFile(path_, ".shp");
  if (!shapes_.Open(faulty_file_) || !StatedSize(shapes_)) return false;

  faulty_file_ = SiblingFile(path_, ".shx");
  if (!offsets_.Open(faulty_file_)) return false;
  const auto size = StatedSize(offsets_);
  // The stated size may not exceed the mapped one, because `ViewRecord` relies on `record_count_`
  // alone to keep its entries inside the mapping.
  if (!size || *size < kFileHeaderSize || *size > offsets_.Bytes().size()) return false;
  faulty_file_.clear();

  const BYTE* header = BytesOf(shapes_).data();
  // A .shx file of 180 bytes has (180 - 100) / 8 = 10 entries; a remainder too short for an entry
  // is dropped.
  record_count_ = static_cast<int>((*size - kFileHeaderSize) / kRecordHeaderSize);
  shape_type_ = LittleEndian<ShapeType>(header + kShapeTypeOffset);
  const auto low = LittleEndian<WKSPoint>(header + kExtentOffset);
  const auto high = LittleEndian<WKSPoint>(header + kExtentOffset + sizeof(WKSPoint));
  extent_ = {low.x, low.y, high.x, high.y};
  return true;
}

void ShpFile::Close() {
  shapes_.Close();
  offsets_.Close();
  record_count_ = 0;
}

std::optional<std::span<const BYTE>> ShpFile::ViewRecord(int index) const {
  if (index < 0 || index >= record_count_) return std::nullopt;
  const BYTE* entry = &BytesOf(offsets_)[kFileHeaderSize + static_cast<std::size_t>(index) * kRecordHeaderSize];
  // The entry points at the record's header: an offset of 50 words is byte 100, and the content
  // starts at 108, the lowest start accepted below.
  const std::size_t start = WordsToBytes(entry) + kRecordHeaderSize;
  const std::size_t length = WordsToBytes(entry + sizeof(int32_t));
  const auto shapes = BytesOf(shapes_);
  const bool inside = start >= kFileHeaderSize + kRecordHeaderSize && start + length <= shapes.size();
  // `ReadRecord` gives the length as an int, so a longer record is refused here.
  if (!inside || !std::in_range<int>(length)) return std::nullopt;
  return shapes.subspan(start, length);
}

BYTE* ShpFile::ReadRecord(int index, int& length) {
  length = 0;
  const auto record = ViewRecord(index);
  if (!record) return nullptr;
  // Even an empty record has an address, and room for a shape type.
  if (copy_.size() < record->size() + sizeof(ShapeType)) copy_.resize(record->size() + sizeof(ShapeType));
  std::ranges::copy(*record, copy_.begin());
  length = static_cast<int>(record->size());
  return copy_.data();
}

}  // namespace quor
