#include "orlan/subtype_helper.h"

#include "orlan/coded_values.h"
#include "orlan/dataset_helpers.h"
#include "qvcore/property.h"

namespace quor::Legacy10x {

SubtypeHelper::SubtypeHelper(ITable* table)
    : table_(table),
      subtypes_(As<ISubtypeInfo>(table)),
      subtype_field_(Get(subtypes_, &ISubtypeInfo::get_SubtypeFieldName)) {}

bool SubtypeHelper::IsSubtypeField(std::wstring_view field_name) const {
  return !subtype_field_.empty() && EqualsNoCase(field_name, subtype_field_);
}

bool SubtypeHelper::HasSubtypeOrDomain(std::wstring_view field_name) const {
  if (IsSubtypeField(field_name) || Get(FieldNamed(field_name), &IField::get_Domain)) return true;
  const auto codes = Get(subtypes_, &ISubtypeInfo::get_Subtypes);
  LONG code = 0;
  for (BString name; codes && codes->Next(&code, name.Put()) == S_OK;) {
    if (Get(subtypes_, &ISubtypeInfo::get_SubtypeDomain, code, BString{field_name})) return true;
  }
  return false;
}

String SubtypeHelper::GetSubtypeValue(IRow* row, std::wstring_view field_name, LONG index) const {
  const Variant value = Get(row, &IRow::get_Value, index);
  if (IsNullOrEmpty(value)) return {};
  if (!IsSubtypeField(field_name)) return GetCodedValueName(table_, row, FieldNamed(field_name), value).value_or(L"");
  BString name;
  const auto code = ToLong(value);
  if (code && SUCCEEDED(subtypes_->get_SubtypeName(*code, name.Put()))) return name;
  return ToText(value).value_or(L"");
}

ComPtr<IField> SubtypeHelper::FieldNamed(std::wstring_view field_name) const {
  return quor::FieldNamed(Get(table_, &IClass::get_Fields), field_name);
}

}  // namespace quor::Legacy10x
