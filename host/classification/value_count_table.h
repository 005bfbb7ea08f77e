/*
 * Declares the table of values with their counts, and the builder that fills such a table from a
 * cursor. Rows are numbered from zero in the order in which their values first appeared.
 */
#pragma once

#include <unordered_map>
#include <vector>

#include "plotra/host/classification.h"
#include "qvcore/object.h"

namespace quor::host {

class ValueCountTable final : public Object<ValueCountTable, IValueCountTable, IValueCountTable2> {
 public:
  static constexpr CLSID kClassID = CLSID_ValueCountTable;

  HRESULT AddValue(LONG value, LONG count, LONG* row) override;
  HRESULT AddValue(double value, LONG count, LONG* row) override;
  HRESULT RemoveAll() override;
  HRESULT get_Value(LONG row, VARIANT* value) override;
  HRESULT get_Count(LONG row, LONG* count) override;
  HRESULT get_RowCount(LONG* count) override { return Answer(count, rows_.size()); }

 private:
  struct Row {
    Variant value;
    LONG count = 0;
  };

  template <class Number>
  HRESULT Add(Number value, LONG count, LONG* row);

  // Rows are only appended or cleared together, so the indexes held in row_of_value_ stay right.
  std::vector<Row> rows_;
  // A double represents each LONG exactly, so 5 and 5.0 share a row, which keeps the type that
  // came first.
  std::unordered_map<double, LONG> row_of_value_;
};

class ValueCountTableBuilder final : public Object<ValueCountTableBuilder, IValueCountTableBuilder> {
 public:
  static constexpr CLSID kClassID = CLSID_ValueCountTableBuilder;

  HRESULT Build(ICursor* cursor, LONG value_field, LONG count_field, IValueCountTable* table) override;
};

}  // namespace quor::host
