/*
 * Builds the general-purpose objects directly through Make, then fills them through their own
 * methods and hands them back as interfaces.
 */
#include "host/system/makers.h"

#include <algorithm>

#include "host/system/arrays.h"
#include "host/system/property_set.h"
#include "host/system/time_values.h"
#include "host/system/uid.h"

namespace quor::host {

ComPtr<IUID> MakeUID(REFCLSID class_id) {
  const auto uid = Make<Uid>();
  uid->SetGuid(&class_id, 0);
  return uid;
}

ComPtr<IStringArray> MakeStringArray(const StringArray& texts) {
  const auto array = Make<TextArray>();
  // The temporary BString lives until the end of the statement, so its text stays valid during
  // Add.
  for (const String& text : texts) array->Add(BString{text});
  return array;
}

StringArray TextsOf(IStringArray* array) {
  StringArray texts;
  // A null array counts as 0, so the loop does not run.
  const LONG count = Get(array, &IStringArray::get_Count);
  for (LONG i = 0; i < count; ++i) texts.push_back(Get(array, &IStringArray::get_Element, i));
  return texts;
}

ComPtr<IPropertySet> MakePropertySet(std::initializer_list<std::pair<String, Variant>> properties) {
  const auto set = Make<PropertySet>();
  for (const auto& [name, value] : properties) set->SetProperty(BString{name}, value);
  return set;
}

ComPtr<ITimeExtent> MakeTimeExtent(DATE start, DATE end) {
  const auto extent = Make<TimeExtent>();
  // Puts the ends in order: 8 and 5 become the extent from 5 to 8.
  extent->SetExtent(std::min(start, end), std::max(start, end));
  return extent;
}

}  // namespace quor::host
