/*
 * Holds the settings of a sort and its result. Callers set the table and the fields, call Sort,
 * and can then take several cursors from get_Rows without sorting again.
 */
#pragma once

#include <unordered_set>

#include "host/data/table.h"

namespace quor::host::data {

/// Sorts the keys alone. The rows are read afterwards, one by one, by their IDs.
class TableSort final : public Object<TableSort, ITableSort, ITableSortOptions> {
 public:
  static constexpr const CLSID& kClassID = CLSID_TableSort;

  HRESULT putref_Table(ITable* table) override;
  HRESULT putref_SelectionSet(ISelectionSet* selection) override { return Store(selection_, selection); }
  HRESULT putref_QueryFilter(IQueryFilter* filter) override { return Store(filter_, filter); }
  HRESULT put_Fields(BSTR fields) override { return Store(fields_, fields); }
  HRESULT put_Ascending(BSTR field, VARIANT_BOOL ascending) override;
  HRESULT putref_Compare(ITableSortCallBack* compare) override { return Store(compare_, compare); }
  HRESULT get_Rows(ICursor** rows) override;
  HRESULT Sort(ITrackCancel* cancel) override;
  // Affects only the cursors opened later, so it needs no new Sort.
  HRESULT put_SortOption(VARIANT_BOOL recycling) override { return Store(recycling_, recycling != VARIANT_FALSE); }

 private:
  struct Key {
    LONG index;
    bool descending;
  };

  /// The IDs of the rows, and their keys row after row.
  struct Unsorted {
    // One per row, in the order of reading.
    std::vector<ObjectID> ids;
    // Holds as many values per row as there are keys: with 2 keys, row 1 has positions 2 and 3.
    std::vector<Value> values;
  };

  HRESULT FindKeys(std::vector<Key>& keys) const;
  HRESULT ReadKeys(const std::vector<Key>& keys, ITrackCancel* cancel, Unsorted& rows) const;
  bool Precedes(const std::vector<Key>& keys, const Value* first, const Value* second) const;

  ComPtr<Table> table_;
  ComPtr<ISelectionSet> selection_;
  ComPtr<IQueryFilter> filter_;
  ComPtr<ITableSortCallBack> compare_;
  // Separated by commas, the most significant key first.
  String fields_;
  /// In lower case.
  std::unordered_set<String> descending_;
  bool recycling_ = false;
  // Null until a Sort succeeds; an empty list is a valid result without rows.
  SharedIds order_;
};

}  // namespace quor::host::data
