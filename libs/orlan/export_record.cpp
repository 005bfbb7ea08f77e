/*
 * Builds a record in memory, field by field, and hands it to a device context as one GDI comment.
 * The constructor puts type and version first, 4 bytes each, and the chained calls append in the
 * order they are made.
 */
#include "orlan/export_record.h"

#include <algorithm>

#include "plotra/host/display.h"
#include "qvcore/property.h"

namespace quor {

ExportRecord::ExportRecord(ExportRecordType type, uint32_t version) {
  Bytes(&type, sizeof type).Bytes(&version, sizeof version);
}

ExportRecord& ExportRecord::Reserved(size_t size) {
  // The added bytes are zero, because resize value-initializes them.
  bytes_.resize(bytes_.size() + size);
  return *this;
}

ExportRecord& ExportRecord::CountedText(std::wstring_view text) {
  // The count is in UTF-16 units, not characters. "ab" gives a count of 3 and then three units, 10
  // bytes in all.
  const std::u16string units = ToUtf16(text);
  return Count(units.size() + 1).Terminated(units);
}

void ExportRecord::WriteTo(HDC dc) const { GdiComment(dc, static_cast<UINT>(bytes_.size()), bytes_.data()); }

HRESULT ExportRecord::WriteTo(OLE_HANDLE dc) const {
  if (!dc) return E_INVALIDARG;
  WriteTo(FromOleHandle<HDC>(dc));
  return S_OK;
}

HRESULT ExportRecord::WriteTo(IDisplay* display) const {
  if (!display) return E_INVALIDARG;
  OLE_HANDLE dc = 0;
  return SUCCEEDED(display->get_hDC(&dc)) && dc ? WriteTo(dc) : S_FALSE;
}

ExportRecord& ExportRecord::Bytes(const void* data, size_t size) {
  // Taken before the buffer grows, since this is where the new bytes belong.
  const size_t start = bytes_.size();
  Reserved(size);
  std::copy_n(static_cast<const BYTE*>(data), size, bytes_.data() + start);
  return *this;
}

}  // namespace quor
