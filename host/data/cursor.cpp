/*
 * Hands out the rows of a scan one at a time, as table rows or as features, and stores rows given
 * to it. Both reading methods share one template that refills a row from the reader; without a
 * reader they report the end at once.
 */
#include "host/data/cursor.h"

namespace quor::host::data {

IUnknown* Cursor::FindInterface(REFIID iid) {
  return iid == IID_IFeatureCursor && !scan_.schema->HasShapes() ? nullptr : FindOwnInterface(iid);
}

HRESULT Cursor::FindField(BSTR name, LONG* index) try {
  const LONG found = scan_.schema->Find(name);
  return Answer(index, found != kNoField && scan_.fetched[found] ? found : kNoField);
}
CATCH_RETURN()

template <class I>
HRESULT Cursor::Next(I** out) try {
  RETURN_IF_NULL(out);
  *out = nullptr;
  if (!scan_.reader) return S_FALSE;
  // A recycling cursor refills the same row, so a row handed out earlier changes with the next
  // call.
  if (!recycling_ || !row_) row_ = Make<Row>(*table_.Get(), scan_.schema);
  const HRESULT result = row_->Refill(*scan_.reader);
  return result == S_OK ? Answer(out, row_) : result;
}
CATCH_RETURN()

HRESULT Cursor::NextRow(IRow** row) { return Next(row); }

HRESULT Cursor::NextFeature(IFeature** feature) { return Next(feature); }

HRESULT Cursor::InsertRow(IRow* row, VARIANT* id) try {
  RETURN_IF_NULL(row);
  const auto* source = dynamic_cast<Row*>(row);
  if (!source) return E_INVALIDARG;
  Record record = source->ContentFor(*table_.Get());
  // Refers into the record, so the answer below reads the ID as it is after the insert.
  Value& key = record[table_->GetSchema()->IdIndex()];
  // The copy of a stored row needs an ID of its own.
  if (record.IsStored()) key.kind = Value::Kind::Null;
  RETURN_IF_FAILED(table_->Rows().Insert(record));
  return id ? Answer(id, ToVariant(key, quorFieldType::ObjectId)) : S_OK;
}
CATCH_RETURN()

}  // namespace quor::host::data
