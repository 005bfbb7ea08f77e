/*
 * Keeps a set of field infos, found by field name, in step with the class that the layer shows,
 * and answers questions about fields by index or name. cached_fields_ holds the bound class's
 * fields as of the last CacheFields, and AdaptToNewClass compares them with those of a newly bound
 * class to decide which infos survive. CacheFields must therefore run after that comparison, or
 * the new class would be compared with itself.
 */
#include "corvel/fields.h"

#include <algorithm>

#include "corvel/corvel.h"
#include "orlan/dataset_helpers.h"
#include "orlan/features.h"
#include "orlan/field_defaults.h"
#include "qvcore/clone.h"

namespace quor::plotra::corvel {
namespace {

/// The field's type, without regard to the width of a number.
quorFieldType BroadType(IField* field) {
  // SmallInteger and Integer count as one type, as do Single and Double, but Integer and Double
  // stay apart.
  const quorFieldType type = Get(field, &IField::get_Type);
  if (type == quorFieldType::SmallInteger) return quorFieldType::Integer;
  return type == quorFieldType::Single ? quorFieldType::Double : type;
}

}  // namespace

ComPtr<IFields> Fields::ShownFields() const { return Get(layer_.binding.ShownClass(), &IClass::get_Fields); }

ComPtr<IFieldInfo> Fields::InfoOf(const String& name) const { return Get(infos_, &IFieldInfoSet::Find, BString{name}); }

// The names are gathered in a list of their own, which lets callers remove infos from the set
// while they go through them.
StringArray Fields::InfoNames() const {
  StringArray names;
  for (LONG i = 0, count = Get(infos_, &IFieldInfoSet::get_Count); i < count; ++i) {
    names.push_back(Get(infos_, &IFieldInfoSet::get_FieldName, i));
  }
  return names;
}

void Fields::CacheFields() { cached_fields_ = Get(layer_.binding.Class(), &IClass::get_Fields); }

// Keeping the infos in line with the class.

bool Fields::AddFieldInfo(IField* field, const String& table_names) {
  return AddFieldInfo(field, Get(field, &IField::get_Name), table_names);
}

bool Fields::AddFieldInfo(IField* field, const String& name, const String& table_names) {
  if (!infos_ || InfoOf(name)) return false;
  return PutFieldInfo(field, name, table_names);
}

bool Fields::PutFieldInfo(IField* field, const String& name, const String& table_names) {
  if (!infos_) return false;
  const auto info = Create<IFieldInfo>(CLSID_FieldInfo);
  if (!info) return false;
  SetFieldInfoDefaults(field, info, table_names);
  return SUCCEEDED(infos_->Add(BString{name}, info));
}

StringArray Fields::AddFieldInfos(IFields* fields, const String& table_names) {
  StringArray added;
  for (const auto& field : ListFields(fields)) {
    if (AddFieldInfo(field, table_names)) added.push_back(Get(field, &IField::get_Name));
  }
  return added;
}

void Fields::SetJoinedFieldInfos() {
  if (infos_) infos_->Clear();
  const auto fields = ShownFields();
  if (!fields) return;
  IRelationshipClass* join = layer_.join_relationship;
  const String table_names = join ? GetAllTableNames(join) : DatasetName(layer_.binding.Class());
  // The set has just been emptied, so no field has an info yet.
  for (const auto& field : ListFields(fields)) PutFieldInfo(field, Get(field, &IField::get_Name), table_names);
}

void Fields::CreateFieldInfos() {
  // With no class shown there are no fields to compare with, so the infos stay as they are.
  if (!layer_.binding.ShownClass()) return;
  const auto fields = ShownFields();
  for (const String& name : InfoNames()) {
    if (!FieldNamed(fields, name)) infos_->Remove(BString{name});
  }
  AddFieldInfos(fields);
}

// Compares names only, not order or types. With equal counts, finding each name is enough: infos
// A, B fit the fields B, A, but not A, B, C, where the counts are 2 and 3.
bool Fields::CompareFieldLists(IFields* fields) const {
  const StringArray names = InfoNames();
  return fields && Get(fields, &IFields::get_FieldCount) == std::ssize(names) &&
         std::ranges::all_of(names, [&](const String& name) { return FieldNamed(fields, name) != nullptr; });
}

void Fields::AdaptToNewClass(bool was_bound) {
  // Infos loaded before their class came are kept whole when their names fit the shown fields. The
  // mark is used up by this, so the next class gets the ordinary comparison.
  if (!was_bound && stale_ && CompareFieldLists(ShownFields())) {
    stale_ = false;
    return;
  }
  const auto fields = Get(layer_.binding.Class(), &IClass::get_Fields);
  // Rebinding to a class with equal fields changes nothing, but an empty set goes on so that it
  // gets filled.
  if (was_bound && Get(infos_, &IFieldInfoSet::get_Count) > 0 &&
      Get(As<IClone>(cached_fields_), &IClone::IsEqual, As<IClone>(fields))) {
    return;
  }
  // Matching field by field needs both lists, and a join can show other fields than the bound
  // class has, so these cases start from default infos.
  if (!cached_fields_ || !fields || layer_.joins.DisplayClass()) {
    SetJoinedFieldInfos();
  } else {
    KeepInfosOfMatchingFields(fields);
  }
}

void Fields::KeepInfosOfMatchingFields(IFields* fields) {
  for (const String& name : InfoNames()) {
    const auto old_field = FieldNamed(cached_fields_, name);
    const auto new_field = FieldNamed(fields, name);
    // A field that went from SmallInteger to Integer keeps its info. One that went from
    // SmallInteger to Double loses it here, and AddFieldInfos below then gives it a default one.
    if (!old_field || !new_field || BroadType(old_field) != BroadType(new_field)) infos_->Remove(BString{name});
  }
  AddFieldInfos(fields);
}

// ILayerFields

Fields::Fields(Corvel& layer) : LayerFacet(layer), infos_(std::move(layer.furnishings.field_infos)) {}

HRESULT Fields::get_FieldCount(LONG* count) {
  RETURN_IF_FAILED(Answer(count, 0));
  return layer_.binding.Class() ? PassOn(ShownFields(), &IFields::get_FieldCount, count) : S_OK;
}

HRESULT Fields::get_Field(LONG index, IField** field) {
  RETURN_IF_NULL(field);
  *field = nullptr;
  return layer_.binding.Class() ? PassOn(ShownFields(), &IFields::get_Field, index, field) : S_OK;
}

// The index counts the shown class's fields, not the display order of the infos. If the class has
// A, B and the infos stand as B, A, index 0 leads to field A and then to the info named A.
HRESULT Fields::get_FieldInfo(LONG index, IFieldInfo** info) try {
  RETURN_IF_NULL(info);
  *info = nullptr;
  if (!layer_.binding.Class()) return S_OK;
  ComPtr<IField> field;
  RETURN_IF_FAILED(get_Field(index, field.Put()));
  if (!field) return E_FAIL;
  const auto found = InfoOf(Get(field, &IField::get_Name));
  return found ? Answer(info, found) : E_INVALIDARG;
}
CATCH_RETURN()

// An unbound layer answers 0, not -1.
HRESULT Fields::FindField(BSTR name, LONG* index) {
  RETURN_IF_FAILED(Answer(index, 0));
  return layer_.binding.Class() ? PassOn(ShownFields(), &IFields::FindField, name, index) : S_OK;
}

// IOrderedLayerFields, ILayerFieldsAdmin

HRESULT Fields::get_FieldInfos(IFieldInfoSet** infos) {
  RETURN_IF_FAILED(Answer(infos, infos_));
  return infos_ ? S_OK : S_FALSE;
}

HRESULT Fields::SetFieldOrder(IFieldInfoSet* ordered) try {
  if (!ordered) return E_INVALIDARG;
  const LONG count = Get(ordered, &IFieldInfoSet::get_Count);
  // Equal counts, together with each present name being found in `ordered` below, mean that
  // reordering neither loses nor adds a name.
  if (count != Get(infos_, &IFieldInfoSet::get_Count)) return E_FAIL;
  for (const String& name : InfoNames()) {
    if (!Get(ordered, &IFieldInfoSet::Find, BString{name})) return E_INVALIDARG;
  }

  // Filled apart from infos_ and stored only when complete, so a failed Add leaves the old order
  // in force.
  ComPtr<IFieldInfoSet> infos;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_FieldInfoSet, infos));
  for (LONG i = 0; i < count; ++i) {
    // The name is asked before the info.
    const String name = Get(ordered, &IFieldInfoSet::get_FieldName, i);
    const auto info = Get(ordered, &IFieldInfoSet::get_FieldInfo, i);
    RETURN_IF_FAILED(infos->Add(BString{name}, info));
  }
  return Store(infos_, infos);
}
CATCH_RETURN()

HRESULT Fields::get_FieldInfoIsDefault(LONG index, VARIANT_BOOL* is_default) try {
  RETURN_IF_FAILED(Answer(is_default, false));
  ComPtr<IFieldInfo> info;
  ComPtr<IField> field;
  RETURN_IF_FAILED(get_FieldInfo(index, info.Put()));
  RETURN_IF_FAILED(get_Field(index, field.Put()));
  return info && field ? Answer(is_default, IsDefaultField(info, field)) : E_FAIL;
}
CATCH_RETURN()

// IObjectClassSchemaEvents

HRESULT Fields::OnFieldAdded(BSTR name) try {
  const auto fields = ShownFields();
  if (!fields) return E_FAIL;
  LONG index = kNoField;
  RETURN_IF_FAILED(fields->FindField(name, &index));
  auto field = Get(fields, &IFields::get_Field, index);
  String added = String{name};
  // A join lists fields under qualified names, so the plain name may not be found among the shown
  // fields. The field is then copied from the bound class, and `added` takes the qualified name.
  if (!field && layer_.joins.DisplayClass()) field = QualifiedCopyOf(name, added);
  if (!field) return E_FAIL;
  AddFieldInfo(field, added, {});
  // Comes last so that the next class is compared with a list that has the new field.
  CacheFields();
  return S_OK;
}
CATCH_RETURN()

// A field of the bound class, under the name that it has in a join. The name is qualified only for a field that is
// there to be copied.
ComPtr<IField> Fields::QualifiedCopyOf(const String& name, String& qualified) const {
  // The name is put on a copy, so that the class's own field keeps its plain name.
  const auto copy = CloneOf(FieldNamed(Get(layer_.binding.Class(), &IClass::get_Fields), name));
  if (!copy) return nullptr;
  qualified = CInternalLayerBase::QualifyField(layer_.binding.Class(), name);
  return SUCCEEDED(PassOn(copy, &IFieldEdit::put_Name, BString{qualified})) ? copy : nullptr;
}

HRESULT Fields::OnFieldDeleted(BSTR name) try {
  if (infos_) infos_->Remove(name);
  CacheFields();
  return S_OK;
}
CATCH_RETURN()

}  // namespace quor::plotra::corvel
