/// The selection of a feature layer.
#pragma once

#include "plotra/com.h"

struct IColor;
struct IFeature;
struct IFillSymbol;
struct IQueryFilter;
struct IRow;
struct ISelectionSet;
struct ISymbol;

/// What becomes of the selection when features are selected. Any other value adds.
enum class quorSelectionMethod : LONG { Replace = 0, Add = 1, Remove = 2, Intersect = 3, Toggle = 4 };

/// Every change fires `ICorvelSelectionEvents`. Where the data cannot be selected, a change answers S_FALSE instead.
struct COM_INTERFACE(IFeatureSelection, IUnknown, "9336A280-C9A3-11D1-847E-0000F875B9C6") {
  /// The layer's own set, made on first use. Call `SelectionChanged` after changing it.
  virtual HRESULT get_SelectionSet(ISelectionSet** set) = 0;
  virtual HRESULT putref_SelectionSet(ISelectionSet* set) = 0;
  virtual HRESULT get_CombinationMethod(quorSelectionMethod* method) = 0;
  /// `Replace` and `Intersect` also clear the selection.
  virtual HRESULT put_CombinationMethod(quorSelectionMethod method) = 0;
  /// The width, in map units, of the buffer drawn around each selected feature.
  virtual HRESULT get_BufferDistance(double* distance) = 0;
  virtual HRESULT put_BufferDistance(double distance) = 0;
  /// Whether the selection is drawn with the selection symbol, rather than in the selection colour.
  virtual HRESULT get_SetSelectionSymbol(VARIANT_BOOL* use) = 0;
  virtual HRESULT put_SetSelectionSymbol(VARIANT_BOOL use) = 0;
  /// Null stands for the colour of the selection environment.
  virtual HRESULT get_SelectionColor(IColor** color) = 0;
  /// On a bound layer this also makes a new default selection symbol.
  virtual HRESULT putref_SelectionColor(IColor* color) = 0;
  virtual HRESULT get_SelectionSymbol(ISymbol** symbol) = 0;
  virtual HRESULT putref_SelectionSymbol(ISymbol* symbol) = 0;
  virtual HRESULT Add(IFeature* feature) = 0;
  /// Selects among the features that the layer shows. A failure leaves the selection as it was.
  virtual HRESULT SelectFeatures(IQueryFilter* filter, quorSelectionMethod method, VARIANT_BOOL just_one) = 0;
  virtual HRESULT Clear() = 0;
  virtual HRESULT SelectionChanged() = 0;
};

struct COM_INTERFACE(IFeatureSelection2, IUnknown, "F8C89CC5-5D06-442F-B1FB-58E7B183E108") {
  /// TRUE once a selection was made, even an empty one, until it is cleared.
  virtual HRESULT get_HasSelection(VARIANT_BOOL* has_selection) = 0;
};

struct COM_INTERFACE(IFeatureSelectionBuffer, IUnknown, "0052C731-F9ED-4AB5-ABE3-19B417D22245") {
  virtual HRESULT get_BufferDistance(double* distance) = 0;
  virtual HRESULT put_BufferDistance(double distance) = 0;
  virtual HRESULT get_BufferSymbol(IFillSymbol** symbol) = 0;
  virtual HRESULT putref_BufferSymbol(IFillSymbol* symbol) = 0;
};

/// The same selection, as a table window sees it.
struct COM_INTERFACE(ITableSelection, IUnknown, "2C232271-FBAA-11D3-B9D3-00C0F0567A4A") {
  virtual HRESULT get_SelectionSet(ISelectionSet** set) = 0;
  virtual HRESULT putref_SelectionSet(ISelectionSet* set) = 0;
  /// A feature layer does nothing in these two: use `IFeatureSelection`.
  virtual HRESULT AddRow(IRow* row) = 0;
  virtual HRESULT SelectRows(IQueryFilter* filter, quorSelectionMethod method, VARIANT_BOOL just_one) = 0;
  virtual HRESULT Clear() = 0;
  virtual HRESULT SelectionChanged() = 0;
};

struct COM_INTERFACE(ITableSelection2, IUnknown, "DD645EEF-73F9-4B10-8F99-F71136F138BC") {
  virtual HRESULT get_HasSelection(VARIANT_BOOL* has_selection) = 0;
};
