/*
 * Counts how often each value occurs, either value by value or from the rows of a cursor. The
 * builder reads rows and passes each usable value to the table it was given, and both AddValue
 * overloads end in the one template Add, which finds or appends the row and raises its count.
 */
#include "host/classification/value_count_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plotra/host/query.h"
#include "plotra/host/table.h"

namespace quor::host {
namespace {

HRESULT AddRow(IRow* row, LONG value_field, LONG count_field, IValueCountTable* table) {
  Variant value;
  // Stands when there is no count field, so each row then counts once.
  Variant count{1};
  RETURN_IF_FAILED(row->get_Value(value_field, value.Put()));
  if (count_field >= 0) RETURN_IF_FAILED(row->get_Value(count_field, count.Put()));
  const auto number = ToDouble(value);
  // A row without a usable number is skipped with success, so that the build goes on with the
  // next.
  if (!number || !std::isfinite(*number)) return S_OK;

  // A count that does not convert becomes 0. The value still gets its row.
  const LONG times = ToLong(count).value_or(0);
  // Integers take the LONG overload so that the table stores them as integers. Other numbers need
  // the second interface.
  if (value.vt == VT_I2 || value.vt == VT_I4) return table->AddValue(static_cast<LONG>(*number), times, nullptr);
  const auto reals = As<IValueCountTable2>(table);
  return reals ? reals->AddValue(*number, times, nullptr) : E_NOINTERFACE;
}

}  // namespace

template <class Number>
HRESULT ValueCountTable::Add(Number value, LONG count, LONG* row) try {
  if (count < 0 || std::isnan(value)) return E_INVALIDARG;
  auto found = row_of_value_.find(value);
  if (found == row_of_value_.end()) {
    rows_.push_back({Variant{value}});
    found = row_of_value_.emplace(value, static_cast<LONG>(rows_.size() - 1)).first;
  }
  LONG& total = rows_[found->second].count;
  // Stops at the largest LONG instead of overflowing: at 2147483640, adding 10 adds only the 7
  // that still fit.
  total += std::min(count, std::numeric_limits<LONG>::max() - total);
  return row ? Answer(row, found->second) : S_OK;
}
CATCH_RETURN()

HRESULT ValueCountTable::AddValue(LONG value, LONG count, LONG* row) { return Add(value, count, row); }

HRESULT ValueCountTable::AddValue(double value, LONG count, LONG* row) { return Add(value, count, row); }

HRESULT ValueCountTable::RemoveAll() {
  rows_.clear();
  row_of_value_.clear();
  return S_OK;
}

HRESULT ValueCountTable::get_Value(LONG row, VARIANT* value) {
  return HasIndex(rows_, row) ? Answer(value, rows_[row].value) : E_INVALIDARG;
}

HRESULT ValueCountTable::get_Count(LONG row, LONG* count) {
  return HasIndex(rows_, row) ? Answer(count, rows_[row].count) : E_INVALIDARG;
}

// Adds to what the table already holds. A failure stops the build and leaves the rows added so
// far.
HRESULT ValueCountTableBuilder::Build(ICursor* cursor, LONG value_field, LONG count_field,
                                      IValueCountTable* table) try {
  RETURN_IF_NULL(cursor, table);
  ComPtr<IRow> row;
  HRESULT fetched = S_OK;
  while ((fetched = cursor->NextRow(row.Put())) == S_OK) RETURN_IF_FAILED(AddRow(row, value_field, count_field, table));
  return FAILED(fetched) ? fetched : S_OK;
}
CATCH_RETURN()

}  // namespace quor::host
