#include "orlan/value_key.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace quor {
namespace {

bool AppendInteger(LONG value, String& key) {
  char digits[std::numeric_limits<LONG>::digits10 + 2];
  const char* const end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  for (const char* digit = digits; digit != end; ++digit) key.push_back(static_cast<wchar_t>(*digit));
  return true;
}

}  // namespace

// Drawing comes here for every feature, so the common types, which no locale changes, are spared a conversion.
bool AppendValueText(const VARIANT& value, String& key) {
  switch (value.vt) {
    case VT_NULL: key += kNullMarker; return true;
    case VT_BSTR:
      if (value.bstrVal) key += value.bstrVal;
      return true;
    case VT_I2: return AppendInteger(value.iVal, key);
    case VT_I4: return AppendInteger(value.lVal, key);
    default:
      const auto text = ToText(value);
      if (text) key += *text;
      return text.has_value();
  }
}

std::optional<std::wstring_view> ValueKeyBuilder::KeyOf(IRow* row, std::span<const LONG> field_indices,
                                                        std::wstring_view delimiter) {
  key_.clear();
  bool usable = true;
  for (const LONG& index : field_indices) {
    if (&index != field_indices.data()) key_ += delimiter;
    usable &= SUCCEEDED(row->get_Value(index, value_.Put())) && AppendValueText(value_, key_);
  }
  value_.Clear();
  return usable ? std::optional{key_.View()} : std::nullopt;
}

}  // namespace quor
