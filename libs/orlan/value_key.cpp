#include "orlan/value_key.h"

#include <cstdint>
#include <iterator>
#include <limits>

namespace quor {
namespace {

// The digits go straight into wide characters, and into the key in one piece.
bool AppendInteger(LONG value, String& key) {
  constexpr uint32_t kBase = 10;
  wchar_t digits[std::numeric_limits<LONG>::digits10 + 2];
  wchar_t* const end = std::end(digits);
  wchar_t* first = end;
  uint32_t magnitude = value < 0 ? 0U - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  do {
    *--first = static_cast<wchar_t>(L'0' + magnitude % kBase);
    magnitude /= kBase;
  } while (magnitude != 0);
  if (value < 0) *--first = L'-';
  key.append(first, static_cast<size_t>(end - first));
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
