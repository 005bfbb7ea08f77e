/*
 * Declares an identify object that answers for one row at a time. Its four interfaces work on the
 * same layer, row, name and field values, so what is set through one shows through the others. The
 * layer and the row come first, and a name or a value set of the caller's own after them, because
 * setting a row clears both.
 */
#pragma once

#include "orlan/subtype_helper.h"
#include "plotra/class_ids.h"
#include "plotra/corvel.h"
#include "plotra/host/system.h"
#include "plotra/host/table.h"
#include "plotra/identify.h"
#include "qvcore/object.h"

namespace quor::plotra {

class SimpleIdentifyObject final
    : public Object<SimpleIdentifyObject, IIdentifyObj, IFeatureIdentifyObj, IRowIdentifyObject, IIdentifyObject> {
 public:
  static constexpr CLSID kClassID = CLSID_SimpleIdentifyObject;
  static constexpr const wchar_t* kClassName = L"SimpleIdentifyObject";

  // IIdentifyObj
  HRESULT CanIdentify(ILayer* layer, VARIANT_BOOL* can_identify) override;
  // Still takes up its place in the interface, because COM callers reach methods by their position
  // in the vtable.
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT get_Name(BSTR* name) override;
  HRESULT get_Layer(ILayer** layer) override { return Answer(layer, As<ILayer>(layer_)); }
  HRESULT Reserved7() override { return E_NOTIMPL; }
  HRESULT Reserved8() override { return E_NOTIMPL; }

  // IFeatureIdentifyObj
  HRESULT putref_Feature(IFeature* feature) override;

  // IRowIdentifyObject
  HRESULT putref_Row(IRow* row) override;
  HRESULT get_Row(IRow** row) override { return Answer(row, row_); }

  // IIdentifyObject
  HRESULT put_Name(const wchar_t* name) override { return Store(name_, name); }
  HRESULT get_FieldValues(IPropertySet** values) override;
  // An object that is not a property set is stored as null, and the next get_FieldValues builds
  // the set from the row.
  HRESULT putref_FieldValues(IUnknown* values) override { return Store(field_values_, As<IPropertySet>(values)); }

 private:
  ComPtr<ITable> LayerTable() const;
  LONG DisplayFieldIndex(const String& field_name) const;
  String DisplayFieldText() const;
  // Fills the set that it is given and leaves field_values_ alone, so get_FieldValues can drop a
  // set that failed halfway.
  HRESULT FillFieldValues(IPropertySet* values, const Legacy10x::SubtypeHelper& subtypes) const;
  HRESULT AddFieldValue(IPropertySet* values, IField* field, LONG index, IFieldInfo* info,
                        const Legacy10x::SubtypeHelper& subtypes) const;
  String PlainValueText(IField* field, IFieldInfo* info, const VARIANT& value) const;

  ComPtr<ICorvel> layer_;
  ComPtr<IFeature> feature_;  // the row, when it is a feature
  // Set together with feature_ by both putref methods, so the two stay views of one object.
  ComPtr<IRow> row_;
  ComPtr<IPropertySet> field_values_;
  String name_;
};

}  // namespace quor::plotra
