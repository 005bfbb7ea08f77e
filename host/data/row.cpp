#include "host/data/row.h"

#include "host/geometry/drawing.h"

namespace quor::host::data {

ComPtr<Row> Row::Scratch(Table& table) {
  auto row = Make<Row>(table, table.GetSchema());
  for (LONG index = 0; index < row->schema_->FieldCount(); ++index) row->record_[index].kind = Value::Kind::Null;
  return row;
}

IUnknown* Row::FindInterface(REFIID iid) {
  if (iid == IID_IAnnotationFeatureRecord && schema_->AnnotationIndex() == kNoField) return nullptr;
  const bool refused =
      !schema_->HasShapes() && (iid == IID_IFeatureDraw || iid == IID_IFeature || iid == IID_IFeatureBuffer);
  return refused ? nullptr : FindOwnInterface(iid);
}

HRESULT Row::get_Value(LONG index, VARIANT* value) try {
  RETURN_IF_NULL(value);
  *value = {};
  if (!HasIndex(schema_->Spec().fields, index)) return E_INVALIDARG;
  const Value& own = record_[index];
  Variant result =
      own.kind == Value::Kind::Shape ? Variant{record_.Shape(*schema_)} : ToVariant(own, schema_->Field(index).type);
  *value = result.Detach();
  return S_OK;
}
CATCH_RETURN()

HRESULT Row::put_Value(LONG index, VARIANT value) try {
  if (!HasIndex(schema_->Spec().fields, index)) return E_INVALIDARG;
  const FieldSpec& field = schema_->Field(index);
  // What cannot be edited, an object ID above all, can still be given to a row that is yet to be inserted.
  if (!field.editable && record_.IsStored()) return kDataErrorReadOnly;
  if (index == schema_->ShapeIndex()) {
    const auto shape = As<IGeometry>(value.vt == VT_UNKNOWN ? value.punkVal : nullptr);
    return shape || IsNullOrEmpty(value) ? putref_Shape(shape) : InvalidValue(field);
  }
  Value converted;
  RETURN_IF_FAILED(FromVariant(value, field, converted));
  if (index == schema_->SubtypeIndex() && converted.HasContent() && !schema_->FindSubtype(converted.integer)) {
    return InvalidValue(field);
  }
  record_[index] = std::move(converted);
  edited_ = true;
  return S_OK;
}
CATCH_RETURN()

HRESULT Row::putref_Shape(IGeometry* shape) try {
  if (shape && Get(shape, &IGeometry::get_GeometryType) != schema_->Spec().shape_type) {
    return InvalidValue(schema_->Field(schema_->ShapeIndex()));
  }
  record_.SetShape(*schema_, shape);
  edited_ = true;
  return S_OK;
}
CATCH_RETURN()

HRESULT Row::Store() try {
  return record_.IsStored() ? table_->Rows().Update(ContentFor(*table_.Get())) : kDataErrorNotFound;
}
CATCH_RETURN()

HRESULT Row::Delete() try {
  RETURN_IF_FAILED(record_.IsStored() ? table_->Rows().Remove(record_.Id()) : kDataErrorNotFound);
  record_.SetUnstored();
  return S_OK;
}
CATCH_RETURN()

HRESULT Row::Draw(quorDrawPhase /*phase*/, IDisplay* display, ISymbol* symbol, VARIANT_BOOL symbol_installed,
                  IGeometry* geometry, quorDrawStyle /*style*/) {
  RETURN_IF_NULL(display);
  IGeometry* shape = geometry ? geometry : record_.Shape(*schema_);
  if (!shape) return S_OK;
  const quorGeometryType type = geometry ? Get(geometry, &IGeometry::get_GeometryType) : schema_->Spec().shape_type;
  if (symbol_installed) return DrawShape(*display, shape, type);

  RETURN_IF_FAILED(display->SetSymbol(symbol));
  const ScopeExit clear_symbol{[&] { display->SetSymbol(nullptr); }};
  return DrawShape(*display, shape, type);
}

HRESULT Row::get_SubtypeCode(LONG* code) {
  const LONG index = schema_->SubtypeIndex();
  if (index == kNoField || record_[index].kind != Value::Kind::Integer) return kDataErrorNotFound;
  return Answer(code, record_[index].integer);
}

HRESULT Row::InitDefaultValues() try {
  edited_ = true;
  LONG code = 0;
  const SubtypeSpec* subtype = SUCCEEDED(get_SubtypeCode(&code)) ? schema_->FindSubtype(code) : nullptr;
  for (LONG index = 0; index < schema_->FieldCount(); ++index) {
    const Variant& value = schema_->DefaultOf(index, subtype);
    if (IsNullOrEmpty(value) || (subtype && index == schema_->SubtypeIndex())) continue;
    RETURN_IF_FAILED(FromVariant(value, schema_->Field(index), record_[index]));
  }
  return S_OK;
}
CATCH_RETURN()

HRESULT Row::SetDefaults() {
  if (schema_->SubtypeIndex() != kNoField) RETURN_IF_FAILED(put_SubtypeCode(schema_->Spec().subtypes.front().code));
  return InitDefaultValues();
}

}  // namespace quor::host::data
