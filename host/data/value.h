#pragma once

#include <span>
#include <string>
#include <string_view>

#include "host/data/data.h"

namespace quor::host::data {

/// One value of a row. It keeps its buffer when it is given another value, so refilling it seldom allocates.
struct Value {
  enum class Kind : BYTE {
    /// The field was not fetched.
    Absent,
    Null,
    Integer,
    Real,
    Date,
    Text,
    Blob,
    /// The record holds the geometry.
    Shape,
  };

  static Value Null();
  static Value Integer(LONGLONG number);
  static Value Real(double number);
  static Value Text(std::wstring_view text);
  static Value Blob(std::span<const BYTE> data);

  void SetInteger(LONGLONG number) {
    kind = Kind::Integer;
    integer = number;
  }
  void SetReal(double number, Kind real_or_date = Kind::Real) {
    kind = real_or_date;
    real = number;
  }
  void SetBytes(std::string_view data, Kind text_or_blob) {
    kind = text_or_blob;
    bytes.assign(data);
  }
  /// Takes "YYYY-MM-DD hh:mm:ss" or "YYYYMMDD"; anything else gives a null.
  void SetDate(std::string_view text);

  bool HasContent() const { return kind > Kind::Null; }
  double Number() const { return kind == Kind::Integer ? static_cast<double>(integer) : real; }
  String WideText() const { return String::FromUtf8(bytes); }
  std::span<const BYTE> Data() const { return {reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()}; }

  Kind kind = Kind::Absent;
  LONGLONG integer = 0;
  double real = 0;
  /// A blob, or a text in UTF-8.
  std::string bytes;
};

/// A date as SQL compares it: "YYYY-MM-DD hh:mm:ss".
std::string DateText(DATE date);

/// Negative, zero or positive. Nulls come first, then numbers, then texts.
int Compare(const Value& a, const Value& b);

/// The value as a field of that type hands it out.
Variant ToVariant(const Value& value, quorFieldType type);

/// Converts `variant` for a field that is not the shape field, or refuses it and leaves `value` alone.
HRESULT FromVariant(const VARIANT& variant, const FieldSpec& field, Value& value);

HRESULT InvalidValue(const FieldSpec& field);

}  // namespace quor::host::data
