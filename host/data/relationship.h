#pragma once

#include "host/data/names.h"
#include "host/data/table.h"
#include "plotra/host/relationship.h"

namespace quor::host::data {

/// All of a relationship but its name and its two classes.
struct RelationshipTerms {
  String origin_key;
  String destination_key;
  String forward_label;
  String backward_label;
  quorCardinality cardinality = quorCardinality::OneToOne;
};

class RelationshipClass final
    : public Object<RelationshipClass, IRelationshipClass, IMemoryRelationshipClass, Dataset> {
 public:
  HRESULT Define(const String& name, IUnknown* origin, IUnknown* destination, RelationshipTerms terms);

  Workspace& Home() override { return origin_->Home(); }

  HRESULT get_OriginKey(BSTR* field) override { return Answer(field, terms_.origin_key); }
  HRESULT get_DestinationKey(BSTR* field) override { return Answer(field, terms_.destination_key); }
  HRESULT get_OriginClass(IAliasedClass** origin) override { return Answer(origin, origin_); }
  HRESULT get_DestinationClass(IAliasedClass** destination) override { return Answer(destination, destination_); }
  HRESULT get_ForwardLabel(BSTR* label) override { return Answer(label, terms_.forward_label); }
  HRESULT get_BackwardLabel(BSTR* label) override { return Answer(label, terms_.backward_label); }
  HRESULT get_Cardinality(quorCardinality* cardinality) override { return Answer(cardinality, terms_.cardinality); }

  HRESULT Init(BSTR name, IAliasedClass* origin, BSTR origin_key, IAliasedClass* destination, BSTR destination_key,
               BSTR forward_label, BSTR backward_label, quorCardinality cardinality) override;

 private:
  HRESULT MakeName(ComPtr<IName>& name) override;

  ComPtr<Table> origin_;
  ComPtr<Table> destination_;
  RelationshipTerms terms_;
};

class RelationshipClassFactory final : public Object<RelationshipClassFactory, IMemoryRelationshipClassFactory> {
 public:
  static constexpr const CLSID& kClassID = CLSID_MemoryRelationshipClassFactory;

  HRESULT Open(BSTR name, IAliasedClass* origin, BSTR origin_key, IAliasedClass* destination, BSTR destination_key,
               BSTR forward_label, BSTR backward_label, quorCardinality cardinality,
               IRelationshipClass** relationship) override;
};

class RelationshipClassName final
    : public Object<RelationshipClassName, DatasetName, IRelateName, IRelationshipClassName> {
 public:
  static constexpr const CLSID& kClassID = CLSID_RelationshipClassName;

  explicit RelationshipClassName(const String& name = {}, RelationshipTerms terms = {}) : terms_(std::move(terms)) {
    entry_ = {name, quorDatasetType::RelationshipClass};
  }

  HRESULT get_ContainerName(IDatasetName** container) override { return AnswerContainer(container); }
  HRESULT putref_ContainerName(IDatasetName* container) override { return SetContainer(container); }

  HRESULT get_OriginName(IName** name) override { return Answer(name, origin_); }
  HRESULT putref_OriginName(IName* name) override { return Store(origin_, name); }
  HRESULT get_DestinationName(IName** name) override { return Answer(name, destination_); }
  HRESULT putref_DestinationName(IName* name) override { return Store(destination_, name); }
  HRESULT get_ForwardLabel(BSTR* label) override { return Answer(label, terms_.forward_label); }
  HRESULT put_ForwardLabel(BSTR label) override { return Store(terms_.forward_label, label); }
  HRESULT get_BackwardLabel(BSTR* label) override { return Answer(label, terms_.backward_label); }
  HRESULT put_BackwardLabel(BSTR label) override { return Store(terms_.backward_label, label); }
  HRESULT get_OriginKey(BSTR* field) override { return Answer(field, terms_.origin_key); }
  HRESULT put_OriginKey(BSTR field) override { return Store(terms_.origin_key, field); }
  HRESULT get_DestinationKey(BSTR* field) override { return Answer(field, terms_.destination_key); }
  HRESULT put_DestinationKey(BSTR field) override { return Store(terms_.destination_key, field); }

 private:
  HRESULT OpenTarget(ComPtr<IUnknown>& object) override;
  void ReadMore(StreamReader& in) override;
  void WriteMore(StreamWriter& out) const override;

  ComPtr<IName> origin_;
  ComPtr<IName> destination_;
  RelationshipTerms terms_;
};

}  // namespace quor::host::data
