#pragma once

#include "plotra/com.h"
#include "plotra/host/data_errors.h"
#include "plotra/host/field.h"
#include "plotra/host/query.h"

struct IDisplay;
struct IEnumName;
struct IEnvelope;
struct IGeometry;
struct IName;
struct IPropertySet;
struct ISpatialReference;
struct ISymbol;
struct ITable;
struct IUID;
struct IWorkspace;
enum class quorDrawPhase : LONG;
enum class quorGeometryType : LONG;

enum class quorDatasetType : LONG {
  Workspace = 1,
  Table = 2,
  RelationshipClass = 3,
  FeatureDataset = 4,
  FeatureClass = 5,
  /// The annotation of a coverage.
  AnnotationClass = 6,
  /// A container of feature classes that has to be opened before its members are known.
  ClassCollection = 7,
  Topology = 8,
  /// A part of a feature dataset whose member classes a layer of the host's own shows.
  ExtensionDataset = 22,
};

enum class quorFeatureKind : LONG {
  Simple = 1,
  Annotation = 11,
  CoverageAnnotation = 12,
  Dimension = 13,
  /// Features that the library offers no layer for.
  Auxiliary = 14,
};

enum class quorDrawStyle : LONG { Normal = 1 };

/// One record of a table. Its indexes are those of the table's fields, whatever field list it was fetched with;
/// a field that was not fetched is VT_EMPTY. A row also answers IRowSubtype.
struct COM_INTERFACE(IRow, IUnknown, "FCB01CB4-9F0B-11D0-BEC7-00805F7C4268") {
  /// The caller clears `value`. E_INVALIDARG for an index out of range.
  virtual HRESULT get_Value(LONG index, VARIANT* value) = 0;
  /// Converts `value` to the field's type, or refuses it.
  virtual HRESULT put_Value(LONG index, VARIANT value) = 0;
  virtual HRESULT get_Fields(IFields** fields) = 0;
  /// FALSE for a row that is not stored.
  virtual HRESULT get_HasObjectID(VARIANT_BOOL* has_id) = 0;
  virtual HRESULT get_ObjectID(ObjectID* id) = 0;
  virtual HRESULT get_Table(ITable** table) = 0;
  /// Writes the row's values back to its table.
  virtual HRESULT Store() = 0;
  virtual HRESULT Delete() = 0;
};

/// A row with a shape. A feature also answers IFeatureDraw.
struct COM_INTERFACE(IFeature, IRow, "D4803EE9-79F4-11D0-97FC-0080C7F79481") {
  /// The feature's own geometry, not a copy; null when it has none. A recycling cursor refills it.
  virtual HRESULT get_Shape(IGeometry** shape) = 0;
  virtual HRESULT putref_Shape(IGeometry* shape) = 0;
};

/// The values of a feature that is yet to be inserted.
struct COM_INTERFACE(IFeatureBuffer, IFeature, "E054B69E-0451-45BB-8046-22E3F4272A25") {};

struct COM_INTERFACE(IFeatureDraw, IUnknown, "B0E8D294-3A9C-11D1-9AA1-080009EC734B") {
  /// Draws `geometry`, or the feature's shape when that is null. With `symbol_installed` not 0 the display's current
  /// symbol is used; otherwise `symbol` is set on the display first and cleared afterwards.
  virtual HRESULT Draw(quorDrawPhase phase, IDisplay* display, ISymbol* symbol, VARIANT_BOOL symbol_installed,
                       IGeometry* geometry, quorDrawStyle style) = 0;
};

/// The rows that a search found, or the way in for new ones. A cursor over a feature class also answers
/// IFeatureCursor. A recycling cursor hands out one row object again and again, with new values.
struct COM_INTERFACE(ICursor, IUnknown, "D4803EE7-79F4-11D0-97FC-0080C7F79481") {
  /// -1 for a field that the table lacks or that the cursor does not fetch.
  virtual HRESULT FindField(BSTR name, LONG* index) = 0;
  virtual HRESULT get_Fields(IFields** fields) = 0;
  /// S_FALSE and null at the end.
  virtual HRESULT NextRow(IRow** row) = 0;
  /// Stores the values of `row` as a new row. `id`, which may be null, receives its object ID.
  virtual HRESULT InsertRow(IRow* row, VARIANT* id) = 0;
};

struct COM_INTERFACE(IFeatureCursor, IUnknown, "D4803EF8-79F4-11D0-97FC-0080C7F79481") {
  virtual HRESULT FindField(BSTR name, LONG* index) = 0;
  virtual HRESULT get_Fields(IFields** fields) = 0;
  /// S_FALSE and null at the end; kDataErrorUnreadableRow for a row to skip.
  virtual HRESULT NextFeature(IFeature** feature) = 0;
  virtual HRESULT InsertFeature(IFeatureBuffer* buffer, VARIANT* id) = 0;
};

/// The schema of a table.
struct COM_INTERFACE(IClass, IUnknown, "1AFCDB32-AC09-11D2-8A1E-006097AFF44E") {
  /// Ignores case. A name that is not there gives -1 with S_OK.
  virtual HRESULT FindField(BSTR name, LONG* index) = 0;
  virtual HRESULT get_Fields(IFields** fields) = 0;
  /// Appends a field and fires IObjectClassSchemaEvents::OnFieldAdded.
  virtual HRESULT AddField(IField* field) = 0;
  /// Removes a field and fires IObjectClassSchemaEvents::OnFieldDeleted.
  virtual HRESULT DeleteField(BSTR name) = 0;
  /// The names of the fields that have an index, separated by commas.
  virtual HRESULT get_IndexedFields(BSTR* names) = 0;
  virtual HRESULT IndexField(BSTR name) = 0;
  virtual HRESULT UnindexField(BSTR name) = 0;
  virtual HRESULT get_HasObjectID(VARIANT_BOOL* has_id) = 0;
  virtual HRESULT get_OIDFieldName(BSTR* name) = 0;
  /// The class of the table's rows: CLSID_Row, CLSID_Feature or CLSID_CoverageAnnotationFeature.
  virtual HRESULT get_ClassIDObject(IUID** id) = 0;
  /// Attaches the object that customises the class, for as long as the class is open.
  virtual HRESULT putref_Extension(IUnknown* extension) = 0;
  /// Null when the class has none.
  virtual HRESULT get_Extension(IUnknown** extension) = 0;
  /// Settings that the host keeps with the class.
  virtual HRESULT get_ClassProperties(IPropertySet** properties) = 0;
};

/// Rows that can be searched and selected. Everywhere a null filter means all rows with all fields.
struct COM_INTERFACE(ITable, IClass, "FCB01CB5-9F0B-11D0-BEC7-00805F7C4268") {
  /// Stores a new row with the fields' defaults and answers it.
  virtual HRESULT CreateRow(IRow** row) = 0;
  virtual HRESULT GetRow(ObjectID id, IRow** row) = 0;
  /// `ids` is an array of VT_I4 or VT_I8. IDs that no row has are passed over.
  virtual HRESULT GetRowsByIds(VARIANT ids, VARIANT_BOOL recycling, ICursor** cursor) = 0;
  /// A scratch row: it has the table's fields, all null, and is not stored.
  virtual HRESULT CreateRowObject(IRow** row) = 0;
  /// Gives the rows that pass `filter` the values that `values` has for the fields of the filter's field list.
  virtual HRESULT UpdateRows(IQueryFilter* filter, IRow* values) = 0;
  virtual HRESULT DeleteRows(IQueryFilter* filter) = 0;
  virtual HRESULT RowCount(IQueryFilter* filter, LONGLONG* count) = 0;
  virtual HRESULT Search(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) = 0;
  /// As Search, for a caller that will store or delete the rows as it goes.
  virtual HRESULT SearchForUpdate(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) = 0;
  /// A cursor for new rows. A buffered one may hold them back until it is released.
  virtual HRESULT Insert(VARIANT_BOOL buffered, ICursor** cursor) = 0;
  /// `scratch`, which may be null, is a workspace in which the table may keep the selection.
  virtual HRESULT Select(IQueryFilter* filter, quorSelectionType type, quorSelectionOption option, IWorkspace* scratch,
                         ISelectionSet** selection) = 0;
};

/// A table as its workspace registers it.
struct COM_INTERFACE(IAliasedClass, IClass, "1AFCDB31-AC09-11D2-8A1E-006097AFF44E") {
  /// The number of the class within its workspace; -1 when the workspace does not number its classes.
  virtual HRESULT get_ClassID(LONG* id) = 0;
  /// The name to show to users; empty when it has none.
  virtual HRESULT get_AliasName(BSTR* alias) = 0;
};

/// Anything that a workspace holds, and the workspace itself.
struct COM_INTERFACE(IDataset, IUnknown, "2D04C042-7766-11D0-B77D-00805F7CED21") {
  virtual HRESULT get_Name(BSTR* name) = 0;
  /// A new name object, which persists and opens the dataset again.
  virtual HRESULT get_NameObject(IName** name) = 0;
  /// The name under which the data is known at its source: a table's name, or "Shapefile Data" for a folder of
  /// shapefiles.
  virtual HRESULT get_SourceName(BSTR* name) = 0;
  /// Replaces that text for as long as the dataset is open.
  virtual HRESULT put_SourceName(BSTR name) = 0;
  virtual HRESULT get_Type(quorDatasetType* type) = 0;
  /// The kind of dataset in words, such as "Shapefile Feature Class".
  virtual HRESULT get_TypeDescription(BSTR* description) = 0;
  /// The names of the datasets inside this one.
  virtual HRESULT get_SubsetNames(IEnumName** names) = 0;
  virtual HRESULT get_Workspace(IWorkspace** workspace) = 0;
  virtual HRESULT get_PropertySet(IPropertySet** properties) = 0;
  virtual HRESULT CanRefresh(VARIANT_BOOL* can) = 0;
  /// Forgets what was cached of the stored data.
  virtual HRESULT Refresh() = 0;
  virtual HRESULT CanDelete(VARIANT_BOOL* can) = 0;
  virtual HRESULT Delete() = 0;
  virtual HRESULT CanRename(VARIANT_BOOL* can) = 0;
  /// The workspace then fires IWorkspaceEvents::OnDatasetRenamed.
  virtual HRESULT Rename(BSTR name) = 0;
};

/// Something with a place on the earth.
struct COM_INTERFACE(IGeoDataset, IUnknown, "34C20004-4D3C-11D0-92D8-00805F7C28B0") {
  /// Null when it is not known.
  virtual HRESULT get_SpatialReference(ISpatialReference** reference) = 0;
  /// A new envelope, which the caller may change; an empty one when there is no data.
  virtual HRESULT get_Extent(IEnvelope** extent) = 0;
};

/// A table of features. It also answers ITable, IDataset, IGeoDataset, ITableCapabilities, ISubtypeInfo and, for
/// IObjectClassSchemaEvents, IConnectionPointContainer.
struct COM_INTERFACE(IFeatureClass, IAliasedClass, "D4803EE6-79F4-11D0-97FC-0080C7F79481") {
  virtual HRESULT get_ShapeType(quorGeometryType* type) = 0;
  virtual HRESULT get_FeatureKind(quorFeatureKind* kind) = 0;
  virtual HRESULT get_GeometryFieldName(BSTR* name) = 0;
  /// The dataset that contains the class; null, with S_OK, when it stands alone.
  virtual HRESULT get_FeatureDataset(IDataset** dataset) = 0;
  virtual HRESULT CreateFeatureBuffer(IFeatureBuffer** buffer) = 0;
  virtual HRESULT Search(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) = 0;
  virtual HRESULT Insert(VARIANT_BOOL buffered, IFeatureCursor** cursor) = 0;
  virtual HRESULT Select(IQueryFilter* filter, quorSelectionType type, quorSelectionOption option, IWorkspace* scratch,
                         ISelectionSet** selection) = 0;
};

struct COM_INTERFACE(IEnumFeatureClass, IUnknown, "D4803EE5-79F4-11D0-97FC-0080C7F79481") {
  /// S_FALSE and null at the end.
  virtual HRESULT Next(IFeatureClass** feature_class) = 0;
  virtual HRESULT Reset() = 0;
};

struct COM_INTERFACE(ITableCapabilities, IUnknown, "8B0338B9-3B3D-11D4-9FBB-00C04F6BDF0C") {
  virtual HRESULT CanSelect(VARIANT_BOOL* can_select) = 0;
};

/// What a table tells its listeners, after the change.
struct COM_INTERFACE(IObjectClassSchemaEvents, IUnknown, "F1E8911B-6BC5-11D3-A021-00C04F6BDF0E") {
  virtual HRESULT OnFieldAdded(BSTR name) = 0;
  virtual HRESULT OnFieldDeleted(BSTR name) = 0;
  /// The field gained or lost its index.
  virtual HRESULT OnFieldAltered(BSTR name) = 0;
};

/// Optional on a feature class. The files of a class with pending edits are not read directly.
struct COM_INTERFACE(IEditStatus, IUnknown, "448C5D21-9746-11D1-89E2-006097AFF44E") {
  virtual HRESULT get_IsBeingEdited(VARIANT_BOOL* being_edited) = 0;
};

/// Marks a feature class whose rows are the result of a query.
struct COM_INTERFACE(IQueryClass, IUnknown, "720A857D-45A9-4DBF-AA06-73715C654B01") {};

/// Optional on such a class: takes an extent known from earlier, to spare the query that would compute it.
struct COM_INTERFACE(IExtentCache, IUnknown, "89E86261-2B2D-45A7-BE01-64190DBC9BDB") {
  virtual HRESULT putref_CachedExtent(IEnvelope* extent) = 0;
};

// What IClass::get_ClassIDObject answers. Rows are made by their tables, not by class ID.
COM_CLASS(Row, "DECD3A52-B60C-4B7D-A3D4-0AEAEBE9035D");
COM_CLASS(Feature, "041A8F27-F13A-4F76-8B25-039CC9678E95");
COM_CLASS(CoverageAnnotationFeature, "9C285DE9-6A15-11D3-9F58-00C04F6BDDD9");
