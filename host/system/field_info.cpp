/*
 * Formats field values with the number format where a double can carry them exactly, and as plain
 * text otherwise.
 */
#include "host/system/field_info.h"

#include <limits>

#include "host/system/stream_versions.h"

namespace quor::host {
namespace {

/// Whether `value` is a number that a double holds exactly.
bool IsExactNumber(const VARIANT& value) {
  // A double has 53 binary digits, so this is 2^53 = 9007199254740992. One more would round back
  // to it, which is why such a VT_I8 skips the number format.
  constexpr LONGLONG kLargestExact = LONGLONG{1} << std::numeric_limits<double>::digits;
  if (value.vt == VT_I8) return value.llVal >= -kLargestExact && value.llVal <= kLargestExact;
  return value.vt == VT_I2 || value.vt == VT_I4 || value.vt == VT_R4 || value.vt == VT_R8;
}

}  // namespace

HRESULT FieldInfo::FormatValue(VARIANT value, BSTR* text) try {
  // The check comes first because ValueToString takes a double.
  if (format_ && IsExactNumber(value)) return format_->ValueToString(ToDouble(value).value(), text);
  return Answer(text, ToText(value).value_or(String{}));
}
CATCH_RETURN()

HRESULT FieldInfo::Save(IStream* stream, BOOL clear_dirty) {
  return StreamWriter{stream, kOnlyStreamVersion, clear_dirty}.Bool(visible_).Text(alias_).Object(format_).Result();
}

HRESULT FieldInfo::Load(IStream* stream) {
  return StreamReader{stream, kOnlyStreamVersion}.Bool(visible_).Text(alias_).Object(format_).Result();
}

}  // namespace quor::host
