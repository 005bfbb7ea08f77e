#pragma once

#include "plotra/com.h"

struct ICursor;
struct IGeometry;
struct ISpatialReference;
struct ITable;
struct ITimeValue;
struct ITrackCancel;
struct IWorkspace;

/// How a feature's shape must lie to the geometry of a spatial filter.
enum class quorSpatialRelation : LONG {
  /// The two have a point in common.
  Intersects = 1,
  /// The shape's envelope and the geometry have a point in common.
  EnvelopeIntersects = 2,
  /// The two may meet, as far as a quick test can tell. Good enough for drawing.
  IndexIntersects = 3,
};

/// How a selection should be kept; a hint.
enum class quorSelectionType : LONG { IdSet = 1, Automatic = 3 };

/// Which of the rows that pass the filter are selected.
enum class quorSelectionOption : LONG { All = 1, OnlyOne = 2, Empty = 3 };

enum class quorSetOperation : LONG { Union = 1, Intersection = 2, Difference = 3, SymmetricDifference = 4 };

/// Which rows a search finds and which of their fields it fetches. A filter also answers IClone.
struct COM_INTERFACE(IQueryFilter, IUnknown, "FDFEBD93-ED75-11D0-9A95-080009EC734B") {
  virtual HRESULT get_FieldList(BSTR* fields) = 0;
  /// Field names separated by commas. "*", which a new filter has, or an empty list stands for all fields.
  virtual HRESULT put_FieldList(BSTR fields) = 0;
  /// Appends a name that the list lacks. A list of all fields stays as it is.
  virtual HRESULT AddField(BSTR name) = 0;
  virtual HRESULT get_WhereClause(BSTR* clause) = 0;
  /// One SQL expression over the table's fields; empty for all rows.
  virtual HRESULT put_WhereClause(BSTR clause) = 0;
  virtual HRESULT get_FieldSpatialReference(BSTR field, ISpatialReference** reference) = 0;
  /// The shapes of `field` are handed out projected into `reference`; null leaves them as they are stored.
  virtual HRESULT putref_FieldSpatialReference(BSTR field, ISpatialReference* reference) = 0;
};

/// A filter that also tests shapes. Without a geometry it acts as a plain filter.
struct COM_INTERFACE(ISpatialQueryFilter, IQueryFilter, "FDFEBD94-ED75-11D0-9A95-080009EC734B") {
  virtual HRESULT get_SearchOption(LONG* option) = 0;
  /// A hint for the search: 0 to test shapes first, 1 to test the where clause first.
  virtual HRESULT put_SearchOption(LONG option) = 0;
  virtual HRESULT get_SpatialRelation(quorSpatialRelation* relation) = 0;
  virtual HRESULT put_SpatialRelation(quorSpatialRelation relation) = 0;
  virtual HRESULT get_Geometry(IGeometry** geometry) = 0;
  /// The search projects a copy of `geometry` into the spatial reference of the data.
  virtual HRESULT putref_Geometry(IGeometry* geometry) = 0;
  virtual HRESULT get_GeometryField(BSTR* name) = 0;
  virtual HRESULT put_GeometryField(BSTR name) = 0;
};

/// Carries a time to a data source that filters by time itself.
struct COM_INTERFACE(IQueryFilterTime, IUnknown, "20E1C9A6-FF1E-489F-BB59-B03BED3A8660") {
  virtual HRESULT get_TimeValue(ITimeValue** time) = 0;
  /// The filter's first parameter.
  virtual HRESULT putref_TimeValue(ITimeValue* time) = 0;
  virtual HRESULT get_TimeReference(IUnknown** reference) = 0;
  /// The filter's second parameter: the time zone in which the source should answer.
  virtual HRESULT putref_TimeReference(IUnknown* reference) = 0;
};

/// Tells a data source how much detail is worth fetching.
struct COM_INTERFACE(IQueryFilterResolution, IUnknown, "E5B21410-17A6-11D4-9F4B-00C04F79927C") {
  virtual HRESULT get_Resolution(double* resolution) = 0;
  /// The length of one display pixel in the units of the data.
  virtual HRESULT put_Resolution(double resolution) = 0;
};

COM_CLASS(QueryFilter, "FDFEBD95-ED75-11D0-9A95-080009EC734B");
COM_CLASS(SpatialQueryFilter, "FDFEBD96-ED75-11D0-9A95-080009EC734B");
/// A spatial filter that also answers IQueryFilterTime.
COM_CLASS(TimeQueryFilter, "DE39B456-06F8-4EEC-9CAE-C6F430D8BDFF");

struct COM_INTERFACE(IEnumIDs, IUnknown, "4AA0BEA8-C31A-487B-96CB-3F68C12A4B59") {
  /// S_FALSE and -1 at the end.
  virtual HRESULT Next(ObjectID* id) = 0;
  virtual HRESULT Reset() = 0;
};

/// A set of object IDs of one table.
struct COM_INTERFACE(ISelectionSet, IUnknown, "F7AD47D1-D55E-11D1-8882-0000F877762D") {
  /// The table whose rows are selected.
  virtual HRESULT get_Target(ITable** table) = 0;
  virtual HRESULT get_Count(LONGLONG* count) = 0;
  virtual HRESULT Add(ObjectID id) = 0;
  virtual HRESULT AddIds(LONGLONG count, const ObjectID* ids) = 0;
  /// A new set over this set's table; neither operand changes.
  virtual HRESULT Combine(ISelectionSet* other, quorSetOperation operation, ISelectionSet** result) = 0;
  /// The selected rows that pass `filter`.
  virtual HRESULT Search(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) = 0;
  /// A new set of the selected rows that pass `filter`.
  virtual HRESULT Select(IQueryFilter* filter, quorSelectionType type, quorSelectionOption option, IWorkspace* scratch,
                         ISelectionSet** selection) = 0;
  /// The IDs as they are now, in ascending order.
  virtual HRESULT EnumerateIds(IEnumIDs** ids) = 0;
  virtual HRESULT RemoveIds(LONGLONG count, const ObjectID* ids) = 0;
};

/// Optional on a selection set: ITable::SearchForUpdate over the selected rows.
struct COM_INTERFACE(ISelectionSetUpdate, IUnknown, "098AF83F-8390-11D4-9FD1-00C04F6BDF0C") {
  virtual HRESULT SearchForUpdate(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) = 0;
};

/// Replaces the comparison of a table sort.
struct COM_INTERFACE(ITableSortCallBack, IUnknown, "341943F3-9450-11D2-A087-0000F8775BF9") {
  /// Called for the sort fields of two rows in order, until `result` is not 0: negative when `first` is the smaller.
  /// `field_index` is the field's index in the table and `sort_position` its place among the sort fields. The sort
  /// reverses the answer for a descending field.
  virtual HRESULT Compare(VARIANT first, VARIANT second, LONG field_index, LONG sort_position, LONG* result) = 0;
};

/// Orders the rows of a table by some of its fields. Rows that compare equal keep their order.
struct COM_INTERFACE(ITableSort, IUnknown, "2D0F935E-32F5-11D2-A06F-0000F8775BF9") {
  virtual HRESULT putref_Table(ITable* table) = 0;
  /// Restricts the sort to these rows; null for all.
  virtual HRESULT putref_SelectionSet(ISelectionSet* selection) = 0;
  virtual HRESULT putref_QueryFilter(IQueryFilter* filter) = 0;
  /// Field names separated by commas, the most significant first.
  virtual HRESULT put_Fields(BSTR fields) = 0;
  /// Fields ascend unless told otherwise.
  virtual HRESULT put_Ascending(BSTR field, VARIANT_BOOL ascending) = 0;
  virtual HRESULT putref_Compare(ITableSortCallBack* compare) = 0;
  /// The rows in the order of the last Sort; fails when that failed.
  virtual HRESULT get_Rows(ICursor** rows) = 0;
  /// A cancelled sort has no rows.
  virtual HRESULT Sort(ITrackCancel* cancel) = 0;
};

struct COM_INTERFACE(ITableSortOptions, IUnknown, "83882D66-2DBB-4EE6-9611-2A0BFEF66055") {
  /// TRUE lets the cursor of sorted rows recycle.
  virtual HRESULT put_SortOption(VARIANT_BOOL recycling) = 0;
};

COM_CLASS(TableSort, "2D0F935D-32F5-11D2-A06F-0000F8775BF9");
