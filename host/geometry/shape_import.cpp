/*
 * Creates a geometry of whatever type a shape record names and lets that geometry read the record
 * through its own IShapeImport.
 */
#include "host/geometry/shape_import.h"

#include "host/geometry/makers.h"

namespace quor::host {

HRESULT ShapeImporter::CreateFromShape(LONG* size, const BYTE* record, IGeometry** geometry) try {
  // On entry the size is the number of bytes available; on success it becomes the number used.
  RETURN_IF_NULL(size, record, geometry);
  *geometry = nullptr;
  const std::optional<quorGeometryType> type = ShapeRecordType(RecordBytes(record, *size));
  if (!type) return E_FAIL;
  // A null shape succeeds with no geometry: the pointer stays null.
  if (type == quorGeometryType::Null) return Answer(size, kNullShapeSize);

  const ComPtr<IGeometry> made = MakeGeometry(*type);
  RETURN_IF_FAILED(As<IShapeImport>(made)->ImportShape(size, record));
  return Answer(geometry, made);
}
CATCH_RETURN()

}  // namespace quor::host
