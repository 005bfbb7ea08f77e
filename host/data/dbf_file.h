#pragma once

#include <filesystem>
#include <vector>

#include "host/data/value.h"
#include "platform/mapped_file.h"

namespace quor::host::data {

/// Reads the attributes of a shapefile, its .dbf file, in place.
class DbfFile {
 public:
  /// False when the file is missing, or its header describes more than it holds.
  bool Open(const std::filesystem::path& path);
  /// Lets go of the file. The fields stay, and there are no records.
  void Close();

  const std::vector<FieldSpec>& Fields() const { return fields_; }
  size_t RecordCount() const { return record_count_; }
  bool IsDeleted(size_t record) const { return RecordAt(record)[0] == '*'; }
  /// A number or date that is blank or malformed reads as null.
  void Read(size_t record, size_t field, Value& value) const;

 private:
  struct Place {
    size_t offset;
    size_t width;
  };

  const char* RecordAt(size_t record) const {
    return reinterpret_cast<const char*>(file_.Bytes().data()) + header_size_ + record * record_size_;
  }

  MappedFile file_;
  std::vector<FieldSpec> fields_;
  std::vector<Place> places_;
  size_t header_size_ = 0;
  size_t record_size_ = 0;
  size_t record_count_ = 0;
};

}  // namespace quor::host::data
