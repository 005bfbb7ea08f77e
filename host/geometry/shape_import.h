/*
 * Adds reading and writing of shape records to geometry classes, and declares the importer that
 * picks the class from the record. WithShapeRecord shares the figure and the has_z_ and has_m_
 * flags with its base, so an import sets what a later export writes.
 */
#pragma once

#include "host/geometry/geometry_base.h"
#include "host/geometry/shape_record.h"

namespace quor::host {

/// Adds IShapeImport to a geometry's base.
template <class Base>
class WithShapeRecord : public Implements<IShapeImport, Base> {
 public:
  HRESULT get_ShapeSize(LONG* size) final { return Answer(size, Write(nullptr)); }

  HRESULT ExportShape(LONG* size, BYTE* record) final {
    RETURN_IF_NULL(size, record);
    // The first Write only counts, so a buffer that is too small is refused before a byte is
    // written.
    return *size < Write(nullptr) ? E_INVALIDARG : Answer(size, Write(record));
  }

  HRESULT ImportShape(LONG* size, const BYTE* record) final try {
    RETURN_IF_NULL(size, record);
    // The geometry's own type is passed along, so a record of another type fails, except for a
    // null shape, which empties the figure.
    const auto facts = ReadShapeRecord(RecordBytes(record, *size), this->Shape().type, this->figure_);
    *size = facts ? facts->size : 0;
    this->has_z_ = facts && facts->kind.has_z;
    this->has_m_ = facts && facts->kind.has_m;
    return facts ? S_OK : E_FAIL;
  }
  CATCH_RETURN()

 private:
  LONG Write(BYTE* record) const { return WriteShapeRecord(this->Shape(), this->has_z_, this->has_m_, record); }
};

class ShapeImporter final : public Object<ShapeImporter, IShapeImporter> {
 public:
  static constexpr const CLSID& kClassID = CLSID_ShapeImporter;

  HRESULT CreateFromShape(LONG* size, const BYTE* record, IGeometry** geometry) override;
};

}  // namespace quor::host
