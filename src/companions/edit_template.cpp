/*
 * Keeps default values for the fields of a layer and writes them into new rows. Defaults are
 * stored under keys formed from the layer's field names, and the form of those keys can change
 * with the layer, so methods call Rekey before they look up or change a default by name. New
 * values pass through a scratch row, which converts them and supplies the subtype and its domains.
 * Bind must come before any of this, as it sets the layer and the helpers that recognize system
 * fields.
 */
#include "companions/edit_template.h"

#include <utility>
#include <vector>

#include "orlan/layer_fields.h"

namespace quor::plotra {
namespace {

constexpr SHORT kStreamVersions[] = {kNotAtThisVersion, kNotAtThisVersion, kNotAtThisVersion, kNotAtThisVersion, 2};

}  // namespace

CEditTemplate::CEditTemplate(String name, ILayer* layer) : name_(std::move(name)) {
  Bind(layer);
  const ScratchRow scratch{layer};
  // Without a scratch row the template has its name and layer but no defaults.
  if (!scratch.Row()) return;
  PutClassDefaults(scratch.Row(), scratch.Subtypes());
  TakeValues(scratch, false);
}

HRESULT CEditTemplate::putref_Layer(ILayer* layer) try {
  Bind(layer);
  if (!layer) return S_OK;
  Rekey();
  const CFields fields{layer};
  // Keys are gathered first and removed afterwards, because removal changes the list that this
  // loop walks.
  StringArray unfit;
  for (const auto& entry : defaults_.Entries()) {
    const LONG index = fields.FindField(entry.key);
    if (!AcceptsDefault(fields.Field(index), index)) unfit.emplace_back(entry.key);
  }
  for (const String& key : unfit) {
    // An empty value tells SetDefaultValue to remove the default.
    Variant none;
    SetDefaultValue(BString{key}, &none, VARIANT_FALSE);
  }
  return S_OK;
}
CATCH_RETURN()

HRESULT CEditTemplate::ClearDefaultValues() {
  defaults_.RemoveAll();
  keys_qualified_.reset();
  return S_OK;
}

HRESULT CEditTemplate::get_DefaultValue(BSTR field_name, VARIANT* value) try {
  RETURN_IF_NULL(value);
  // Cleared before the lookup, so S_FALSE comes with an empty value. The caller must pass an
  // initialized VARIANT.
  VariantClear(value);
  const auto found = LookUp(field_name);
  return found ? Answer(value, *found->value) : S_FALSE;
}
CATCH_RETURN()

HRESULT CEditTemplate::SetDefaultValue(BSTR field_name, VARIANT* value, VARIANT_BOOL take_subtype_defaults) try {
  RETURN_IF_NULL(value);
  Rekey();
  const String key = KeyOf(field_name);
  // Comes before the checks on the field, so that a default can be removed even when its field no
  // longer accepts one.
  if (value->vt == VT_EMPTY) {
    defaults_.Remove(key);
    return S_OK;
  }

  const CFields fields{layer_};
  const LONG index = fields.FindField(key);
  if (!AcceptsDefault(fields.Field(index), index)) return E_FAIL;
  ScratchRow scratch{layer_};
  if (!scratch.Row()) return E_FAIL;
  // The row takes the template's subtype before the value goes in, since the domains depend on it.
  PutOwnSubtype(scratch);
  if (!scratch.Put(index, *value, take_subtype_defaults)) return E_FAIL;

  Variant converted;
  // The default is what the row gives back, not what the caller passed, so it has the form in
  // which the field holds it.
  const HRESULT read = scratch.Row()->get_Value(index, converted.Put());
  // A new subtype brings defaults for other fields, so the whole row is taken over. TakeValues
  // reads the row again, which is why a failed `read` does not matter here.
  if (take_subtype_defaults && scratch.IsSubtypeField(index)) {
    TakeValues(scratch, true);  // the subtype field among the others
    return S_OK;
  }
  RETURN_IF_FAILED(read);
  defaults_.Insert(key, std::move(converted));
  return S_OK;
}
CATCH_RETURN()

HRESULT CEditTemplate::ApplyDefaultValues(IRow* row) try {
  RETURN_IF_NULL(row);
  Rekey();
  const CFields fields{layer_};
  const auto subtypes = As<ISubtypeInfo>(Get(row, &IRow::get_Table));
  // Class defaults go in first, so that the template's own values below replace them.
  PutClassDefaults(row, Get(subtypes, &ISubtypeInfo::get_HasSubtype) ? subtypes.Get() : nullptr, &fields);
  for (const auto& entry : defaults_.Entries()) {
    // The first refusal ends the call: the row keeps what was put so far, and the use is not
    // counted.
    RETURN_IF_FAILED(row->put_Value(fields.FindField(entry.key), *entry.value));
  }
  ++apply_count_;
  return S_OK;
}
CATCH_RETURN()

HRESULT CEditTemplate::GetDefaultValues(SAFEARRAY** field_keys, SAFEARRAY** values) try {
  RETURN_IF_NULL(field_keys, values);
  *field_keys = *values = nullptr;
  if (defaults_.Count() == 0) return S_OK;
  StringArray keys;
  // Shallow copies whose contents still belong to defaults_. Plain VARIANTs have no destructor, so
  // nothing is freed twice.
  std::vector<VARIANT> borrowed;
  for (const auto& entry : defaults_.Entries()) {
    keys.emplace_back(entry.key);
    borrowed.push_back(*entry.value);
  }
  // Both arrays are complete before either is handed over, so an exception on the way leaves the
  // caller with two nulls. Key and value share the same index.
  Variant key_array = MakeVariantArray(keys);
  Variant value_array;
  SafeArray{VT_VARIANT, borrowed.data(), borrowed.size()}.CopyToVariant(value_array.Put());
  *field_keys = key_array.Detach().parray;
  *values = value_array.Detach().parray;
  return S_OK;
}
CATCH_RETURN()

HRESULT CEditTemplate::Save(IStream* stream, BOOL clear_dirty) try {
  RETURN_IF_NULL(stream);
  StreamWriter out{stream, kStreamVersions, clear_dirty};
  if (!out.Ok()) return E_FAIL;
  RETURN_IF_FAILED(out.Text(name_).Text(description_).Result());
  // The count goes before the pairs, at the point where Load begins its list.
  if (!out.Guid(id_).Long(defaults_.Count()).Ok()) return E_FAIL;
  for (const auto& entry : defaults_.Entries()) out.Text(entry.key).Value(*entry.value);
  return out.Text(type_name_).Result();
}
CATCH_RETURN()

HRESULT CEditTemplate::Load(IStream* stream) try {
  StreamReader in{stream, kStreamVersions};
  RETURN_IF_FAILED(in.Text(name_).Text(description_).Guid(id_).Result());
  // The old defaults stay until the name, description and id have been read.
  defaults_.RemoveAll();
  in.List([&] {
    String key;
    Variant value;
    if (in.Text(key).Value(value).Ok()) defaults_.Insert(key, std::move(value));
  });
  // A version 1 stream has no type name, and reading one would take bytes that belong to whatever
  // follows.
  if (in.Version() >= 2) in.Text(type_name_);
  return in.Result();
}
CATCH_RETURN()

void CEditTemplate::Bind(ILayer* layer) {
  layer_ = layer;
  annotation_attributes_.Init(As<IAnnotationLayer>(layer));
  dimension_attributes_.Init(As<IDimensionLayer>(layer));
  fabric_attributes_.Init(layer);
  // Whether the stored keys suit the new layer is unknown, so the next Rekey forms them anew.
  keys_qualified_.reset();
}

void CEditTemplate::Rekey() {
  const FieldKeys keys{layer_};
  // An unset keys_qualified_ differs from both true and false, so the keys are also rebuilt after
  // Bind. While the layer cannot tell its form, they stay as they are.
  if (keys.IsKnown() && keys_qualified_ != keys.IsQualified()) {
    Defaults rekeyed;
    for (const auto& entry : defaults_.Entries()) rekeyed.Insert(keys.KeyOf(entry.key), *entry.value);
    defaults_ = std::move(rekeyed);
    keys_qualified_ = keys.IsQualified();
  }
}

// Each key is formed from the layer as it is at that moment.
String CEditTemplate::KeyOf(const String& field_name) const { return FieldKeys{layer_}.KeyOf(field_name); }

std::optional<CEditTemplate::Defaults::Entry> CEditTemplate::LookUp(const String& field_name) {
  Rekey();
  return FindDefault(KeyOf(field_name));
}

std::optional<CEditTemplate::Defaults::Entry> CEditTemplate::FindDefault(const String& key) const {
  std::optional<Defaults::Entry> found;
  for (const auto& entry : defaults_.Entries()) {
    // An exact match wins over an earlier one that differs in case. With keys "name" and "NAME",
    // asking for "NAME" finds the second, and asking for "Name" finds the first.
    if (entry.key == key) return entry;
    if (!found && EqualsNoCase(entry.key, key)) found = entry;
  }
  return found;
}

bool CEditTemplate::AcceptsDefault(IField* field, LONG index) const {
  if (!Get(field, &IField::get_Editable)) return false;
  const quorFieldType type = Get(field, &IField::get_Type);
  if (type == quorFieldType::ObjectId || type == quorFieldType::Geometry || type == quorFieldType::Blob) return false;
  // These helpers go by position, so the index must be that of the same field in the bound layer.
  return !annotation_attributes_.IsSystemField(index) && !dimension_attributes_.IsSystemField(index) &&
         !fabric_attributes_.IsSystemField(index);
}

/// The defaults of the default subtype, or without subtypes those of the layer's fields.
void CEditTemplate::PutClassDefaults(IRow* row, ISubtypeInfo* subtypes, const CFields* layer_fields) const {
  if (subtypes) {
    const LONG code = Get(subtypes, &ISubtypeInfo::get_DefaultSubtypeCode);
    if (const auto row_subtype = As<IRowSubtype>(row)) {
      // The code must be set before InitDefaultValues, which fills the row for the subtype that it
      // has then.
      row_subtype->put_SubtypeCode(code);
      row_subtype->InitDefaultValues();
    }
    return;
  }
  // Built from the layer only when the caller has no field list to share.
  const CFields own_fields{layer_fields ? nullptr : layer_.Get()};
  const CFields& fields = layer_fields ? *layer_fields : own_fields;
  for (LONG i = 0, count = fields.Count(); i < count; ++i) {
    const auto field = fields.Field(i);
    // Fields without a default are skipped, and one that refuses its value does not stop the
    // others.
    if (Variant value; field && field->get_DefaultValue(value.Put()) == S_OK) row->put_Value(i, value);
  }
}

/// The subtype decides which domains apply to the other fields.
void CEditTemplate::PutOwnSubtype(const ScratchRow& scratch) {
  ISubtypeInfo* const subtypes = scratch.Subtypes();
  if (!subtypes) return;
  const auto stored = LookUp(Get(subtypes, &ISubtypeInfo::get_SubtypeFieldName));
  const auto own_code = stored ? ToLong(*stored->value) : std::nullopt;
  // With 3 stored for the subtype field and a class default of 1, the row gets 3. With nothing
  // stored, or a value that is no number, it gets 1.
  const LONG code = own_code ? *own_code : Get(subtypes, &ISubtypeInfo::get_DefaultSubtypeCode);
  scratch.Row()->put_Value(Get(subtypes, &ISubtypeInfo::get_SubtypeFieldIndex), Variant{code});
}

/// What the row holds becomes a default. Where it holds nothing, a default stays if the row's subtype allows it.
void CEditTemplate::TakeValues(const ScratchRow& scratch, bool drop_forbidden) {
  const auto fields = Get(scratch.Row(), &IRow::get_Fields);
  for (LONG i = 0, count = Get(fields, &IFields::get_FieldCount); i < count; ++i) {
    const auto field = Get(fields, &IFields::get_Field, i);
    if (!AcceptsDefault(field, i)) continue;
    Variant value = Get(scratch.Row(), &IRow::get_Value, i);
    if (!IsNullOrEmpty(value)) {
      defaults_.Insert(KeyOf(Get(field, &IField::get_Name)), std::move(value));
    } else if (drop_forbidden) {
      // Reached when a subtype change left the field empty: the earlier default may lie outside
      // the new subtype's domain.
      const String name = Get(field, &IField::get_Name);
      if (const auto stored = LookUp(name)) DropIfOutside(scratch, name, *stored);
    }
  }
}

// The default goes under whatever spelling it was found by, a joined layer's qualified key included: removing only
// the field's plain name would leave a value that the subtype forbids to every new feature.
void CEditTemplate::DropIfOutside(const ScratchRow& scratch, const String& field_name, const Defaults::Entry& stored) {
  const auto domain = scratch.SubtypeDomainOf(field_name);
  // Stays true when the field has no domain or the check fails, so a default is dropped only on a
  // definite no.
  VARIANT_BOOL allowed = VARIANT_TRUE;
  if (domain && SUCCEEDED(domain->ContainsValue(*stored.value, &allowed)) && !allowed) defaults_.Remove(stored.key);
}

}  // namespace quor::plotra
