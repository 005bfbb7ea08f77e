#pragma once

#include <span>
#include <vector>

#include "host/data/schema.h"
#include "host/data/value.h"
#include "plotra/host/geometry.h"

namespace quor::host::data {

/// The content of one row, with a value for each field of its schema.
class Record {
 public:
  explicit Record(const Schema& schema) : values_(static_cast<size_t>(schema.FieldCount())) {}

  Value& operator[](LONG index) { return values_[static_cast<size_t>(index)]; }
  const Value& operator[](LONG index) const { return values_[static_cast<size_t>(index)]; }

  /// Whether the row is in its table. Only then has it an ID.
  bool IsStored() const { return stored_; }
  ObjectID Id() const { return id_; }
  void SetStored(const Schema& schema, ObjectID id) {
    stored_ = true;
    id_ = id;
    (*this)[schema.IdIndex()].SetInteger(id);
  }
  void SetUnstored() {
    stored_ = false;
    id_ = -1;
  }

  /// Null when the shape is null or was not fetched.
  IGeometry* Shape(const Schema& schema) const {
    return schema.HasShapes() && (*this)[schema.ShapeIndex()].kind == Value::Kind::Shape ? shape_.Get() : nullptr;
  }
  void SetShape(const Schema& schema, IGeometry* shape);
  /// Reads a shape record into the geometry of the last call, or into a new one. An empty record is a null shape.
  HRESULT ImportShape(const Schema& schema, std::span<const BYTE> bytes);
  /// Trades geometries with `other`. The values of the shape fields are the caller's to trade.
  void SwapShape(Record& other);

  /// The same row under another schema. Fields are matched by name and type; the others are absent.
  Record Remapped(const Schema& from, const Schema& to) const;

 private:
  std::vector<Value> values_;
  ComPtr<IGeometry> shape_;
  /// `shape_`, when that is the record's own to refill.
  ComPtr<IShapeImport> import_;
  ObjectID id_ = -1;
  bool stored_ = false;
};

}  // namespace quor::host::data
