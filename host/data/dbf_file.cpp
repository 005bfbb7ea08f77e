/*
 * Reads a .dbf table straight from the mapped file. Open checks the header against the file size
 * and turns each column descriptor into an entry of fields_ and, at the same index, one of
 * places_, which says where the column lies in a record. Read finds the cell through places_, cuts
 * off its padding and converts it by the type in fields_. Close drops the records but keeps the
 * columns.
 */
#include "host/data/dbf_file.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "qvcore/narrow_text.h"
#include "tamrel/file_header.h"

namespace quor::host::data {
namespace {

constexpr size_t kRecordCountOffset = 4;
constexpr size_t kHeaderSizeOffset = 8;
constexpr size_t kRecordSizeOffset = 10;
constexpr size_t kFirstDescriptorOffset = 32;
constexpr BYTE kEndOfDescriptors = '\r';
constexpr size_t kDeletionMarkSize = 1;
constexpr BYTE kSmallIntegerDigits = 4;
constexpr BYTE kIntegerDigits = 9;
constexpr UINT kWesternCodePage = 1252;

struct Descriptor {
  char name[11];
  char type;
  BYTE unused[4];
  BYTE width;
  BYTE decimals;
  BYTE reserved[14];
};

quorFieldType TypeOf(const Descriptor& descriptor) {
  if (descriptor.type == 'D') return quorFieldType::Date;
  if (descriptor.type != 'N' && descriptor.type != 'F') return quorFieldType::Text;
  // Nine digits, at most 999999999, still fit 32 bits; a width of ten could exceed them and so
  // reads as Double.
  if (descriptor.decimals > 0 || descriptor.width > kIntegerDigits) return quorFieldType::Double;
  return descriptor.width > kSmallIntegerDigits ? quorFieldType::Integer : quorFieldType::SmallInteger;
}

bool IsUtf8(std::string_view text) {
  int awaited = 0;
  for (const char unit : text) {
    // The leading one bits give a byte's role: none for ASCII, one for a continuation, two to four
    // for the start of a sequence. E9, an accented e in code page 1252, has three and awaits two
    // more bytes, so an ASCII letter after it fails the text.
    const int leading_ones = std::countl_one(static_cast<BYTE>(unit));
    if ((awaited > 0) != (leading_ones == 1) || leading_ones > 4) return false;
    awaited = awaited > 0 ? awaited - 1 : std::max(leading_ones - 1, 0);
  }
  return awaited == 0;
}

std::string_view Unpadded(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  // With nothing but spaces, find_last_not_of gives npos, and adding 1 wraps to 0, which leaves
  // empty text.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

/// Few files say truly how their text is coded, but text in a code page is hardly ever valid UTF-8.
void ReadText(std::string_view text, Value& value) {
  if (IsUtf8(text)) return value.SetBytes(text, Value::Kind::Text);
  value.SetBytes(ToUtf8(FromCodePage(text, kWesternCodePage)), Value::Kind::Text);
}

/// False unless the number is all of `text`.
template <class Number>
bool Parse(std::string_view text, Number& number) {
  const char* end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, number);
  return parsed.ec == std::errc{} && parsed.ptr == end;
}

/// A field of whole numbers may spell one as "12.0" or "1e3".
void ReadNumber(std::string_view text, bool whole, Value& value) {
  // from_chars takes neither leading spaces nor a plus sign. A blank cell becomes empty here,
  // fails to parse and ends as null.
  text.remove_prefix(std::min(text.find_first_not_of(" +"), text.size()));
  if (whole && Parse(text, value.integer)) {
    value.kind = Value::Kind::Integer;
  } else {
    // from_chars also reads inf and nan, hence the test for finite numbers.
    value.kind = Parse(text, value.real) && std::isfinite(value.real) ? Value::Kind::Real : Value::Kind::Null;
  }
}

}  // namespace

void DbfFile::Close() {
  file_.Close();
  record_count_ = 0;
}

bool DbfFile::Open(const std::filesystem::path& path) {
  if (!file_.Open(path) || file_.Bytes().size() < kFirstDescriptorOffset) return false;
  const auto bytes = BytesOf(file_);
  record_count_ = LittleEndian<uint32_t>(&bytes[kRecordCountOffset]);
  header_size_ = LittleEndian<uint16_t>(&bytes[kHeaderSizeOffset]);
  record_size_ = LittleEndian<uint16_t>(&bytes[kRecordSizeOffset]);
  if (header_size_ < kFirstDescriptorOffset || header_size_ + record_count_ * record_size_ > bytes.size()) return false;

  size_t offset = kDeletionMarkSize;
  // A header with two columns is 32 + 2 * 32 + 1 = 97 bytes: the descriptors at 32 and 64 are
  // taken, and at 96 another would not fit.
  for (size_t at = kFirstDescriptorOffset; at + sizeof(Descriptor) <= header_size_ && bytes[at] != kEndOfDescriptors;
       at += sizeof(Descriptor)) {
    const auto descriptor = LittleEndian<Descriptor>(&bytes[at]);
    Value name;
    ReadText(Unpadded({descriptor.name, sizeof descriptor.name}), name);
    const quorFieldType type = TypeOf(descriptor);
    fields_.push_back({name.WideText(), type, type == quorFieldType::Text ? descriptor.width : 0});
    places_.push_back({offset, descriptor.width});
    offset += descriptor.width;
  }
  // Columns of widths 10 and 5 lie at offsets 1 and 11 and end at 16, so a record size below 16 is
  // refused.
  return offset <= record_size_;
}

void DbfFile::Read(size_t record, size_t field, Value& value) const {
  const std::string_view text = Unpadded({RecordAt(record) + places_[field].offset, places_[field].width});
  switch (fields_[field].type) {
    case quorFieldType::Text: return ReadText(text, value);
    case quorFieldType::Date: return value.SetDate(text);
    default: return ReadNumber(text, fields_[field].type != quorFieldType::Double, value);
  }
}

}  // namespace quor::host::data
