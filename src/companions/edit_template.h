#pragma once

#include <optional>

#include "companions/field_keys.h"
#include "companions/scratch_row.h"
#include "companions/template_persistence.h"
#include "orlan/layer_fields.h"
#include "orlan/system_attributes.h"
#include "plotra/class_ids.h"
#include "plotra/edit_template.h"
#include "qvcore/hash_table.h"

namespace quor::plotra {

class CEditTemplate final : public Object<CEditTemplate, IEditTemplate, TemplatePersistence> {
 public:
  static constexpr CLSID kClassID = CLSID_EditTemplate;
  static constexpr const wchar_t* kClassName = L"EditTemplate";

  CEditTemplate() = default;
  /// Starts with the values that a new feature of `layer`, which may be null, would have.
  CEditTemplate(String name, ILayer* layer);

  // IEditTemplate
  HRESULT get_Name(BSTR* name) override { return Answer(name, name_); }
  HRESULT put_Name(BSTR name) override { return Store(name_, name); }
  HRESULT get_Description(BSTR* description) override { return Answer(description, description_); }
  HRESULT put_Description(BSTR description) override { return Store(description_, description); }
  HRESULT get_Layer(ILayer** layer) override { return Answer(layer, layer_); }
  HRESULT putref_Layer(ILayer* layer) override;
  HRESULT get_GUID(GUID* id) override { return Answer(id, id_); }
  HRESULT put_GUID(GUID* id) override { return id ? Store(id_, *id) : E_POINTER; }
  HRESULT ClearDefaultValues() override;
  HRESULT get_DefaultValue(BSTR field_name, VARIANT* value) override;
  HRESULT SetDefaultValue(BSTR field_name, VARIANT* value, VARIANT_BOOL take_subtype_defaults) override;
  HRESULT ApplyDefaultValues(IRow* row) override;
  HRESULT get_ApplyCount(LONG* count) override { return Answer(count, apply_count_); }
  HRESULT get_TypeName(BSTR* type_name) override { return Answer(type_name, type_name_); }
  HRESULT put_TypeName(BSTR type_name) override { return Store(type_name_, type_name); }
  HRESULT GetDefaultValues(SAFEARRAY** field_keys, SAFEARRAY** values) override;

  // IPersistStream
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;

 private:
  using Defaults = StringHashMap<Variant>;

  void Bind(ILayer* layer);
  /// Spells the stored keys as the layer does now.
  void Rekey();
  /// The key of a field as the layer spells it now.
  String KeyOf(const String& field_name) const;
  /// The default under `key`, or else the first whose key differs only in case.
  std::optional<Defaults::Entry> FindDefault(const String& key) const;
  /// What get_DefaultValue finds for a field, with the keys spelt anew first.
  std::optional<Defaults::Entry> LookUp(const String& field_name);
  bool AcceptsDefault(IField* field, LONG index) const;
  /// `subtypes` is the row's class when it has subtypes, else null. Without `layer_fields` the layer is asked for them.
  void PutClassDefaults(IRow* row, ISubtypeInfo* subtypes, const CFields* layer_fields = nullptr) const;
  void PutOwnSubtype(const ScratchRow& scratch);
  /// With `drop_forbidden`, a default for which the row holds nothing goes when the row's subtype forbids it.
  void TakeValues(const ScratchRow& scratch, bool drop_forbidden);
  void DropIfOutside(const ScratchRow& scratch, const String& field_name, const Defaults::Entry& stored);

  String name_;
  String description_;
  String type_name_;
  ComPtr<ILayer> layer_;
  GUID id_{};
  LONG apply_count_ = 0;
  Defaults defaults_;
  std::optional<bool> keys_qualified_;  // nothing until the keys have been spelt for this layer
  AnnoSystemAttributes annotation_attributes_;
  DimensionSystemAttributes dimension_attributes_;
  FabricSystemAttributes fabric_attributes_;
};

}  // namespace quor::plotra
