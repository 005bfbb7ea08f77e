#include "host/data/record.h"

#include "host/geometry/makers.h"
#include "qvcore/property.h"
#include "tamrel/shape_record.h"

namespace quor::host::data {

void Record::SetShape(const Schema& schema, IGeometry* shape) {
  shape_ = shape;
  import_ = nullptr;
  (*this)[schema.ShapeIndex()].kind = shape ? Value::Kind::Shape : Value::Kind::Null;
}

HRESULT Record::ImportShape(const Schema& schema, std::span<const BYTE> bytes) {
  Value::Kind& kind = (*this)[schema.ShapeIndex()].kind;
  kind = Value::Kind::Null;
  if (ShapeRecord{bytes}.Type() == ShapeType::Null) return S_OK;
  if (!import_) {
    shape_ = MakeGeometry(schema.Spec().shape_type);
    RETURN_IF_FAILED(AnswerAs(import_.Put(), shape_));
  }
  // The last shape may have been projected where it stood.
  RETURN_IF_FAILED(shape_->putref_SpatialReference(schema.Spec().spatial_reference));
  auto size = static_cast<LONG>(bytes.size());
  RETURN_IF_FAILED(import_->ImportShape(&size, bytes.data()));
  kind = Value::Kind::Shape;
  return S_OK;
}

void Record::SwapShape(Record& other) {
  std::swap(shape_, other.shape_);
  std::swap(import_, other.import_);
}

Record Record::Remapped(const Schema& from, const Schema& to) const {
  if (&from == &to) return *this;
  Record result{to};
  for (LONG index = 0; index < to.FieldCount(); ++index) {
    const LONG source = from.Resolve(to.Field(index).name);
    if (source != kNoField && from.Field(source).type == to.Field(index).type) result[index] = (*this)[source];
  }
  result.shape_ = shape_;
  if (stored_) result.SetStored(to, id_);
  return result;
}

}  // namespace quor::host::data
