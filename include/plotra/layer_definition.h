/// What restricts a feature layer: a where clause, the current page of a series, a set of object IDs.
#pragma once

#include "plotra/com.h"

struct ICorvel;
struct IEnvelope;
struct IIDList;
struct IRelationshipClass;
struct ISelectionSet;

struct COM_INTERFACE(ICorvelDefinition, IUnknown, "3E1608CF-FF34-11D1-ADF1-080009EC732A") {
  /// A where clause, in the SQL of the data source, that every draw and search of the layer honours.
  virtual HRESULT get_DefinitionExpression(BSTR* expression) = 0;
  /// A change fires `IDefinitionExpressionEvents`.
  virtual HRESULT put_DefinitionExpression(BSTR expression) = 0;
  /// The IDs that the layer is restricted to, or null.
  virtual HRESULT get_DefinitionSelectionSet(ISelectionSet** set) = 0;
  /// A new layer of the same kind with the same join, restricted to the selected features if `use_selection`. With an
  /// `expression` it shows a query over the class and the comma-separated `join_tables` instead of the class.
  virtual HRESULT CreateSelectionLayer(BSTR name, VARIANT_BOOL use_selection, BSTR join_tables, BSTR expression,
                                       ICorvel** layer) = 0;
  /// The relationship class of the join, or null.
  virtual HRESULT get_DisplayRelationshipClass(IRelationshipClass** relationship) = 0;
  /// Sets an outer join, with fresh field settings. Null removes the join.
  virtual HRESULT RebuildDisplayTable(IRelationshipClass* relationship) = 0;
};

struct COM_INTERFACE(ICorvelDefinition2, ICorvelDefinition, "ED242088-B822-4E8A-8260-CDCD1DA3044B") {
  /// The search option handed to every spatial filter of the layer.
  virtual HRESULT get_FilterOption(LONG* option) = 0;
  virtual HRESULT put_FilterOption(LONG option) = 0;
};

/// The first three methods of `ICorvelDefinition`.
struct COM_INTERFACE(ITableDefinition, IUnknown, "7E078FF6-4B77-414E-90A9-8BB352DD1608") {
  virtual HRESULT get_DefinitionExpression(BSTR* expression) = 0;
  virtual HRESULT put_DefinitionExpression(BSTR expression) = 0;
  virtual HRESULT get_DefinitionSelectionSet(ISelectionSet** set) = 0;
};

struct COM_INTERFACE(ICorvelDefinitionAdmin, IUnknown, "0C2FAA39-7EAF-4850-A5F5-C45F1239954D") {
  /// Null lifts the restriction.
  virtual HRESULT putref_DefinitionSelectionSet(ISelectionSet* set) = 0;
  /// The class that makes a layer of this kind: that of the outermost object.
  virtual HRESULT GetLayerClassID(CLSID* clsid) = 0;
  /// The IDs of a restriction that was loaded while the data was missing, or null.
  virtual HRESULT get_DefinitionIDList(IIDList** ids) = 0;
  /// The extent of the features that pass the definition.
  virtual HRESULT GetDefinitionExtent(IEnvelope** extent) = 0;
};

/// Keeps, for each join, the definition expression that was in force before it.
struct COM_INTERFACE(IPrevDefExpressionImpl, IUnknown, "76D0081C-CFE4-48C4-AA34-EBE36386DE9C") {
  virtual HRESULT SavePrevDefExpression(IRelationshipClass* join, BSTR expression) = 0;
  /// Both answer S_FALSE and an empty text for a join that has none.
  virtual HRESULT RemovePrevDefExpression(IRelationshipClass* join, BSTR* expression) = 0;
  virtual HRESULT GetPrevDefExpression(IRelationshipClass* join, BSTR* expression) = 0;
};

/// Shows only the features whose page field compares as asked with the name of the current page. The settings take
/// effect when the page name, the page helper or the definition expression is next set.
struct COM_INTERFACE(IPageDefinition, IUnknown, "252C7E53-51D5-4EAD-B22B-DCBCAFA7E6FE") {
  virtual HRESULT get_PageDefinitionEnabled(VARIANT_BOOL* enabled) = 0;
  virtual HRESULT put_PageDefinitionEnabled(VARIANT_BOOL enabled) = 0;
  virtual HRESULT get_PageNameField(BSTR* field) = 0;
  virtual HRESULT put_PageNameField(BSTR field) = 0;
  /// One of =, <>, !=, <, <=, >, >=, LIKE and NOT LIKE. Any other text is kept, and compares as =.
  virtual HRESULT get_PageComparison(BSTR* comparison) = 0;
  virtual HRESULT put_PageComparison(BSTR comparison) = 0;
};

/// The side of the page definition that the host's page series drives.
struct COM_INTERFACE(IPageDefinitionAdmin, IUnknown, "252C7E54-51D5-4EAD-B22B-DCBCAFA7E6FE") {
  /// The name as it goes into SQL, with its apostrophes doubled.
  virtual HRESULT get_PageName(BSTR* name) = 0;
  /// Null keeps the name.
  virtual HRESULT put_PageName(BSTR name) = 0;
  /// What drives the series. There is no page clause without one, nor when it is the layer itself.
  virtual HRESULT get_PageHelper(IUnknown** helper) = 0;
  /// The layer holds no reference: set null before the helper goes.
  virtual HRESULT putref_PageHelper(IUnknown* helper) = 0;
  /// `expression` with the page clause joined to it.
  virtual HRESULT GetPageWhereClause(BSTR expression, BSTR* clause) = 0;
};
