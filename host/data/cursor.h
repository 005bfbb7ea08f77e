#pragma once

#include "host/data/row.h"
#include "host/data/scan.h"

namespace quor::host::data {

class Cursor final : public Object<Cursor, ICursor, IFeatureCursor> {
 public:
  /// A cursor for new rows has a scan without a reader, and may hold a batch of its table's store.
  Cursor(Table& table, Scan scan, bool recycling, std::shared_ptr<void> batch = nullptr)
      : table_(&table), batch_(std::move(batch)), scan_(std::move(scan)), recycling_(recycling) {}

  HRESULT FindField(BSTR name, LONG* index) override;
  HRESULT get_Fields(IFields** fields) override { return AnswerFields(fields, scan_.schema); }
  HRESULT NextRow(IRow** row) override;
  HRESULT NextFeature(IFeature** feature) override;
  HRESULT InsertRow(IRow* row, VARIANT* id) override;
  HRESULT InsertFeature(IFeatureBuffer* buffer, VARIANT* id) override { return InsertRow(buffer, id); }

 private:
  IUnknown* FindInterface(REFIID iid) override;
  template <class I>
  HRESULT Next(I** out);

  ComPtr<Table> table_;
  std::shared_ptr<void> batch_;
  Scan scan_;
  bool recycling_;
  ComPtr<Row> row_;
};

}  // namespace quor::host::data
