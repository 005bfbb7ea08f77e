/*
 * Keeps selections as sets of object IDs that cursors and enumerators can go on reading while the
 * set changes. IdSet copies its vector before a change if a snapshot still holds it, and sorts it
 * when it is next read. SelectionSet passes such snapshots to its table for searches. A selection
 * over a join holds the same IdSet as its source, so a change through either shows in both.
 */
#include "host/data/selection_set.h"

#include <algorithm>
#include <iterator>

namespace quor::host::data {
namespace {

class IdEnumerator final : public Object<IdEnumerator, IEnumIDs> {
 public:
  explicit IdEnumerator(SharedIds ids) : ids_(std::move(ids)) {}

  HRESULT Next(ObjectID* id) override {
    // Stored first, so that the caller finds -1 beside the S_FALSE that ends the list.
    RETURN_IF_FAILED(Answer(id, -1));
    return position_ < ids_->size() ? Answer(id, (*ids_)[position_++]) : S_FALSE;
  }

  HRESULT Reset() override { return Store(position_, 0U); }

 private:
  SharedIds ids_;
  size_t position_ = 0;
};

}  // namespace

SharedIds IdSet::Snapshot() {
  // Sorting in place disturbs no earlier snapshot: `sorted_` turns false only in Add, after
  // Unshared has made the vector this set's own. Adding 5, 3, 5 to an empty set clears the flag at
  // 3, and the snapshot is 3, 5.
  if (!std::exchange(sorted_, true)) {
    std::ranges::sort(*ids_);
    ids_->erase(std::unique(ids_->begin(), ids_->end()), ids_->end());
  }
  return ids_;
}

std::vector<ObjectID>& IdSet::Unshared() {
  if (ids_.use_count() > 1) ids_ = std::make_shared<std::vector<ObjectID>>(*ids_);
  return *ids_;
}

void IdSet::Add(std::span<const ObjectID> ids) {
  std::vector<ObjectID>& own = Unshared();
  for (const ObjectID id : ids) {
    if (!own.empty() && id <= own.back()) sorted_ = false;
    own.push_back(id);
  }
}

void IdSet::Remove(std::span<const ObjectID> ids) {
  std::vector<ObjectID> unwanted(ids.begin(), ids.end());
  std::ranges::sort(unwanted);
  // Erasing keeps the order of what remains, so `sorted_` still holds, and repeats not yet weeded
  // out go as well.
  std::erase_if(Unshared(), [&](ObjectID id) { return std::ranges::binary_search(unwanted, id); });
}

HRESULT SelectionSet::IdsOf(ISelectionSet* selection, SharedIds& ids) {
  ComPtr<IEnumIDs> enumerator;
  RETURN_IF_FAILED(selection->EnumerateIds(enumerator.Put()));
  IdSet found{{}};
  for (ObjectID id = 0; enumerator && enumerator->Next(&id) == S_OK;) found.Add({&id, 1});
  ids = found.Snapshot();
  return S_OK;
}

IUnknown* SelectionSet::FindInterface(REFIID iid) {
  // A selection without a table is not plain, so Init can still be reached on a new object.
  const bool refused = (iid == IID_IJoinedSelectionSet || iid == IID_IJoinedSelectionSetInit) && IsPlain();
  return refused ? nullptr : FindOwnInterface(iid);
}

HRESULT SelectionSet::get_Count(LONGLONG* count) { return Answer(count, ids_->Snapshot()->size()); }

HRESULT SelectionSet::Change(void (IdSet::*change)(std::span<const ObjectID>), LONGLONG count,
                             const ObjectID* ids) try {
  // Checked before the cast, which would turn a negative count into a huge one.
  if (count < 0) return E_INVALIDARG;
  if (count > 0) RETURN_IF_NULL(ids);
  (*ids_.*change)({ids, static_cast<size_t>(count)});
  return S_OK;
}
CATCH_RETURN()

HRESULT SelectionSet::Combine(ISelectionSet* other, quorSetOperation operation, ISelectionSet** result) try {
  RETURN_IF_NULL(other, result);
  *result = nullptr;
  const SharedIds first = ids_->Snapshot();
  SharedIds second;
  RETURN_IF_FAILED(IdsOf(other, second));
  std::vector<ObjectID> combined;
  const auto out = std::back_inserter(combined);
  // These algorithms need ascending input and give ascending output, which is what IdSet's
  // constructor asks for. From 1, 2, 3 and 2, 4, the symmetric difference is 1, 3, 4.
  switch (operation) {
    case quorSetOperation::Union: std::ranges::set_union(*first, *second, out); break;
    case quorSetOperation::Intersection: std::ranges::set_intersection(*first, *second, out); break;
    case quorSetOperation::Difference: std::ranges::set_difference(*first, *second, out); break;
    case quorSetOperation::SymmetricDifference: std::ranges::set_symmetric_difference(*first, *second, out); break;
    default: return E_INVALIDARG;
  }
  return Answer(result, Make<SelectionSet>(table_, std::make_shared<IdSet>(std::move(combined))));
}
CATCH_RETURN()

HRESULT SelectionSet::Search(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) {
  return table_ ? table_->OpenCursor(filter, {.ids = ids_->Snapshot()}, recycling, cursor) : E_UNEXPECTED;
}

HRESULT SelectionSet::SearchForUpdate(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) {
  return table_ ? table_->OpenUpdateCursor(filter, ids_->Snapshot(), recycling, cursor) : E_UNEXPECTED;
}

HRESULT SelectionSet::Select(IQueryFilter* filter, quorSelectionType /*type*/, quorSelectionOption option,
                             IWorkspace* /*scratch*/, ISelectionSet** selection) {
  return table_ ? table_->SelectAmong(filter, ids_->Snapshot(), option, selection) : E_UNEXPECTED;
}

HRESULT SelectionSet::EnumerateIds(IEnumIDs** ids) try { return Answer(ids, Make<IdEnumerator>(ids_->Snapshot())); }
CATCH_RETURN()

HRESULT SelectionSet::get_SourceSelectionSet(ISelectionSet** selection) try {
  if (!table_) return E_UNEXPECTED;
  if (!source_) source_ = Make<SelectionSet>(&table_->Base(), ids_);
  return Answer(selection, source_);
}
CATCH_RETURN()

HRESULT SelectionSet::Init(IJoinedTable* table, ISelectionSet* source_selection) {
  RETURN_IF_NULL(table, source_selection);
  const ComPtr<Table> joined = Table::From(As<ITable>(table));
  auto* source = dynamic_cast<SelectionSet*>(source_selection);
  // The IDs stand for rows of the innermost table, so both sides must rest on the same one.
  if (!joined || !source || !source->table_ || &source->table_->Base() != &joined->Base()) return E_INVALIDARG;
  table_ = joined;
  ids_ = source->ids_;
  // A source that is itself over a join is not kept; get_SourceSelectionSet then makes a plain one
  // when asked.
  source_ = source->IsPlain() ? source : nullptr;
  return S_OK;
}

}  // namespace quor::host::data
