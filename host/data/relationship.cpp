#include "host/data/relationship.h"

namespace quor::host::data {
namespace {

/// The table behind `object`, which must have the field `key`.
HRESULT TableWithKey(IUnknown* object, const String& key, ComPtr<Table>& table) {
  table = Table::From(As<ITable>(object));
  if (!table) return E_INVALIDARG;
  return table->GetSchema()->Resolve(key) == kNoField ? UnknownField(key) : S_OK;
}

}  // namespace

HRESULT RelationshipClass::Define(const String& name, IUnknown* origin, IUnknown* destination,
                                  RelationshipTerms terms) {
  RETURN_IF_NULL(origin, destination);
  ComPtr<Table> origin_table;
  ComPtr<Table> destination_table;
  RETURN_IF_FAILED(TableWithKey(origin, terms.origin_key, origin_table));
  RETURN_IF_FAILED(TableWithKey(destination, terms.destination_key, destination_table));
  entry_ = {name, quorDatasetType::RelationshipClass};
  origin_ = origin_table;
  destination_ = destination_table;
  terms_ = std::move(terms);
  return S_OK;
}

HRESULT RelationshipClass::Init(BSTR name, IAliasedClass* origin, BSTR origin_key, IAliasedClass* destination,
                                BSTR destination_key, BSTR forward_label, BSTR backward_label,
                                quorCardinality cardinality) try {
  return Define(name, origin, destination, {origin_key, destination_key, forward_label, backward_label, cardinality});
}
CATCH_RETURN()

HRESULT RelationshipClass::MakeName(ComPtr<IName>& name) {
  const auto made = Make<RelationshipClassName>(entry_.name, terms_);
  ComPtr<IName> side;
  RETURN_IF_FAILED(origin_->get_NameObject(side.Put()));
  made->putref_OriginName(side);
  RETURN_IF_FAILED(destination_->get_NameObject(side.Put()));
  made->putref_DestinationName(side);
  return Store(name, made);
}

HRESULT RelationshipClassFactory::Open(BSTR name, IAliasedClass* origin, BSTR origin_key, IAliasedClass* destination,
                                       BSTR destination_key, BSTR forward_label, BSTR backward_label,
                                       quorCardinality cardinality, IRelationshipClass** relationship) try {
  RETURN_IF_FAILED(Answer(relationship, nullptr));
  const auto made = Make<RelationshipClass>();
  RETURN_IF_FAILED(
      made->Init(name, origin, origin_key, destination, destination_key, forward_label, backward_label, cardinality));
  return Answer(relationship, made);
}
CATCH_RETURN()

HRESULT RelationshipClassName::OpenTarget(ComPtr<IUnknown>& object) {
  ComPtr<IUnknown> origin;
  ComPtr<IUnknown> destination;
  RETURN_IF_FAILED(OpenName(origin_, origin));
  RETURN_IF_FAILED(OpenName(destination_, destination));
  const auto relationship = Make<RelationshipClass>();
  RETURN_IF_FAILED(relationship->Define(entry_.name, origin, destination, terms_));
  return Store(object, relationship->Inner());
}

void RelationshipClassName::ReadMore(StreamReader& in) {
  in.Object(origin_).Text(terms_.origin_key).Object(destination_).Text(terms_.destination_key);
  in.Text(terms_.forward_label).Text(terms_.backward_label).Long(terms_.cardinality);
}

void RelationshipClassName::WriteMore(StreamWriter& out) const {
  out.Object(origin_).Text(terms_.origin_key).Object(destination_).Text(terms_.destination_key);
  out.Text(terms_.forward_label).Text(terms_.backward_label).Long(terms_.cardinality);
}

}  // namespace quor::host::data
