/*
 * Converts between the VARIANTs of COM callers and the values that rows hold, and puts values in
 * order. On the way in, FromVariant coerces a variant to the type of the field and stores the
 * result only once the whole conversion has succeeded. On the way out, ToVariant goes by the kind
 * that the value holds, and the field type merely picks the width of a number. A date rests in
 * `real` as a DATE; SetDate and DateText translate between that and text.
 */
#include "host/data/value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "qvcore/error_info.h"

namespace quor::host::data {
namespace {

Variant TextVariant(const Value& value) {
  // UTF-8 spells everything beyond ASCII with bytes from 0x80 up, which are negative as signed
  // char. Without such bytes, each one can be widened straight into a UTF-16 unit.
  const auto is_ascii = [](char unit) { return static_cast<signed char>(unit) >= 0; };
  if (!std::ranges::all_of(value.bytes, is_ascii)) return Variant{value.WideText().View()};
  Variant variant;
  // A null source gives a string with its terminator in place but its characters unset; the copy
  // below fills them.
  variant.bstrVal = SysAllocStringLen(nullptr, static_cast<UINT>(value.bytes.size()));
  if (!variant.bstrVal) throw std::bad_alloc{};
  variant.vt = VT_BSTR;
  std::ranges::copy(value.bytes, variant.bstrVal);
  return variant;
}

// The number decides the width as well as the field: in a SmallInteger field 40000 goes out as a
// LONG, and 3000000000 goes out as a LONGLONG from a field of any type.
Variant IntegerVariant(LONGLONG number, quorFieldType type) {
  if (type == quorFieldType::SmallInteger && std::in_range<SHORT>(number)) return Variant{static_cast<SHORT>(number)};
  return std::in_range<LONG>(number) ? Variant{static_cast<LONG>(number)} : Variant{number};
}

Variant RealVariant(double number, quorFieldType type) {
  Variant variant{number};
  if (type == quorFieldType::Single) {
    variant.vt = VT_R4;
    variant.fltVal = static_cast<float>(number);
  }
  return variant;
}

/// The double that a clause means when it spells out `number`: 0.1 rather than 0.100000001490116.
double AsSpelled(float number) {
  std::array<char, 32> text;
  double spelled = number;
  // to_chars writes the fewest digits that still identify the float, and reading those as a double
  // gives the number as a person would write it.
  std::from_chars(text.begin(), std::to_chars(text.begin(), text.end(), number).ptr, spelled);
  return spelled;
}

VARTYPE VariantTypeOf(quorFieldType type) {
  switch (type) {
    case quorFieldType::SmallInteger: return VT_I2;
    case quorFieldType::Integer: return VT_I4;
    case quorFieldType::ObjectId: return VT_I8;
    case quorFieldType::Single: return VT_R4;
    case quorFieldType::Double: return VT_R8;
    case quorFieldType::Date: return VT_DATE;
    default: return VT_BSTR;
  }
}

std::optional<Value> ConvertText(const String& text, const FieldSpec& field) {
  if (field.type == quorFieldType::Guid || field.type == quorFieldType::GlobalId) {
    GUID guid;
    // Parsing and writing the GUID again gives equal GUIDs one spelling, so that they also compare
    // equal as text.
    if (text.empty() || FAILED(IIDFromString(text.c_str(), &guid))) return std::nullopt;
    return Value::Text(GuidToText(guid));
  }
  // The limit counts the units of the wide text, not the UTF-8 bytes that are stored. A length of
  // 0 sets no limit.
  if (field.length > 0 && std::cmp_greater(text.size(), field.length)) return std::nullopt;
  return Value::Text(text);
}

// An empty optional means that the field refuses the variant. That differs from a null value,
// which a nullable field accepts.
std::optional<Value> Convert(const VARIANT& variant, const FieldSpec& field) {
  if (IsNullOrEmpty(variant)) return field.nullable ? std::optional{Value::Null()} : std::nullopt;
  if (field.type == quorFieldType::Blob || field.type == quorFieldType::Raster) {
    // Bytes are not coerced: an array passed by reference or with another element type is refused.
    if (variant.vt != (VT_ARRAY | VT_UI1)) return std::nullopt;
    return Value::Blob(SafeArray{variant}.Elements<BYTE>(VT_UI1));
  }
  Variant typed;
  // This fails on overflow, so 70000 is refused for a SmallInteger rather than cut short.
  if (FAILED(VariantChangeType(&typed, &variant, 0, VariantTypeOf(field.type)))) return std::nullopt;
  switch (typed.vt) {
    case VT_I2: return Value::Integer(typed.iVal);
    case VT_I4: return Value::Integer(typed.lVal);
    case VT_I8: return Value::Integer(typed.llVal);
    case VT_R4: return Value::Real(AsSpelled(typed.fltVal));
    case VT_R8: return Value::Real(typed.dblVal);
    case VT_DATE: {
      Value date;
      // The detour through text brings the date to whole seconds, as if it had been read from a
      // text. A date that cannot be converted gives an empty text, which SetDate turns into a
      // null, and so it is refused.
      date.SetDate(DateText(typed.date));
      return date.HasContent() ? std::optional{date} : std::nullopt;
    }
    default: return ConvertText(typed.bstrVal, field);
  }
}

}  // namespace

Value Value::Null() {
  Value value;
  value.kind = Kind::Null;
  return value;
}

Value Value::Integer(LONGLONG number) {
  Value value;
  value.SetInteger(number);
  return value;
}

Value Value::Real(double number) {
  Value value;
  value.SetReal(number);
  return value;
}

Value Value::Text(std::wstring_view text) {
  Value value;
  value.SetBytes(ToUtf8(text), Kind::Text);
  return value;
}

Value Value::Blob(std::span<const BYTE> data) {
  Value value;
  value.SetBytes({reinterpret_cast<const char*>(data.data()), data.size()}, Kind::Blob);
  return value;
}

void Value::SetDate(std::string_view text) {
  // Drops one separator if there is one, then takes up to `digits` characters. "2024-03-05" and
  // "20240305" both give 2024, 3 and 5; parts that are missing stay 0, which makes the time
  // midnight.
  const auto take = [&text](size_t digits) {
    if (text.find_first_of("-: ") == 0) text.remove_prefix(1);
    const std::string_view part = text.substr(0, digits);
    WORD number = 0;
    std::from_chars(part.data(), part.data() + part.size(), number);
    text.remove_prefix(part.size());
    return number;
  };
  SYSTEMTIME time{};
  time.wYear = take(4);
  for (WORD* part : {&time.wMonth, &time.wDay, &time.wHour, &time.wMinute, &time.wSecond}) *part = take(2);
  // The conversion takes day 0 for the last day of the month before, so zeros, which unreadable
  // text also leaves, have to be caught first.
  const bool valid = time.wMonth != 0 && time.wDay != 0 && SystemTimeToVariantTime(&time, &real);
  kind = valid ? Kind::Date : Kind::Null;
}

std::string DateText(DATE date) {
  SYSTEMTIME time{};
  if (!VariantTimeToSystemTime(date, &time)) return {};
  std::array<char, 40> text;
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02d %02d:%02d:%02d", time.wYear, time.wMonth, time.wDay,
                time.wHour, time.wMinute, time.wSecond);
  return text.data();
}

int Compare(const Value& a, const Value& b) {
  const auto order = [](const auto& first, const auto& second) { return (first > second) - (first < second); };
  // Relies on the order of the enumerators in Kind: absent and null rank 0, numbers and dates 1,
  // texts and blobs 2.
  const auto rank = [](const Value& value) { return value.HasContent() + (value.kind >= Value::Kind::Text); };
  if (rank(a) != rank(b) || !a.HasContent()) return rank(a) - rank(b);
  if (a.kind >= Value::Kind::Text) return a.bytes.compare(b.bytes);
  // Two integers are not compared as doubles, which cannot tell neighbours apart beyond 2^53:
  // 9007199254740993 would equal 9007199254740992.
  const bool whole = a.kind == Value::Kind::Integer && b.kind == Value::Kind::Integer;
  return whole ? order(a.integer, b.integer) : order(a.Number(), b.Number());
}

Variant ToVariant(const Value& value, quorFieldType type) {
  switch (value.kind) {
    case Value::Kind::Null: return Variant::Null();
    case Value::Kind::Integer: return IntegerVariant(value.integer, type);
    case Value::Kind::Real: return RealVariant(value.real, type);
    case Value::Kind::Date: return Variant::Date(value.real);
    case Value::Kind::Text: return TextVariant(value);
    case Value::Kind::Blob: {
      Variant array;
      SafeArray{VT_UI1, value.bytes.data(), value.bytes.size()}.CopyToVariant(&array);
      return array;
    }
    // An absent value or a shape gives an empty variant, which callers can tell from the null
    // above.
    default: return {};
  }
}

HRESULT FromVariant(const VARIANT& variant, const FieldSpec& field, Value& value) {
  auto converted = Convert(variant, field);
  if (!converted) return InvalidValue(field);
  value = std::move(*converted);
  return S_OK;
}

HRESULT InvalidValue(const FieldSpec& field) {
  return FailWith(kDataErrorInvalidValue, String::Format(L"The field %s cannot take that value.", field.name));
}

}  // namespace quor::host::data
