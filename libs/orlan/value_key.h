// The text by which a unique-value renderer knows the values of a row.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "plotra/host/table.h"
#include "qvcore/variant.h"

namespace quor {

/// Stands for a null in a key. It is stored in documents, so it is never translated.
inline constexpr std::wstring_view kNullMarker = L"<Null>";

/// Appends the text of one value. False when it has none.
bool AppendValueText(const VARIANT& value, String& key);

/// Builds the keys of one row after another in the same buffer.
class ValueKeyBuilder {
 public:
  /// The texts of the fields, joined by the delimiter; valid until the next call. Nothing when a value has no text.
  std::optional<std::wstring_view> KeyOf(IRow* row, std::span<const LONG> field_indices, std::wstring_view delimiter);

 private:
  String key_;
  Variant value_;
};

}  // namespace quor
