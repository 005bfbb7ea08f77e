#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "platform/mapped_file.h"
#include "tamrel/shape_record.h"

namespace quor {

/// `path` with another extension, such as ".shx": in lower case, unless only an upper-case file exists.
std::filesystem::path SiblingFile(const std::filesystem::path& path, std::string_view extension);

/// Reads the records of a .shp file in place, by the offsets in the .shx file beside it.
class ShpFile {
 public:
  using DOUBLERECT = WKSEnvelope;

  explicit ShpFile(std::filesystem::path path) : path_{std::move(path)} {}

  /// Opens both files for reading. False when one is missing or has no valid header: `FaultyFile` then says which.
  bool Open();
  void Close();
  const std::filesystem::path& Path() const { return path_; }
  const std::filesystem::path& FaultyFile() const { return faulty_file_; }

  int GetNumRecords() const { return record_count_; }
  /// The extent and the shape type that the header states.
  DOUBLERECT GetExtent() const { return extent_; }
  ShapeType GetShapeType() const { return shape_type_; }

  /// The content of the record `index`, counted from 0, without its header. Nothing when it lies outside the file.
  std::optional<std::span<const BYTE>> ViewRecord(int index) const;
  /// The same as a copy, which the caller may change and which lasts until the next read; null for nothing.
  BYTE* ReadRecord(int index, int& length);

 private:
  std::filesystem::path path_;
  std::filesystem::path faulty_file_;
  MappedFile shapes_;
  MappedFile offsets_;
  int record_count_ = 0;
  DOUBLERECT extent_;
  ShapeType shape_type_ = ShapeType::Null;
  std::vector<BYTE> copy_;
};

}  // namespace quor
