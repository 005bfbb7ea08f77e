/*
 * Reads, builds and searches selection sets, and takes a joined set back to its source. Both
 * makers ask for an empty ID set and leave the rest to Fill, which stores it only after the IDs
 * are in, so a failure leaves the caller's set as it was.
 */
#include "corvel/selection_sets.h"

#include "corvel/facet.h"
#include "plotra/host/relationship.h"

namespace quor::plotra::corvel {

HRESULT ListIds(ISelectionSet* set, std::vector<ObjectID>& ids) {
  // Cleared first, so a null set gives an empty list and success.
  ids.clear();
  if (!set) return S_OK;
  const auto enumerator = Get(set, &ISelectionSet::EnumerateIds);
  if (!enumerator) return E_FAIL;
  HRESULT result = S_OK;
  for (ObjectID id = 0; (result = enumerator->Next(&id)) == S_OK;) ids.push_back(id);
  // Any other success code just ends the list. After a failure, the IDs read so far remain in it.
  return FAILED(result) ? E_FAIL : S_OK;
}

namespace {

HRESULT Fill(ISelectionSet* made, std::span<const ObjectID> ids, ComPtr<ISelectionSet>& set) {
  if (!made) return E_FAIL;
  if (!ids.empty()) RETURN_IF_FAILED(made->AddIds(std::ssize(ids), ids.data()));
  return Store(set, made);
}

}  // namespace

HRESULT MakeSelectionSet(IUnknown* table, std::span<const ObjectID> ids, ComPtr<ISelectionSet>& set) {
  ComPtr<ISelectionSet> made;
  RETURN_IF_FAILED(PassOn(table, &ITable::Select, nullptr, quorSelectionType::IdSet, quorSelectionOption::Empty,
                          nullptr, made.Put()));
  return Fill(made, ids, set);
}

HRESULT MakeFeatureSelection(IFeatureClass* feature_class, std::span<const ObjectID> ids, ComPtr<ISelectionSet>& set) {
  if (!feature_class) return E_FAIL;
  ComPtr<ISelectionSet> made;
  RETURN_IF_FAILED(
      feature_class->Select(nullptr, quorSelectionType::IdSet, quorSelectionOption::Empty, nullptr, made.Put()));
  return Fill(made, ids, set);
}

HRESULT UnjoinSelectionSet(ComPtr<ISelectionSet>& set) {
  const auto joined = As<IJoinedSelectionSet>(set);
  // `joined` holds its own reference, so the old set outlives the overwriting of `set`.
  return joined ? joined->get_SourceSelectionSet(set.Put()) : S_OK;
}

HRESULT SearchFeatures(ISelectionSet* set, IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) {
  ComPtr<ICursor> rows;
  const HRESULT result = set->Search(filter, recycling, rows.Put());
  *cursor = As<IFeatureCursor>(rows).Detach();
  // Success can come with a null cursor, when the rows are not features, so callers must test
  // both.
  return result;
}

}  // namespace quor::plotra::corvel
