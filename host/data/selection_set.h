#pragma once

#include "host/data/table.h"
#include "plotra/host/relationship.h"

namespace quor::host::data {

/// Object IDs, sorted only when they are read, so that adding them one by one is quick in any order.
class IdSet {
 public:
  /// `ids` must ascend.
  explicit IdSet(std::vector<ObjectID> ids) : ids_(std::make_shared<std::vector<ObjectID>>(std::move(ids))) {}

  /// The IDs in ascending order. Later changes to the set leave the answer as it is.
  SharedIds Snapshot();
  void Add(std::span<const ObjectID> ids);
  void Remove(std::span<const ObjectID> ids);

 private:
  std::vector<ObjectID>& Unshared();

  std::shared_ptr<std::vector<ObjectID>> ids_;
  bool sorted_ = true;
};

/// Over a join, it shares its IDs with the selection of the join's innermost source.
class SelectionSet final
    : public Object<SelectionSet, ISelectionSet, ISelectionSetUpdate, IJoinedSelectionSet, IJoinedSelectionSetInit> {
 public:
  static constexpr const CLSID& kClassID = CLSID_JoinedSelectionSet;

  /// Until Init gives it a table, it cannot be searched.
  SelectionSet() = default;
  SelectionSet(Table* table, std::shared_ptr<IdSet> ids) : table_(table), ids_(std::move(ids)) {}

  /// The IDs of any selection set, in ascending order.
  static HRESULT IdsOf(ISelectionSet* selection, SharedIds& ids);

  HRESULT get_Target(ITable** table) override { return Answer(table, table_); }
  HRESULT get_Count(LONGLONG* count) override;
  HRESULT Add(ObjectID id) override { return AddIds(1, &id); }
  HRESULT AddIds(LONGLONG count, const ObjectID* ids) override { return Change(&IdSet::Add, count, ids); }
  HRESULT RemoveIds(LONGLONG count, const ObjectID* ids) override { return Change(&IdSet::Remove, count, ids); }
  HRESULT Combine(ISelectionSet* other, quorSetOperation operation, ISelectionSet** result) override;
  HRESULT Search(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) override;
  HRESULT Select(IQueryFilter* filter, quorSelectionType type, quorSelectionOption option, IWorkspace* scratch,
                 ISelectionSet** selection) override;
  HRESULT EnumerateIds(IEnumIDs** ids) override;
  HRESULT SearchForUpdate(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) override;

  HRESULT get_SourceSelectionSet(ISelectionSet** selection) override;
  HRESULT Init(IJoinedTable* table, ISelectionSet* source_selection) override;

 private:
  IUnknown* FindInterface(REFIID iid) override;
  bool IsPlain() const { return table_ && &table_->Base() == table_; }
  HRESULT Change(void (IdSet::*change)(std::span<const ObjectID>), LONGLONG count, const ObjectID* ids);

  ComPtr<Table> table_;
  std::shared_ptr<IdSet> ids_ = std::make_shared<IdSet>(std::vector<ObjectID>{});
  ComPtr<SelectionSet> source_;
};

}  // namespace quor::host::data
