/*
 * Finds fields, adds them to query filters and turns a field's value into an alpha. Field lookups
 * end in GetFieldIndex, which makes kNoField the one sign of a missing field.
 */
#include "orlan/features.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "orlan/dataset_helpers.h"

namespace quor {

StringArray TextsOf(IStringArray* texts) {
  StringArray result;
  const LONG count = Get(texts, &IStringArray::get_Count);
  for (LONG index = 0; index < count; ++index) result.push_back(Get(texts, &IStringArray::get_Element, index));
  return result;
}

bool GetFieldIndex(IClass* table, const String& name, LONG& index) {
  // Any negative index becomes kNoField, so one comparison is enough.
  index = std::max(FindFieldIn(table, name), kNoField);
  return index != kNoField;
}

bool GetFieldIndices(IClass* table, std::span<const String> names, std::span<LONG> indices) {
  // Indices gather here first, so a name missing halfway leaves the caller's span untouched. That
  // span must have room for every name.
  std::vector<LONG> found;
  for (const String& name : names) {
    if (!GetFieldIndex(table, name, found.emplace_back())) return false;
  }
  std::ranges::copy(found, indices.begin());
  return true;
}

HRESULT RequireField(IClass* table, IQueryFilter* filter, const String& name, LONG& index) {
  if (!GetFieldIndex(table, name, index)) return E_FAIL;
  if (filter) filter->AddField(BString{name});
  return S_OK;
}

void AddObjectIDField(IClass* table, IQueryFilter* filter) {
  if (!filter) return;
  if (const String name = Get(table, &IClass::get_OIDFieldName); !name.empty()) filter->AddField(BString{name});
}

short GetFeatureTransparency(IRow* feature, LONG field_index) {
  constexpr double kInvisiblePercent = 100;
  if (field_index == kNoField) return kOpaque;
  const auto percent = ToDouble(Get(feature, &IRow::get_Value, field_index));
  // NaN would pass through clamp, and converting it to int is undefined.
  if (!percent || std::isnan(*percent)) return kOpaque;
  // 40 percent hides 102 of 255 and leaves 153. 50 percent gives 127.5, cut to 127, and leaves
  // 128. Values above 100 count as 100, negative ones as 0.
  const int hidden = static_cast<int>(std::clamp(*percent, 0.0, kInvisiblePercent) * kOpaque / kInvisiblePercent);
  return static_cast<short>(kOpaque - hidden);
}

}  // namespace quor
