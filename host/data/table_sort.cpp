/*
 * Sorts a table in memory by its key fields and keeps only the row IDs in their new order. Sort
 * resolves the keys, reads them and orders the rows; get_Rows then opens cursors over that order.
 * A new table discards the order, but new fields, directions or callbacks take effect only at the
 * next Sort.
 */
#include "host/data/table_sort.h"

#include <algorithm>
#include <numeric>

#include "host/data/selection_set.h"
#include "plotra/host/display.h"

namespace quor::host::data {

HRESULT TableSort::putref_Table(ITable* table) {
  table_ = Table::From(table);
  order_ = nullptr;
  // From answers null for a null table and for a foreign object alike. The first clears the
  // setting and succeeds, the second is an error.
  return table_ || !table ? S_OK : E_INVALIDARG;
}

HRESULT TableSort::put_Ascending(BSTR field, VARIANT_BOOL ascending) try {
  // FindKeys looks names up in this same form, so " Name" and "NAME" are one key.
  const String key = ToLower(Trim(String{field}));
  if (ascending) {
    descending_.erase(key);
  } else {
    descending_.insert(key);
  }
  return S_OK;
}
CATCH_RETURN()

HRESULT TableSort::get_Rows(ICursor** rows) {
  RETURN_IF_FAILED(Answer(rows, nullptr));
  // The filter was applied while the keys were read, so rows are not tested again.
  return order_ ? table_->OpenCursor(filter_, {.ids = order_, .test_rows = false}, recycling_, rows) : E_UNEXPECTED;
}

HRESULT TableSort::Sort(ITrackCancel* cancel) try {
  // Dropped first, so that a failed Sort leaves no outdated order behind.
  order_ = nullptr;
  if (!table_) return E_UNEXPECTED;
  std::vector<Key> keys;
  Unsorted rows;
  RETURN_IF_FAILED(FindKeys(keys));
  RETURN_IF_FAILED(ReadKeys(keys, cancel, rows));

  std::vector<size_t> positions(rows.ids.size());
  std::iota(positions.begin(), positions.end(), 0);
  std::ranges::stable_sort(positions, [&](size_t first, size_t second) {
    // The keys lie in one flat list: with 2 keys, those of row 3 start at 6. Rows with equal keys
    // keep the order in which they were read.
    return Precedes(keys, &rows.values[first * keys.size()], &rows.values[second * keys.size()]);
  });
  auto order = std::make_shared<std::vector<ObjectID>>();
  for (const size_t position : positions) order->push_back(rows.ids[position]);
  order_ = std::move(order);
  return S_OK;
}
CATCH_RETURN()

HRESULT TableSort::FindKeys(std::vector<Key>& keys) const {
  for (const String& item : Split(fields_, L",")) {
    const String name = Trim(item);
    const LONG index = table_->GetSchema()->Resolve(name);
    if (index == kNoField) return UnknownField(name);
    keys.push_back({index, descending_.contains(ToLower(name))});
  }
  return keys.empty() ? E_UNEXPECTED : S_OK;
}

HRESULT TableSort::ReadKeys(const std::vector<Key>& keys, ITrackCancel* cancel, Unsorted& rows) const {
  constexpr size_t kRowsBetweenCancelTests = 1024;
  ScanOptions options{.fields = fields_};
  if (selection_) RETURN_IF_FAILED(SelectionSet::IdsOf(selection_, options.ids));
  Scan scan;
  RETURN_IF_FAILED(StartScan(table_->Rows(), filter_, options, scan));
  return ForEachRecord(*scan.reader, *scan.schema, [&](const Record& record) {
    VARIANT_BOOL go_on = VARIANT_TRUE;
    // Asked before rows 0, 1024, 2048 and so on. On a cancel the lists are emptied, so that no
    // partial reading gets sorted.
    if (cancel && rows.ids.size() % kRowsBetweenCancelTests == 0 && cancel->Continue(&go_on) != S_OK) {
      rows = {};
      return S_FALSE;
    }
    rows.ids.push_back(record.Id());
    for (const Key& key : keys) rows.values.push_back(record[key.index]);
    return S_OK;
  });
}

bool TableSort::Precedes(const std::vector<Key>& keys, const Value* first, const Value* second) const {
  for (LONG position = 0; HasIndex(keys, position); ++position) {
    const Key& key = keys[position];
    const quorFieldType type = table_->GetSchema()->Field(key.index).type;
    const LONG order = compare_ ? Get(compare_, &ITableSortCallBack::Compare, ToVariant(first[position], type),
                                      ToVariant(second[position], type), key.index, position)
                                : Compare(first[position], second[position]);
    // The first key that differs decides, and a descending key turns the test round.
    if (order != 0) return key.descending ? order > 0 : order < 0;
  }
  // Equal rows must answer false, since the sort requires a strict order.
  return false;
}

}  // namespace quor::host::data
