// The writers of tests/support/data.h.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "qvcore/file_system_path.h"
#include "tamrel/file_header.h"
#include "tamrel/shp_file.h"
#include "tests/support/data.h"

namespace quor::test {
namespace {

constexpr int32_t kShapefileVersion = 1000;

/// The bytes of a file in the making.
class Buffer {
 public:
  template <class Number>
  Buffer& Little(Number number) {
    return Append(std::bit_cast<std::array<char, sizeof number>>(number));
  }
  // Reverses the bytes in memory, so an int32_t of 1, held as 01 00 00 00, goes out as 00 00 00
  // 01. The argument's type sets the width of the field, so changing a caller's type changes the
  // file layout.
  template <class Number>
  Buffer& Big(Number number) {
    auto bytes = std::bit_cast<std::array<char, sizeof number>>(number);
    std::ranges::reverse(bytes);
    return Append(bytes);
  }
  // Lengths and offsets in these files count 16-bit words: 8 bytes are written as 4. The size has
  // to be even, as the division drops a remainder.
  Buffer& Words(size_t bytes) { return Big(static_cast<int32_t>(bytes / sizeof(int16_t))); }
  template <class Bytes>
  Buffer& Append(const Bytes& bytes) {
    bytes_.append(bytes.begin(), bytes.end());
    return *this;
  }
  // Also shortens: content already longer than `size` loses its end. WriteAttributes relies on
  // this to keep names and cell texts inside their slots.
  Buffer& PadTo(size_t size, char filler = 0) {
    bytes_.resize(size, filler);
    return *this;
  }

  const std::string& Bytes() const { return bytes_; }
  size_t Size() const { return bytes_.size(); }

  void Write(const String& path, std::string_view extension) const {
    const auto file = SiblingFile(ToPath(path), extension);
    // A new file, not the old one cut short, which somebody may still have mapped.
    remove(file);
    if (!(std::ofstream{file, std::ios::binary} << bytes_)) throw std::runtime_error("cannot write " + file.string());
  }

 private:
  std::string bytes_;
};

// A row starts with its shape, so the value of field 0 is row[1]. An empty row, or one whose first
// value is no object, counts as having no shape.
ComPtr<IGeometry> ShapeIn(const RowValues& row) {
  return !row.empty() && row.front().vt == VT_UNKNOWN ? As<IGeometry>(row.front().punkVal) : nullptr;
}

// Without a shape the record is just a shape type, left at the vector's zeros, which is how the
// format writes a null shape. The row still gets its record, so the shapes stay in step with the
// attribute rows.
std::vector<BYTE> RecordOf(IGeometry* shape) {
  const auto source = As<IShapeImport>(shape);
  LONG size = source ? Get(source, &IShapeImport::get_ShapeSize) : LONG{sizeof(ShapeType)};
  std::vector<BYTE> record(static_cast<size_t>(size));
  if (source) source->ExportShape(&size, record.data());
  return record;
}

void WriteShapes(const String& path, const RowList& rows) {
  Buffer records;
  Buffer offsets;
  WKSEnvelope extent;
  // The header names one type for the whole file: that of the last shape that is not null, or
  // Point if there is none.
  ShapeType type = ShapeType::Point;
  int32_t number = 0;
  for (const RowValues& row : rows) {
    const std::vector<BYTE> record = RecordOf(ShapeIn(row));
    // Has to come before the record is appended, so that the offset is where its header starts.
    // With a file header of 100 bytes and a first record of 20, the second starts at byte 100 + 8
    // + 20 = 128, written as word 64.
    offsets.Words(kFileHeaderSize + records.Size()).Words(record.size());
    records.Big(++number).Words(record.size()).Append(record);
    extent.Union(ShapeRecord{record}.Bounds());
    if (ShapeRecord{record}.Type() != ShapeType::Null) type = ShapeRecord{record}.Type();
  }
  const auto with_header = [&](const Buffer& body) {
    Buffer file;
    file.Big(kShapefileCode).PadTo(kFileLengthOffset).Words(kFileHeaderSize + body.Size());
    return file.Little(kShapefileVersion).Little(type).Little(extent).PadTo(kFileHeaderSize).Append(body.Bytes());
  };
  with_header(records).Write(path, ".shp");
  with_header(offsets).Write(path, ".shx");
}

struct Column {
  char type;
  BYTE width;
  BYTE decimals = 0;
};

Column ColumnFor(const FieldSpec& field) {
  switch (field.type) {
    case quorFieldType::SmallInteger: return {'N', 4};
    case quorFieldType::Integer: return {'N', 9};
    case quorFieldType::Single:
    case quorFieldType::Double: return {'N', 24, 15};
    case quorFieldType::Date: return {'D', 8};
    default: return {'C', static_cast<BYTE>(field.length > 0 ? field.length : 50)};
  }
}

std::string CellText(const VARIANT& value, const Column& column) {
  if (IsNullOrEmpty(value)) return {};
  if (column.type != 'D') return ToUtf8(ToText(value).value());
  Variant date;
  SYSTEMTIME time{};
  VariantChangeType(&date, &value, 0, VT_DATE);
  VariantTimeToSystemTime(date.date, &time);
  return ToUtf8(String::Format(L"%04d%02d%02d", time.wYear, time.wMonth, time.wDay));
}

void WriteAttributes(const String& path, const std::vector<FieldSpec>& fields, const RowList& rows) {
  constexpr size_t kBlockSize = 32;
  constexpr size_t kTypeOffset = 11;
  constexpr size_t kWidthOffset = 16;
  // In four little-endian bytes this is 3, 0, 0, 0: the version, then zeros where the date of the
  // last update goes.
  constexpr uint32_t kVersionWithoutDate = 3;
  Buffer descriptors;
  // Starts at 1 for the deletion flag. A text field of 50 and an Integer give 1 + 50 + 9 = 60,
  // under a header of 32 + 2 * 32 + 1 = 97 bytes.
  uint16_t record_size = 1;
  for (const FieldSpec& field : fields) {
    const Column column = ColumnFor(field);
    Buffer block;
    block.Append(ToUtf8(field.name)).PadTo(kTypeOffset).Little(column.type).PadTo(kWidthOffset);
    descriptors.Append(block.Little(column.width).Little(column.decimals).PadTo(kBlockSize).Bytes());
    record_size += column.width;
  }
  descriptors.Little('\r');

  Buffer file;
  file.Little(kVersionWithoutDate).Little(static_cast<uint32_t>(rows.size()));
  file.Little(static_cast<uint16_t>(kBlockSize + descriptors.Size())).Little(record_size).PadTo(kBlockSize);
  file.Append(descriptors.Bytes());
  for (const RowValues& row : rows) {
    file.Little(' ');
    for (size_t index = 0; index < fields.size(); ++index) {
      const Column column = ColumnFor(fields[index]);
      // Fixed before the text goes in, so the cell takes exactly its width whether the text is
      // shorter or longer. A row with too few values gets blank cells.
      const size_t end = file.Size() + column.width;
      if (index + 1 < row.size()) file.Append(CellText(row[index + 1], column));
      file.PadTo(end, ' ');
    }
  }
  file.Write(path, ".dbf");
}

}  // namespace

void WriteShapefile(const String& path, const std::vector<FieldSpec>& fields, const RowList& rows) {
  WriteShapes(path, rows);
  WriteAttributes(path, fields, rows);
  // The first row alone decides on the .prj; the references of later shapes are not looked at.
  const auto first = rows.empty() ? nullptr : ShapeIn(rows.front());
  if (const auto reference = As<ISpatialReferenceText>(Get(first, &IGeometry::get_SpatialReference))) {
    const BString text{std::wstring(static_cast<size_t>(Get(reference, &ISpatialReferenceText::get_TextLength)), L' ')};
    reference->ExportText(text);
    Buffer{}.Append(ToUtf8(text.View())).Write(path, ".prj");
  }
}

void WriteBinIndex(const String& path) {
  constexpr int32_t kIndexMark = -400;
  constexpr int kBinCapacity = 100;
  constexpr int32_t kFirstBinNumber = 2;
  ShpFile shapes{ToPath(path)};
  if (!shapes.Open()) throw std::runtime_error("cannot read " + ToUtf8(path));
  const WKSEnvelope extent = shapes.GetExtent();
  // Scales to a grid of 0 to 255. An offset of 25 in 100 gives 63.75, which floor turns into 63
  // for a lower edge and ceil into 64 for an upper one, so the stored box never shrinks. An extent
  // without width or height gives 0 instead of a division by zero.
  const auto cell = [](double offset, double length) { return length > 0 ? offset / length * 255 : 0; };

  // A tree of one node, whose bins hold all the shapes.
  Buffer records;
  records.Big(1).Words(2 * sizeof(int32_t)).Big(kFirstBinNumber).Big(shapes.GetNumRecords());
  // With 250 shapes this writes bins 2, 3 and 4, the last for 50 shapes.
  for (int first = 0; first < shapes.GetNumRecords(); first += kBinCapacity) {
    Buffer bin;
    for (int index = first; index < std::min(first + kBinCapacity, shapes.GetNumRecords()); ++index) {
      const WKSEnvelope box = ShapeRecord{shapes.ViewRecord(index).value()}.Bounds();
      // A shape without bounds is left out of its bin but still counts in the totals. The others
      // keep their record number, index + 1, so gaps do no harm.
      if (box.IsEmpty()) continue;
      bin.Little(static_cast<BYTE>(std::floor(cell(box.xmin - extent.xmin, extent.Width()))));
      bin.Little(static_cast<BYTE>(std::floor(cell(box.ymin - extent.ymin, extent.Height()))));
      bin.Little(static_cast<BYTE>(std::ceil(cell(box.xmax - extent.xmin, extent.Width()))));
      bin.Little(static_cast<BYTE>(std::ceil(cell(box.ymax - extent.ymin, extent.Height())))).Big(index + 1);
    }
    records.Big(kFirstBinNumber + first / kBinCapacity).Words(bin.Size()).Append(bin.Bytes());
  }
  Buffer file;
  file.Big(kShapefileCode).Big(kIndexMark).PadTo(kFileLengthOffset).Words(kFileHeaderSize + records.Size());
  // The extent is big-endian here, unlike in the .shp. Its doubles go one by one, since Big on the
  // whole envelope would reverse their order as well.
  file.Big(shapes.GetNumRecords()).Big(extent.xmin).Big(extent.ymin).Big(extent.xmax).Big(extent.ymax);
  file.PadTo(kFileHeaderSize).Append(records.Bytes()).Write(path, ".sbn");
}

}  // namespace quor::test
