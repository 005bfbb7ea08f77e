/*
 * Declares the facet through which the layer can be used as a table. Simple calls are forwarded in
 * place to the class that the layer shows; those that must mind the definition, the restriction to
 * certain rows or a join are implemented apart. The facet has no fields of its own, so everything
 * that lasts between calls lives in the layer.
 */
#pragma once

#include "corvel/facet.h"
#include "plotra/layer_table.h"

namespace quor::plotra::corvel {

/// The layer as a table. Calls go on to the shown class; those that give rows honour the definition.
class Table final : public CorvelFacet<ITable, ITableCapabilities, IAttributeTable> {
 public:
  using LayerFacet::LayerFacet;

  // IClass
  HRESULT FindField(BSTR name, LONG* index) override;
  // This and the other forwarding calls ask Shown() anew each time, so a change of the shown class
  // takes effect with the next call.
  HRESULT get_Fields(IFields** fields) override { return PassOn(Shown(), &IClass::get_Fields, fields); }
  HRESULT AddField(IField* field) override { return PassOn(Shown(), &IClass::AddField, field); }
  HRESULT DeleteField(BSTR name) override { return PassOn(Shown(), &IClass::DeleteField, name); }
  HRESULT get_IndexedFields(BSTR* names) override { return PassOn(Shown(), &IClass::get_IndexedFields, names); }
  HRESULT IndexField(BSTR name) override { return PassOn(Shown(), &IClass::IndexField, name); }
  HRESULT UnindexField(BSTR name) override { return PassOn(Shown(), &IClass::UnindexField, name); }
  HRESULT get_HasObjectID(VARIANT_BOOL* has_id) override { return PassOn(Shown(), &IClass::get_HasObjectID, has_id); }
  HRESULT get_OIDFieldName(BSTR* name) override { return PassOn(Shown(), &IClass::get_OIDFieldName, name); }
  HRESULT get_ClassIDObject(IUID** id) override { return PassOn(Shown(), &IClass::get_ClassIDObject, id); }
  HRESULT putref_Extension(IUnknown* object) override { return PassOn(Shown(), &IClass::putref_Extension, object); }
  HRESULT get_Extension(IUnknown** object) override { return PassOn(Shown(), &IClass::get_Extension, object); }
  // Fails without writing to the pointer, so the caller must go by the result.
  HRESULT get_ClassProperties(IPropertySet** /*properties*/) override { return E_NOTIMPL; }

  // ITable
  HRESULT CreateRow(IRow** row) override;
  // Looks the row up in the shown class alone. GetRowsByIds differs in that it intersects the IDs
  // with the restriction.
  HRESULT GetRow(ObjectID id, IRow** row) override { return PassOn(Shown(), &ITable::GetRow, id, row); }
  HRESULT GetRowsByIds(VARIANT ids, VARIANT_BOOL recycling, ICursor** cursor) override;
  // Neither the restriction nor the definition's caches are touched here, as they are in
  // CreateRow.
  HRESULT CreateRowObject(IRow** row) override { return PassOn(Shown(), &ITable::CreateRowObject, row); }
  HRESULT UpdateRows(IQueryFilter* filter, IRow* values) override {
    return PassOn(Shown(), &ITable::UpdateRows, filter, values);
  }
  HRESULT DeleteRows(IQueryFilter* filter) override { return PassOn(Shown(), &ITable::DeleteRows, filter); }
  HRESULT RowCount(IQueryFilter* filter, LONGLONG* count) override;
  HRESULT Search(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) override;
  HRESULT SearchForUpdate(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) override;
  HRESULT Insert(VARIANT_BOOL buffered, ICursor** cursor) override;
  // The scratch workspace is ignored; the selection sets are made with null in its place.
  HRESULT Select(IQueryFilter* filter, quorSelectionType type, quorSelectionOption option, IWorkspace* scratch,
                 ISelectionSet** selection) override;

  // ITableCapabilities
  HRESULT CanSelect(VARIANT_BOOL* can_select) override;

  // IAttributeTable
  HRESULT get_AttributeTable(ITable** table) override;

 private:
  // The pointer is borrowed from the binding, so callers neither release it nor keep it beyond the
  // call.
  IFeatureClass* Shown() const;
  // Expects a filter that already includes the definition. `selection` receives the rows after the
  // restriction, whereas the layer's display selection keeps the joined set from before it.
  HRESULT SelectJoined(IQueryFilter* filter, quorSelectionType type, quorSelectionOption option,
                       ComPtr<ISelectionSet>& selection);
};

}  // namespace quor::plotra::corvel
