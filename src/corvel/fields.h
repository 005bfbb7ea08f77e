#pragma once

#include "corvel/facet.h"
#include "plotra/class_ids.h"
#include "plotra/field_info_set.h"
#include "plotra/host/field_info.h"
#include "plotra/layer_table.h"

namespace quor::plotra::corvel {

/// The fields of the shown class, and the layer's settings for each.
class Fields final
    : public CorvelFacet<ILayerFields, ITableFields, IOrderedLayerFields, ILayerFieldsAdmin, IObjectClassSchemaEvents> {
 public:
  explicit Fields(Corvel& layer);

  /// In display order. Null only when the set could not be created.
  IFieldInfoSet* Infos() const { return infos_; }
  /// The info under that name, or null.
  ComPtr<IFieldInfo> InfoOf(const String& name) const;
  /// Those of the shown class; null without one.
  ComPtr<IFields> ShownFields() const;

  /// Starts afresh, with a default info for each field of the shown class.
  void SetJoinedFieldInfos();
  /// Drops the infos of fields that the shown class lacks, and adds the missing ones.
  void CreateFieldInfos();
  /// Adds a default info for each of `fields` that has none, and answers their names.
  StringArray AddFieldInfos(IFields* fields, const String& table_names = {});

  /// Marks the infos as loaded without their class, to be kept if they fit the class that comes. Answers the old mark.
  bool MarkStale(bool stale = true) { return std::exchange(stale_, stale); }
  /// Keeps what still fits of the infos, for a class that was just bound.
  void AdaptToNewClass(bool was_bound);
  /// Remembers the bound class's fields, to compare the next class with.
  void CacheFields();

  // ILayerFields, ITableFields
  HRESULT get_FieldCount(LONG* count) override;
  HRESULT get_Field(LONG index, IField** field) override;
  HRESULT get_FieldInfo(LONG index, IFieldInfo** info) override;
  HRESULT FindField(BSTR name, LONG* index) override;

  // IOrderedLayerFields
  HRESULT get_FieldInfos(IFieldInfoSet** infos) override;
  HRESULT SetFieldOrder(IFieldInfoSet* ordered) override;

  // ILayerFieldsAdmin
  HRESULT get_FieldInfoIsDefault(LONG index, VARIANT_BOOL* is_default) override;

  // IObjectClassSchemaEvents
  HRESULT OnFieldAdded(BSTR name) override;
  HRESULT OnFieldDeleted(BSTR name) override;
  HRESULT OnFieldAltered(BSTR /*name*/) override { return S_OK; }

 private:
  StringArray InfoNames() const;
  bool AddFieldInfo(IField* field, const String& table_names);
  /// The same under a name of the caller's.
  bool AddFieldInfo(IField* field, const String& name, const String& table_names);
  /// The same without asking whether the name has an info already.
  bool PutFieldInfo(IField* field, const String& name, const String& table_names);
  bool CompareFieldLists(IFields* fields) const;
  void KeepInfosOfMatchingFields(IFields* fields);
  /// A copy of the bound class's field `name`, under the name that the join gives it, which `qualified` takes.
  ComPtr<IField> QualifiedCopyOf(const String& name, String& qualified) const;

  ComPtr<IFieldInfoSet> infos_;
  ComPtr<IFields> cached_fields_;
  bool stale_ = false;
};

}  // namespace quor::plotra::corvel
