#pragma once

#include "plotra/com.h"
#include "plotra/host/name.h"

enum class quorCardinality : LONG { OneToOne = 1, OneToMany = 2, ManyToMany = 3 };

/// The part that a class plays in a relationship.
enum class quorRelationshipRole : LONG { Either = 1, Origin = 2, Destination = 3 };

/// Whether a join keeps the source rows that have no match.
enum class quorJoinOption : LONG { Outer = 0, Inner = 1 };

/// Ties the rows of two tables that have equal keys. It also answers IDataset; its name object answers IRelateName.
struct COM_INTERFACE(IRelationshipClass, IUnknown, "22B00693-8895-11D2-8A0D-006097AFF44E") {
  /// The name of the key field in the origin class.
  virtual HRESULT get_OriginKey(BSTR* field) = 0;
  /// The name of the key field in the destination class.
  virtual HRESULT get_DestinationKey(BSTR* field) = 0;
  virtual HRESULT get_OriginClass(IAliasedClass** origin) = 0;
  virtual HRESULT get_DestinationClass(IAliasedClass** destination) = 0;
  /// What the relationship is called from the origin's side. It often holds a table's name.
  virtual HRESULT get_ForwardLabel(BSTR* label) = 0;
  /// What it is called from the destination's side.
  virtual HRESULT get_BackwardLabel(BSTR* label) = 0;
  virtual HRESULT get_Cardinality(quorCardinality* cardinality) = 0;
};

struct COM_INTERFACE(IEnumRelationshipClass, IUnknown, "22B00697-8895-11D2-8A0D-006097AFF44E") {
  /// S_FALSE and null at the end.
  virtual HRESULT Next(IRelationshipClass** relationship) = 0;
  virtual HRESULT Reset() = 0;
};

/// A relationship class that no workspace stores.
struct COM_INTERFACE(IMemoryRelationshipClass, IUnknown, "60A325D2-D9C3-11D3-A154-0000F8775BF9") {
  /// Defines the relationship anew. Fails, changing nothing, when a class lacks its key.
  virtual HRESULT Init(BSTR name, IAliasedClass* origin, BSTR origin_key, IAliasedClass* destination,
                       BSTR destination_key, BSTR forward_label, BSTR backward_label, quorCardinality cardinality) = 0;
};

struct COM_INTERFACE(IMemoryRelationshipClassFactory, IUnknown, "9AAE7F41-E171-4BBA-9D77-AB6A02309116") {
  virtual HRESULT Open(BSTR name, IAliasedClass* origin, BSTR origin_key, IAliasedClass* destination,
                       BSTR destination_key, BSTR forward_label, BSTR backward_label, quorCardinality cardinality,
                       IRelationshipClass** relationship) = 0;
};

COM_CLASS(MemoryRelationshipClassFactory, "2FC5C57B-EB92-4A61-BBC5-434E388BF3B9");

/// The name of any relationship class.
struct COM_INTERFACE(IRelateName, IUnknown, "311C2EE2-DA65-11D2-8A54-000000000000") {
  /// The name of the feature dataset that holds the relationship class; null when none does.
  virtual HRESULT get_ContainerName(IDatasetName** container) = 0;
  virtual HRESULT putref_ContainerName(IDatasetName* container) = 0;
};

/// The name of a memory relationship class, which holds all of its definition. The names of the two classes are
/// handed out as they are held, so changing them changes what this name opens.
struct COM_INTERFACE(IRelationshipClassName, IUnknown, "91DBC553-EB2D-11D3-9F84-00C04F6BC886") {
  virtual HRESULT get_OriginName(IName** name) = 0;
  virtual HRESULT putref_OriginName(IName* name) = 0;
  virtual HRESULT get_DestinationName(IName** name) = 0;
  virtual HRESULT putref_DestinationName(IName* name) = 0;
  virtual HRESULT get_ForwardLabel(BSTR* label) = 0;
  virtual HRESULT put_ForwardLabel(BSTR label) = 0;
  virtual HRESULT get_BackwardLabel(BSTR* label) = 0;
  virtual HRESULT put_BackwardLabel(BSTR label) = 0;
  virtual HRESULT get_OriginKey(BSTR* field) = 0;
  virtual HRESULT put_OriginKey(BSTR field) = 0;
  virtual HRESULT get_DestinationKey(BSTR* field) = 0;
  virtual HRESULT put_DestinationKey(BSTR field) = 0;
};

COM_CLASS(RelationshipClassName, "2E3EFD0B-BE3E-4E99-9939-6800923C7B03");

/// The rows of a source table, each widened by the first matching row of a destination table. Its fields are the
/// source's and then the destination's, each qualified with its table's name; its object IDs are the source's. It
/// answers what its source answers of ITable, IFeatureClass, IDataset and IGeoDataset. The source may be a joined table
/// in turn.
struct COM_INTERFACE(IJoinedTable, IUnknown, "E9075692-7072-11D3-A11E-0000F8775BF9") {
  virtual HRESULT get_SourceTable(ITable** table) = 0;
  virtual HRESULT get_DestinationTable(ITable** table) = 0;
  virtual HRESULT get_RelationshipClass(IRelationshipClass** relationship) = 0;
};

struct COM_INTERFACE(IJoinedTableSource, IUnknown, "4561D304-1DFF-11D3-9F5D-00C04F6BC886") {
  /// The filter that the table was opened with; may be null.
  virtual HRESULT get_SourceFilter(IQueryFilter** filter) = 0;
};

struct COM_INTERFACE(IJoinedClassOptions, IUnknown, "D5A1B5BC-9A9F-4A40-BF34-69800D27EBE3") {
  virtual HRESULT get_MatchOption(quorJoinOption* option) = 0;
};

struct COM_INTERFACE(IJoinedTableFactory, IUnknown, "B3949D86-3078-4F3B-9DC8-651053366119") {
  /// With `forward` the relationship's origin is the source, otherwise its destination. `source_filter` and
  /// `source_selection`, which may be null, tell which source rows the caller will ask for; its searches restrict
  /// themselves. `destination_fields` lists the fields to append, "*" for all, and `omit_key` leaves the key out of
  /// them. `outer` keeps the source rows that have no match.
  virtual HRESULT Open(IRelationshipClass* relationship, VARIANT_BOOL forward, IQueryFilter* source_filter,
                       ISelectionSet* source_selection, BSTR destination_fields, VARIANT_BOOL omit_key,
                       VARIANT_BOOL outer, IJoinedTable** table) = 0;
};

struct COM_INTERFACE(IJoinedTableFactoryChain, IUnknown, "E766DB9C-6DDA-4881-A219-BA81BDF102E2") {
  /// Tells the factory of an open joined table, which it answers again when asked for the very same join.
  virtual HRESULT AddJoinedTable(IJoinedTable* table) = 0;
};

COM_CLASS(JoinedTableFactory, "9B4E4D0C-753A-43BB-83FB-BA16F6652E1C");

struct COM_INTERFACE(IJoinedTableName, IUnknown, "64485E14-DCCA-4747-8046-EE7D82A01928") {
  /// The name that this one holds, not a copy.
  virtual HRESULT get_RelationshipClassName(IRelationshipClassName** name) = 0;
};

COM_CLASS(JoinedTableName, "3335EFFB-563C-402A-A43F-276C8715CDF2");

/// A selection set of a joined table.
struct COM_INTERFACE(IJoinedSelectionSet, IUnknown, "90D0F0B9-5B96-4FBC-948C-D6C04B57910F") {
  /// The same rows, as a selection of the innermost source table. Adding to one set adds to the other.
  virtual HRESULT get_SourceSelectionSet(ISelectionSet** selection) = 0;
};

struct COM_INTERFACE(IJoinedSelectionSetInit, IUnknown, "7FA45F8A-A0A2-4E2C-BF71-2932CB8E0C14") {
  virtual HRESULT Init(IJoinedTable* table, ISelectionSet* source_selection) = 0;
};

COM_CLASS(JoinedSelectionSet, "6FC04EAF-F7B8-432F-B87C-C9D9B17E79BF");
