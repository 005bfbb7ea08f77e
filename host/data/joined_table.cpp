#include "host/data/joined_table.h"

namespace quor::host::data {
namespace {

/// Takes the two tables and their keys from the relationship as it is now; it can be defined anew later.
HRESULT FindSides(JoinRequest& request) {
  JoinDefinition& sides = request.definition;
  sides.source = Table::From(Get(request.relationship, &IRelationshipClass::get_OriginClass));
  sides.source_key = Get(request.relationship, &IRelationshipClass::get_OriginKey);
  sides.destination = Table::From(Get(request.relationship, &IRelationshipClass::get_DestinationClass));
  sides.destination_key = Get(request.relationship, &IRelationshipClass::get_DestinationKey);
  if (!request.forward) {
    std::swap(sides.source, sides.destination);
    std::swap(sides.source_key, sides.destination_key);
  }
  return sides.source && sides.destination ? S_OK : E_INVALIDARG;
}

HRESULT OpenJoin(JoinRequest request, ComPtr<JoinedTable>& table) {
  const CatalogEntry& source = request.definition.source->Entry();
  const CatalogEntry entry{source.name + L'_' + request.definition.destination->Entry().name, source.type, source.kind};
  std::shared_ptr<RowStore> store;
  RETURN_IF_FAILED(OpenJoinStore(entry.name, request.definition, store));
  table = Make<JoinedTable>(entry, std::move(store), std::move(request));
  return S_OK;
}

/// Unlike a stored table, a join is a new object each time it is opened.
bool SameRows(Table* a, Table* b) { return a == b || Get(As<IClone>(a), &IClone::IsEqual, As<IClone>(b)); }

}  // namespace

HRESULT JoinedTable::Joining::Clone(IClone** copy) try {
  ComPtr<JoinedTable> table;
  RETURN_IF_FAILED(OpenJoin(request_, table));
  return AnswerAs(copy, table);
}
CATCH_RETURN()

HRESULT JoinedTable::Joining::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  const auto* join = dynamic_cast<Joining*>(other);
  if (!join) return Answer(equal, false);
  const JoinDefinition& a = request_.definition;
  const JoinDefinition& b = join->request_.definition;
  return Answer(equal, EqualsNoCase(a.source_key, b.source_key) && EqualsNoCase(a.destination_key, b.destination_key) &&
                           a.options == b.options && SameRows(a.source, b.source) &&
                           SameRows(a.destination, b.destination));
}

IUnknown* JoinedTable::FindInterface(REFIID iid) {
  IUnknown* found = FindInterfaceIn(iid, join_);
  return found ? found : Table::FindInterface(iid);
}

bool JoinedTable::Serves(const JoinRequest& request) const {
  const JoinRequest& own = join_.Request();
  return own.relationship == request.relationship && own.definition == request.definition &&
         Get(own.source_filter, &IQueryFilter::get_WhereClause) ==
             Get(request.source_filter, &IQueryFilter::get_WhereClause);
}

HRESULT JoinedTable::MakeName(ComPtr<IName>& name) {
  const JoinRequest& request = join_.Request();
  const auto relationship =
      As<IRelationshipClassName>(Get(As<IDataset>(request.relationship), &IDataset::get_NameObject));
  if (!relationship) return E_NOINTERFACE;
  const auto made = Make<JoinedTableName>(relationship, request.forward, request.definition.options);
  made->Describe(nullptr, entry_);
  return Store(name, made);
}

HRESULT JoinedTableFactory::Open(IRelationshipClass* relationship, VARIANT_BOOL forward, IQueryFilter* source_filter,
                                 ISelectionSet* /*source_selection*/, BSTR destination_fields, VARIANT_BOOL omit_key,
                                 VARIANT_BOOL outer, IJoinedTable** table) try {
  RETURN_IF_NULL(relationship, table);
  *table = nullptr;
  JoinRequest request{relationship, forward != VARIANT_FALSE, source_filter, {}};
  request.definition.options = {destination_fields, omit_key != VARIANT_FALSE, outer != VARIANT_FALSE};
  RETURN_IF_FAILED(FindSides(request));
  for (const auto& known : known_) {
    if (known->Serves(request)) return AnswerAs(table, known);
  }
  ComPtr<JoinedTable> opened;
  RETURN_IF_FAILED(OpenJoin(std::move(request), opened));
  return AnswerAs(table, opened);
}
CATCH_RETURN()

HRESULT JoinedTableFactory::AddJoinedTable(IJoinedTable* table) try {
  auto* own = dynamic_cast<JoinedTable*>(As<ITable>(table).Get());
  if (!own) return E_INVALIDARG;
  known_.emplace_back(own);
  return S_OK;
}
CATCH_RETURN()

HRESULT JoinedTableName::OpenTarget(ComPtr<IUnknown>& object) {
  ComPtr<IUnknown> relationship;
  RETURN_IF_FAILED(OpenName(relationship_, relationship));
  JoinRequest request{As<IRelationshipClass>(relationship), forward_, nullptr, {}};
  request.definition.options = options_;
  RETURN_IF_FAILED(FindSides(request));
  ComPtr<JoinedTable> table;
  RETURN_IF_FAILED(OpenJoin(std::move(request), table));
  return Store(object, table->Inner());
}

void JoinedTableName::ReadMore(StreamReader& in) {
  bool has_shapes = false;
  in.Bool(has_shapes).Object(relationship_).Bool(forward_);
  in.Text(options_.destination_fields).Bool(options_.omit_key).Bool(options_.outer);
  entry_.type = has_shapes ? quorDatasetType::FeatureClass : quorDatasetType::Table;
}

void JoinedTableName::WriteMore(StreamWriter& out) const {
  out.Bool(entry_.type == quorDatasetType::FeatureClass).Object(relationship_).Bool(forward_);
  out.Text(options_.destination_fields).Bool(options_.omit_key).Bool(options_.outer);
}

}  // namespace quor::host::data
