/// A feature layer as a table. It also answers `ITable`, `IDataset` and `ITableCapabilities` for the class it shows.
#pragma once

#include "plotra/com.h"
#include "plotra/host/query.h"
#include "plotra/host/table.h"

struct IAttachmentSource;
struct IDisplayExpressionProperties;
struct IFieldInfo;
struct IFieldInfoSet;
struct IName;
struct IWorkspace;

/// The table that the layer shows: the joined one while a join is active. Searches honour the layer's definition.
struct COM_INTERFACE(IDisplayTable, IUnknown, "CCE71A6D-6135-46CD-BBED-616A74831B30") {
  virtual HRESULT get_DisplayTable(ITable** table) = 0;
  virtual HRESULT SearchDisplayTable(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) = 0;
  /// A new selection of the display table; the layer's own selection stays as it is.
  virtual HRESULT SelectDisplayTable(IQueryFilter* filter, quorSelectionType type, quorSelectionOption option,
                                     IWorkspace* workspace, ISelectionSet** set) = 0;
  /// The layer's selection, as rows of the display table.
  virtual HRESULT get_DisplaySelectionSet(ISelectionSet** set) = 0;
};

struct COM_INTERFACE(IDisplayTableDataLayer, IUnknown, "610C9960-0F48-4091-A08B-F32AEA4B6AD8") {
  /// The name of the join that was loaded with the layer, or null.
  virtual HRESULT get_DisplayTableDataSourceName(IName** name) = 0;
};

struct COM_INTERFACE(IAttributeTable, IUnknown, "07F3186C-AF91-4AD6-BF67-11167D0F8F60") {
  /// The bound class itself, or null.
  virtual HRESULT get_AttributeTable(ITable** table) = 0;
};

/// For a host that queries the display table by itself.
struct COM_INTERFACE(IDisplayTableImpl, IUnknown, "AABA7423-6648-4475-8719-1AA4A3E9D92E") {
  /// Folds the layer's definition, and the time of `display` (which may be null), into `filter`.
  virtual HRESULT PrepareDisplayFilter(IUnknown* display, IQueryFilter* filter) = 0;
  /// The display source of the bound class: where its attachments come from.
  virtual HRESULT get_HasDisplaySource(VARIANT_BOOL* has_source) = 0;
  virtual HRESULT get_DisplaySource(IAttachmentSource** source) = 0;
};

/// The fields of the display table, in the table's order, and how the layer shows them. An unbound layer answers
/// S_OK with 0 or null throughout.
struct COM_INTERFACE(ILayerFields, IUnknown, "A2BAAE2B-969B-11D2-AE77-080009EC732A") {
  virtual HRESULT get_FieldCount(LONG* count) = 0;
  virtual HRESULT get_Field(LONG index, IField** field) = 0;
  /// E_INVALIDARG for a field that has no field info.
  virtual HRESULT get_FieldInfo(LONG index, IFieldInfo** info) = 0;
  /// -1 when there is no such field.
  virtual HRESULT FindField(BSTR name, LONG* index) = 0;
};

/// The same as `ILayerFields`.
struct COM_INTERFACE(ITableFields, IUnknown, "E5966B0A-E3D9-11D3-A096-00C04F6BC626") {
  virtual HRESULT get_FieldCount(LONG* count) = 0;
  virtual HRESULT get_Field(LONG index, IField** field) = 0;
  virtual HRESULT get_FieldInfo(LONG index, IFieldInfo** info) = 0;
  virtual HRESULT FindField(BSTR name, LONG* index) = 0;
};

/// The field infos in the order in which the layer shows them.
struct COM_INTERFACE(IOrderedLayerFields, IUnknown, "A95F6059-7909-4D31-A66B-2220ADC6615F") {
  /// The layer's own set; S_FALSE and null when it has none.
  virtual HRESULT get_FieldInfos(IFieldInfoSet** infos) = 0;
  /// Takes the order and the field infos of `ordered`, which must hold the same names: E_FAIL for another count,
  /// E_INVALIDARG for a missing name.
  virtual HRESULT SetFieldOrder(IFieldInfoSet* ordered) = 0;
};

struct COM_INTERFACE(ILayerFieldsAdmin, IUnknown, "76B2333C-EA24-40EF-B1D1-1E44F3A9FDB8") {
  /// Whether the field's settings are still those that it was given at first.
  virtual HRESULT get_FieldInfoIsDefault(LONG index, VARIANT_BOOL* is_default) = 0;
};

/// The display field of `ICorvel`.
struct COM_INTERFACE(IDisplayFieldNameAdmin, IUnknown, "47580D31-CFDB-4373-9AA7-A201D88B57D8") {
  virtual HRESULT get_DisplayField(BSTR* field) = 0;
  virtual HRESULT put_DisplayField(BSTR field) = 0;
};

/// The short text that names a row in tips, results and pop-ups.
struct COM_INTERFACE(IDisplayString, IUnknown, "8D090ACB-8C9E-4343-A3CC-F9DA9BE3C401") {
  /// Made on first use, from the display field.
  virtual HRESULT get_ExpressionProperties(IDisplayExpressionProperties** properties) = 0;
  /// The first field of the expression becomes the display field. Null gives E_INVALIDARG.
  virtual HRESULT putref_ExpressionProperties(IDisplayExpressionProperties* properties) = 0;
  /// The expression's value for `row`, without formatting tags.
  virtual HRESULT FindDisplayString(IRow* row, BSTR* text) = 0;
};
