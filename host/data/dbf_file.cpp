#include "host/data/dbf_file.h"

#include <algorithm>
#include <bit>
#include <charconv>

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
  if (descriptor.decimals > 0 || descriptor.width > kIntegerDigits) return quorFieldType::Double;
  return descriptor.width > kSmallIntegerDigits ? quorFieldType::Integer : quorFieldType::SmallInteger;
}

bool IsUtf8(std::string_view text) {
  int awaited = 0;
  for (const char unit : text) {
    const int leading_ones = std::countl_one(static_cast<BYTE>(unit));
    if ((awaited > 0) != (leading_ones == 1) || leading_ones > 4) return false;
    awaited = awaited > 0 ? awaited - 1 : std::max(leading_ones - 1, 0);
  }
  return awaited == 0;
}

/// A letter of code page 1252, which is Latin-1 but for 32 codes.
wchar_t FromWestern(char unit) {
  constexpr std::wstring_view kOwnLetters = L"€\uFFFD‚ƒ„…†‡ˆ‰Š‹Œ\uFFFDŽ\uFFFD\uFFFD‘’“”•–—˜™š›œ\uFFFDžŸ";
  constexpr size_t kFirstOwnCode = 0x80;
  const size_t code = static_cast<BYTE>(unit);
  return code - kFirstOwnCode < kOwnLetters.size() ? kOwnLetters[code - kFirstOwnCode] : static_cast<wchar_t>(code);
}

/// Few files say truly how their text is coded, but text in a code page is hardly ever valid UTF-8.
void ReadText(std::string_view text, Value& value) {
  text = text.substr(0, text.find('\0'));
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  if (IsUtf8(text)) return value.SetBytes(text, Value::Kind::Text);
  std::wstring wide(text.size(), L' ');
  std::ranges::transform(text, wide.begin(), FromWestern);
  value.SetBytes(ToUtf8(wide), Value::Kind::Text);
}

template <class Number>
bool ReadNumber(std::string_view text, Number& number) {
  text.remove_prefix(std::min(text.find_first_not_of(" +"), text.size()));
  return std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc{};
}

}  // namespace

bool DbfFile::Open(const std::filesystem::path& path) {
  if (!file_.Open(path) || file_.Bytes().size() < kFirstDescriptorOffset) return false;
  const auto bytes = BytesOf(file_);
  record_count_ = LittleEndian<uint32_t>(&bytes[kRecordCountOffset]);
  header_size_ = LittleEndian<uint16_t>(&bytes[kHeaderSizeOffset]);
  record_size_ = LittleEndian<uint16_t>(&bytes[kRecordSizeOffset]);
  if (header_size_ < kFirstDescriptorOffset || header_size_ + record_count_ * record_size_ > bytes.size()) return false;

  size_t offset = kDeletionMarkSize;
  for (size_t at = kFirstDescriptorOffset; at + sizeof(Descriptor) <= header_size_ && bytes[at] != kEndOfDescriptors;
       at += sizeof(Descriptor)) {
    const auto descriptor = LittleEndian<Descriptor>(&bytes[at]);
    Value name;
    ReadText({descriptor.name, sizeof descriptor.name}, name);
    const quorFieldType type = TypeOf(descriptor);
    fields_.push_back({name.WideText(), type, type == quorFieldType::Text ? descriptor.width : 0});
    places_.push_back({offset, descriptor.width});
    offset += descriptor.width;
  }
  return offset <= record_size_;
}

void DbfFile::Read(size_t record, size_t field, Value& value) const {
  const std::string_view text{RecordAt(record) + places_[field].offset, places_[field].width};
  switch (fields_[field].type) {
    case quorFieldType::Text: return ReadText(text, value);
    case quorFieldType::Date: return value.SetDate(text);
    case quorFieldType::Double:
      value.kind = ReadNumber(text, value.real) ? Value::Kind::Real : Value::Kind::Null;
      return;
    default: value.kind = ReadNumber(text, value.integer) ? Value::Kind::Integer : Value::Kind::Null;
  }
}

}  // namespace quor::host::data
