/// Where a layer's data comes from, and how it is found again: the source, its join and its relates.
#pragma once

#include "plotra/com.h"
#include "plotra/host/relationship.h"

/// A layer, or a renderer, that keeps the name of its data.
struct COM_INTERFACE(IDataLayer, IUnknown, "6CA416B1-E160-11D2-9F4E-00C04F6BC78E") {
  /// Outlives the data: a layer whose source is missing still has it. May be null.
  virtual HRESULT get_DataSourceName(IName** name) = 0;
  /// Opens `name` and binds what it stands for. Null forgets the stored name.
  virtual HRESULT Connect(IName* name) = 0;
  virtual HRESULT get_DataSourceSupported(IName* name, VARIANT_BOOL* supported) = 0;
  /// Opens the stored name, and failing that looks for the data where the dataset name `context` (may be null) is.
  /// S_FALSE without a stored name.
  virtual HRESULT ConnectStoredName(IName* context, VARIANT_BOOL* connected) = 0;
  /// The folder of the document. When it is not empty, paths are saved relative to it; they are loaded relative to the
  /// current directory.
  virtual HRESULT get_RelativeBasePath(BSTR* path) = 0;
  virtual HRESULT put_RelativeBasePath(BSTR path) = 0;
};

struct COM_INTERFACE(IDataLayer2, IDataLayer, "E9D11F65-6936-4408-B69F-D91552EB9C4A") {
  /// Lets go of the data and keeps its name.
  virtual HRESULT Disconnect() = 0;
  virtual HRESULT InWorkspace(IWorkspace* workspace, VARIANT_BOOL* inside) = 0;
};

struct COM_INTERFACE(ILayerRepair, IUnknown, "DD2F2F54-CD5F-11D4-9BD1-00C04FA33299") {
  /// The host's code for the kind of dataset to offer when the source is missing.
  virtual HRESULT get_RepairType(LONG* type) = 0;
};

/// The join of a feature layer. Field settings and stored field names follow each change of it.
struct COM_INTERFACE(IDisplayRelationshipClass, IUnknown, "55A4E17E-8682-42BA-8866-AB04DB883934") {
  /// S_FALSE when there is no join.
  virtual HRESULT get_JoinType(quorJoinOption* option) = 0;
  virtual HRESULT get_RelationshipClass(IRelationshipClass** relationship) = 0;
  /// Null removes the join.
  virtual HRESULT DisplayRelationshipClass(IRelationshipClass* relationship, quorJoinOption option) = 0;
};

/// Lists and repairs the join, which the layer keeps by name while it cannot be opened.
struct COM_INTERFACE(IDataSourceHelperJoins, IUnknown, "D19C48B1-7D31-4238-8A8D-8B2F1F574EB4") {
  virtual HRESULT get_HasJoins(VARIANT_BOOL* has_joins) = 0;
  /// E_FAIL when there is no join.
  virtual HRESULT get_JoinName(IRelationshipClassName** name) = 0;
  /// Joins what `name` opens; a name that does not open takes the place of the join.
  virtual HRESULT RepairJoin(IRelationshipClassName* name) = 0;
};

/// The open relates of a layer: links to rows of other tables that do not change what it shows.
struct COM_INTERFACE(IRelationshipClassCollection, IUnknown, "741D6114-FB6B-11D3-ADF5-00C04FA33A15") {
  virtual HRESULT get_RelationshipClasses(IEnumRelationshipClass** relationships) = 0;
  /// Null when `object_class` takes that role in none.
  virtual HRESULT FindRelationshipClasses(IAliasedClass* object_class, quorRelationshipRole role,
                                          IEnumRelationshipClass** relationships) = 0;
};

struct COM_INTERFACE(IRelationshipClassCollectionEdit, IUnknown, "B725DE95-FF76-11D3-A0B5-00C04F6BC626") {
  /// S_FALSE when it is there already; E_FAIL for one that has no name to be saved by.
  virtual HRESULT AddRelationshipClass(IRelationshipClass* relationship) = 0;
  /// E_FAIL when it is not there.
  virtual HRESULT RemoveRelationshipClass(IRelationshipClass* relationship) = 0;
  virtual HRESULT RemoveAllRelationshipClasses() = 0;
};

/// Lists and repairs the relates: first the open ones, then those kept by name. A bad index gives E_INVALIDARG.
struct COM_INTERFACE(IDataSourceHelperRelates, IUnknown, "2570881A-F13E-4C57-8D13-43AC89781541") {
  virtual HRESULT get_HasRelates(VARIANT_BOOL* has_relates) = 0;
  virtual HRESULT get_RelateCount(LONG* count) = 0;
  virtual HRESULT GetRelateName(LONG index, IRelateName** name) = 0;
  /// Replaces the relate by what `name` opens, or by the name when it does not open.
  virtual HRESULT RepairRelate(LONG index, IRelateName* name) = 0;
};
