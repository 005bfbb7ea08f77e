/*
 * Declares the COM object behind both tables and feature classes. The store keeps the rows and the
 * current schema, from which fields, shape type and spatial reference are answered on each call.
 * Base() leads from a join to its innermost source, which holds what the two share, such as the
 * extension and the attachments. The workspace is kept by a counted reference and supplies a new
 * store on Reload.
 */
#pragma once

#include "host/data/fields.h"
#include "host/data/scan.h"
#include "host/data/topology_links.h"
#include "host/data/workspace.h"
#include "plotra/host/attachment.h"

namespace quor::host::data {

/// A table or feature class over any store. It answers IFeatureClass and IGeoDataset when the store has shapes.
class Table : public Object<Table, ITable, IFeatureClass, Dataset, IGeoDataset, ITableCapabilities, Subtypes,
                            IDisplaySourceProvider, TopologyMember, ConnectionPointContainer> {
 public:
  // `store` must not be null, since GetSchema and the methods built on it go straight through the
  // pointer.
  Table(Workspace& workspace, const CatalogEntry& entry, std::shared_ptr<RowStore> store);

  /// The table behind one of its interfaces; null for an object that is not the host's.
  static Table* From(IUnknown* object) { return dynamic_cast<Table*>(object); }

  // The reference is good only while this store is in place; Reload may replace it.
  RowStore& Rows() const { return *store_; }
  // Answers a reference into the store. Copy the pointer to keep one schema across a change of
  // fields, as DeleteField does.
  const SharedSchema& GetSchema() const override { return store_->GetSchema(); }
  Workspace& Home() override { return *workspace_.Get(); }
  /// The table itself or, for a join, its innermost source.
  virtual Table& Base() { return *this; }

  // `options` can limit the scan to given IDs and can switch off the test of rows that have
  // already passed the filter.
  HRESULT OpenCursor(IQueryFilter* filter, const ScanOptions& options, bool recycling, ICursor** cursor) noexcept;
  /// Finds all the rows before it reads the first, so that changing them cannot disturb the search.
  HRESULT OpenUpdateCursor(IQueryFilter* filter, SharedIds among, bool recycling, ICursor** cursor) noexcept;
  // A null `among` stands for the whole table, which is what Select passes. Otherwise only the
  // given IDs are searched.
  HRESULT SelectAmong(IQueryFilter* filter, SharedIds among, quorSelectionOption option,
                      ISelectionSet** selection) noexcept;

  HRESULT FindField(BSTR name, LONG* index) override;
  HRESULT get_Fields(IFields** fields) override { return AnswerFields(fields, GetSchema()); }
  HRESULT AddField(IField* field) override;
  HRESULT DeleteField(BSTR name) override;
  HRESULT get_IndexedFields(BSTR* names) override;
  HRESULT IndexField(BSTR name) override { return SetIndexed(name, true); }
  HRESULT UnindexField(BSTR name) override { return SetIndexed(name, false); }
  // True for every store, and get_OIDFieldName relies on it when it uses IdIndex without a test.
  HRESULT get_HasObjectID(VARIANT_BOOL* has_id) override { return Answer(has_id, true); }
  HRESULT get_OIDFieldName(BSTR* name) override { return Answer(name, FieldName(GetSchema()->IdIndex())); }
  HRESULT get_ClassIDObject(IUID** id) override;
  // Stored at the innermost source, so a table and the joins over it share one extension.
  HRESULT putref_Extension(IUnknown* extension) override { return Store(Base().extension_, extension); }
  HRESULT get_Extension(IUnknown** extension) override { return Answer(extension, Base().extension_); }
  HRESULT get_ClassProperties(IPropertySet** properties) override { return get_PropertySet(properties); }

  HRESULT CreateRow(IRow** row) override;
  HRESULT GetRow(ObjectID id, IRow** row) override;
  HRESULT GetRowsByIds(VARIANT ids, VARIANT_BOOL recycling, ICursor** cursor) override;
  HRESULT CreateRowObject(IRow** row) override;
  HRESULT UpdateRows(IQueryFilter* filter, IRow* values) override;
  HRESULT DeleteRows(IQueryFilter* filter) override;
  HRESULT RowCount(IQueryFilter* filter, LONGLONG* count) override;
  HRESULT Search(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) override;
  HRESULT SearchForUpdate(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) override;
  HRESULT Insert(VARIANT_BOOL buffered, ICursor** cursor) override;
  HRESULT Select(IQueryFilter* filter, quorSelectionType type, quorSelectionOption option, IWorkspace* scratch,
                 ISelectionSet** selection) override;

  // The number comes from the catalog entry, not from the store.
  HRESULT get_ClassID(LONG* id) override { return Answer(id, entry_.id); }
  HRESULT get_AliasName(BSTR* alias) override { return Answer(alias, Spec().alias); }

  HRESULT get_ShapeType(quorGeometryType* type) override { return Answer(type, Spec().shape_type); }
  HRESULT get_FeatureKind(quorFeatureKind* kind) override { return Answer(kind, Spec().kind); }
  // Needs a shape field. FindInterface sees to that for COM clients, because it refuses
  // IFeatureClass to a table without shapes; callers inside the host must check for themselves.
  HRESULT get_GeometryFieldName(BSTR* name) override { return Answer(name, FieldName(GetSchema()->ShapeIndex())); }
  HRESULT get_FeatureDataset(IDataset** dataset) override;
  HRESULT CreateFeatureBuffer(IFeatureBuffer** buffer) override;
  // This and the Insert below differ from their ITable namesakes only in the type of the last
  // argument, which decides the overload.
  HRESULT Search(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) override;
  HRESULT Insert(VARIANT_BOOL buffered, IFeatureCursor** cursor) override;

  HRESULT get_SpatialReference(ISpatialReference** reference) override {
    return Answer(reference, Spec().spatial_reference);
  }
  HRESULT get_Extent(IEnvelope** extent) override;

  HRESULT CanSelect(VARIANT_BOOL* can_select) override { return Answer(can_select, true); }

  HRESULT get_DisplaySource(IAttachmentSource** source) override;
  HRESULT get_HasDisplaySource(VARIANT_BOOL* has_source) override;

 protected:
  IUnknown* FindInterface(REFIID iid) override;

 private:
  // A join answers with its innermost source here too.
  Dataset& MemberClass() override { return Base(); }
  // Writes the new store over the old one. The old store lives on only while somebody else shares
  // it, so references taken from Rows() or GetSchema() should not be held across this call.
  HRESULT Reload() override { return workspace_->OpenStore(entry_, store_); }
  void LetGo() override { store_->LetGo(); }
  // The reference belongs to the current schema, so fetch it anew after a change of fields.
  const TableSpec& Spec() const { return GetSchema()->Spec(); }
  // `index` must be a position in the schema. kNoField is not tested for, so callers rule it out
  // first.
  const String& FieldName(LONG index) const { return GetSchema()->Field(index).name; }
  HRESULT SetIndexed(BSTR name, bool indexed);
  /// Calls `change` with the ID of every row that passes `filter`.
  template <class Change>
  HRESULT ChangeRows(IQueryFilter* filter, Change change);

  // Declared before the store and therefore destroyed after it, so the workspace is still held
  // while the store goes.
  ComPtr<Workspace> workspace_;
  std::shared_ptr<RowStore> store_;
  // Reached through Base(), so it stays null in a join.
  ComPtr<IUnknown> extension_;
};

}  // namespace quor::host::data
