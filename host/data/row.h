#pragma once

#include "host/data/table.h"
#include "plotra/host/annotation_feature.h"
#include "plotra/host/system.h"

#include <utility>

namespace quor::host::data {

/// A row, stored or not. It answers the interfaces of a feature when its table has shapes, and
/// IAnnotationFeatureRecord when that holds coverage annotation.
class Row final : public Object<Row, IFeatureDraw, IFeatureBuffer, IRowSubtype, IAnnotationFeatureRecord> {
 public:
  Row(Table& table, SharedSchema schema) : table_(&table), schema_(std::move(schema)), record_(*schema_) {}

  /// A row that is not stored, with a null in every field.
  static ComPtr<Row> Scratch(Table& table);

  Record& Content() { return record_; }
  /// Becomes the next row of `reader`. S_FALSE at the end.
  HRESULT Refill(RowReader& reader) {
    // A reader sets only the fields that it fetches, so an edit of another would pass for the next row's value.
    if (std::exchange(edited_, false)) record_ = Record{*schema_};
    return reader.Next(record_);
  }
  /// Gives the row the default subtype, if the table has subtypes, and the defaults that go with it.
  HRESULT SetDefaults();
  /// The row's values under the schema that `table` has now.
  Record ContentFor(const Table& table) const { return record_.Remapped(*schema_, *table.GetSchema()); }

  HRESULT get_Value(LONG index, VARIANT* value) override;
  HRESULT put_Value(LONG index, VARIANT value) override;
  HRESULT get_Fields(IFields** fields) override { return AnswerFields(fields, schema_); }
  HRESULT get_HasObjectID(VARIANT_BOOL* has_id) override { return Answer(has_id, record_.IsStored()); }
  HRESULT get_ObjectID(ObjectID* id) override { return Answer(id, record_.Id()); }
  HRESULT get_Table(ITable** table) override { return Answer(table, table_); }
  HRESULT Store() override;
  HRESULT Delete() override;

  HRESULT get_Shape(IGeometry** shape) override { return Answer(shape, record_.Shape(*schema_)); }
  HRESULT putref_Shape(IGeometry* shape) override;

  HRESULT Draw(quorDrawPhase phase, IDisplay* display, ISymbol* symbol, VARIANT_BOOL symbol_installed,
               IGeometry* geometry, quorDrawStyle style) override;

  HRESULT get_SubtypeCode(LONG* code) override;
  HRESULT put_SubtypeCode(LONG code) override { return put_Value(schema_->SubtypeIndex(), Variant{code}); }
  HRESULT InitDefaultValues() override;

  HRESULT get_Record(IRecordHolder** record) override;
  HRESULT putref_Record(IRecordHolder* record) override;

 private:
  IUnknown* FindInterface(REFIID iid) override;

  ComPtr<Table> table_;
  SharedSchema schema_;
  Record record_;
  bool edited_ = false;
  ComPtr<IRecordHolder> annotation_;
};

}  // namespace quor::host::data
