#pragma once

#include "host/data/join_store.h"
#include "host/data/names.h"
#include "host/data/value_object.h"
#include "plotra/host/relationship.h"

namespace quor::host::data {

/// What a joined table was opened with.
struct JoinRequest {
  ComPtr<IRelationshipClass> relationship;
  bool forward = true;
  ComPtr<IQueryFilter> source_filter;
  JoinDefinition definition;
};

class JoinedTable final : public Table {
 public:
  JoinedTable(const CatalogEntry& entry, std::shared_ptr<RowStore> store, JoinRequest request)
      : Table(request.definition.source->Home(), entry, std::move(store)), join_(*this, std::move(request)) {}

  Table& Base() override { return join_.Request().definition.source->Base(); }
  /// Whether opening `request` would give a table just like this one.
  bool Serves(const JoinRequest& request) const;

 private:
  class Joining : public Facet<IJoinedTable, IJoinedTableSource, IJoinedClassOptions, IClone> {
   public:
    Joining(Unknown& owner, JoinRequest request) : Facet(owner), request_(std::move(request)) {}

    const JoinRequest& Request() const { return request_; }

    HRESULT get_SourceTable(ITable** table) override { return Answer(table, request_.definition.source); }
    HRESULT get_DestinationTable(ITable** table) override { return Answer(table, request_.definition.destination); }
    HRESULT get_RelationshipClass(IRelationshipClass** relationship) override {
      return Answer(relationship, request_.relationship);
    }
    HRESULT get_SourceFilter(IQueryFilter** filter) override { return Answer(filter, request_.source_filter); }
    HRESULT get_MatchOption(quorJoinOption* option) override {
      return Answer(option, request_.definition.options.outer ? quorJoinOption::Outer : quorJoinOption::Inner);
    }

    HRESULT Clone(IClone** copy) override;
    HRESULT Assign(IClone* /*source*/) override { return kDataErrorReadOnly; }
    HRESULT IsEqual(IClone* other, VARIANT_BOOL* equal) override;
    HRESULT IsIdentical(IClone* other, VARIANT_BOOL* identical) override {
      return AnswerIdentical(this, other, identical);
    }

   private:
    JoinRequest request_;
  };

  IUnknown* FindInterface(REFIID iid) override;
  HRESULT MakeName(ComPtr<IName>& name) override;

  Joining join_;
};

class JoinedTableFactory final : public Object<JoinedTableFactory, IJoinedTableFactory, IJoinedTableFactoryChain> {
 public:
  static constexpr const CLSID& kClassID = CLSID_JoinedTableFactory;

  HRESULT Open(IRelationshipClass* relationship, VARIANT_BOOL forward, IQueryFilter* source_filter,
               ISelectionSet* source_selection, BSTR destination_fields, VARIANT_BOOL omit_key, VARIANT_BOOL outer,
               IJoinedTable** table) override;
  HRESULT AddJoinedTable(IJoinedTable* table) override;

 private:
  std::vector<ComPtr<JoinedTable>> known_;
};

class JoinedTableName final : public Object<JoinedTableName, DatasetName, IJoinedTableName> {
 public:
  static constexpr const CLSID& kClassID = CLSID_JoinedTableName;

  JoinedTableName() = default;
  JoinedTableName(IRelationshipClassName* relationship, bool forward, JoinOptions options)
      : relationship_(relationship), forward_(forward), options_(std::move(options)) {}

  HRESULT get_RelationshipClassName(IRelationshipClassName** name) override { return Answer(name, relationship_); }

 private:
  HRESULT OpenTarget(ComPtr<IUnknown>& object) override;
  void ReadMore(StreamReader& in) override;
  void WriteMore(StreamWriter& out) const override;

  ComPtr<IRelationshipClassName> relationship_;
  bool forward_ = true;
  JoinOptions options_;
};

}  // namespace quor::host::data
