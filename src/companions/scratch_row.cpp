#include "companions/scratch_row.h"

#include "orlan/coded_values.h"
#include "plotra/corvel.h"
#include "resources/strings.h"

namespace quor::plotra {

ScratchRow::ScratchRow(ILayer* layer)
    : table_(As<ITable>(Get(As<ICorvel>(layer), &ICorvel::get_FeatureClass))),
      row_(Get(table_, &ITable::CreateRowObject)),
      subtypes_(As<ISubtypeInfo>(table_)) {
  if (!Get(subtypes_, &ISubtypeInfo::get_HasSubtype)) subtypes_.Reset();
}

bool ScratchRow::IsSubtypeField(LONG index) const {
  return subtypes_ && index == Get(subtypes_, &ISubtypeInfo::get_SubtypeFieldIndex);
}

// A class with subtypes gives each field the domain of the row's subtype, which is none where that has none.
ComPtr<IDomain> ScratchRow::DomainOf(IField* field) const {
  if (!subtypes_) return Get(field, &IField::get_Domain);
  const auto subtype = As<IRowSubtype>(row_);
  if (!subtype) return nullptr;
  const LONG code = Get(subtype, &IRowSubtype::get_SubtypeCode);
  return Get(subtypes_, &ISubtypeInfo::get_SubtypeDomain, code, BString{Get(field, &IField::get_Name)});
}

ComPtr<IDomain> ScratchRow::SubtypeDomainOf(const String& field_name) const {
  const auto subtype = As<IRowSubtype>(row_);
  if (!subtypes_ || !subtype) return nullptr;
  return Get(subtypes_, &ISubtypeInfo::get_SubtypeDomain, Get(subtype, &IRowSubtype::get_SubtypeCode),
             BString{field_name});
}

bool ScratchRow::Put(LONG index, const VARIANT& value, bool take_subtype_defaults) {
  if (IsSubtypeField(index)) return PutSubtype(value, take_subtype_defaults);
  const auto field = Get(Get(table_, &IClass::get_Fields), &IFields::get_Field, index);
  if (!field) return false;
  if (value.vt == VT_UNKNOWN) return SUCCEEDED(row_->put_Value(index, value));
  const auto text = value.vt == VT_NULL ? Text(StringId::NullValue) : ToText(value);
  return text && SUCCEEDED(row_->put_Value(index, Interpret(field, *text)));
}

bool ScratchRow::PutSubtype(const VARIANT& value, bool take_defaults) {
  const auto code = value.vt == VT_BSTR ? SubtypeCodeOf(value.bstrVal) : ToLong(value);
  const auto subtype = As<IRowSubtype>(row_);
  if (!code || !subtype || FAILED(subtype->put_SubtypeCode(*code))) return false;
  if (take_defaults) subtype->InitDefaultValues();
  return true;
}

/// A subtype's name counts before another's number: the names are walked first, and the codes only then.
LONG ScratchRow::SubtypeCodeOf(const String& text) const {
  const auto codes = Get(subtypes_, &ISubtypeInfo::get_Subtypes);
  if (!codes) return kNoSubtypeCode;
  LONG code = 0;
  for (BString name; codes->Next(&code, name.Put()) == S_OK;) {
    if (name.View() == text) return code;
  }
  const LONGLONG number = ParseInteger(text).value_or(0);
  if (number == 0 && text != L"0") return kNoSubtypeCode;
  codes->Reset();
  for (BString name; codes->Next(&code, name.Put()) == S_OK;) {
    if (code == number) return code;
  }
  return kNoSubtypeCode;
}

Variant ScratchRow::Interpret(IField* field, String text) const {
  const bool nullable = Get(field, &IField::get_IsNullable);
  if (nullable && EqualsNoCase(text, Text(StringId::NullValue))) return Variant::Null();

  const auto codes = As<ICodedValueDomain>(DomainOf(field));
  for (LONG i = 0, count = Get(codes, &ICodedValueDomain::get_CodeCount); i < count; ++i) {
    const String name = Get(codes, &ICodedValueDomain::get_CodeName, i);
    if (name == text) return Get(codes, &ICodedValueDomain::get_CodeValue, i);
  }

  const bool holds_text = Get(field, &IField::get_Type) == quorFieldType::Text;
  if (text.empty() && (nullable || !holds_text)) return Variant::Null();
  if (holds_text && !text.empty()) {
    if (const LONG length = Get(field, &IField::get_Length); length > 0) text = text.substr(0, length);
  }
  return Variant{text.View()};
}

}  // namespace quor::plotra
