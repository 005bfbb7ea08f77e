#include "orlan/field_defaults.h"

#include <algorithm>

#include "orlan/dataset_helpers.h"

namespace quor {
namespace {

/// How well a field names a row; better ones come later.
enum class Aptness { None, ObjectId, Value, Text, Name };

Aptness AptnessOf(IField* field) {
  switch (Get(field, &IField::get_Type)) {
    case quorFieldType::Geometry:
    case quorFieldType::Blob:
    case quorFieldType::Raster: return Aptness::None;
    case quorFieldType::ObjectId: return Aptness::ObjectId;
    case quorFieldType::Text:
      return ToLower(ColumnPart(Get(field, &IField::get_Name))).find(L"name") != String::npos ? Aptness::Name
                                                                                              : Aptness::Text;
    default: return Aptness::Value;
  }
}

String AliasOf(IField* field) {
  const String alias = Get(field, &IField::get_AliasName);
  return alias.empty() ? Get(field, &IField::get_Name) : alias;
}

}  // namespace

std::vector<ComPtr<IField>> ListFields(IFields* fields) {
  std::vector<ComPtr<IField>> list;
  for (LONG i = 0, count = Get(fields, &IFields::get_FieldCount); i < count; ++i) {
    if (auto field = Get(fields, &IFields::get_Field, i)) list.push_back(std::move(field));
  }
  return list;
}

void SetFieldInfoDefaults(IField* field, IFieldInfo* info, const String& table_names) {
  String alias = AliasOf(field);
  const auto qualifies_alias = [&](const String& table) { return StartsWithNoCase(alias, table + L"."); };
  if (alias == Get(field, &IField::get_Name) && std::ranges::any_of(Split(table_names, L","), qualifies_alias)) {
    alias = ColumnPart(alias);
  }
  info->put_Visible(VARIANT_TRUE);
  info->put_Alias(BString{alias});
  info->putref_NumberFormat(nullptr);
}

bool IsDefaultField(IFieldInfo* info, IField* field) {
  const String alias = Get(info, &IFieldInfo::get_Alias);
  const String own_alias = AliasOf(field);
  const bool default_alias =
      alias == own_alias || (own_alias == Get(field, &IField::get_Name) && alias == ColumnPart(own_alias));
  return default_alias && Get(info, &IFieldInfo::get_Visible) && !Get(info, &IFieldInfo::get_NumberFormat);
}

String ExpressionHelper::GetDefaultDisplayField(IClass* table) {
  const auto fields = ListFields(Get(table, &IClass::get_Fields));
  const auto best = std::ranges::max_element(fields, {}, AptnessOf);
  return best != fields.end() && AptnessOf(*best) != Aptness::None ? Get(*best, &IField::get_Name) : String{};
}

HRESULT ExpressionHelper::ValidateDisplayField(IClass* table, const String& name) {
  const auto field = FieldNamed(Get(table, &IClass::get_Fields), name);
  return field && AptnessOf(field) != Aptness::None ? S_OK : E_INVALIDARG;
}

}  // namespace quor
