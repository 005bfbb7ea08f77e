/*
 * Records drawing into a metafile held in memory as a run of DWORDs, and plays it back to a
 * callback. A context made here gathers records from the header on; closing it adds the end
 * record, moves the records into an unchanging object with its own handle and deletes the context.
 * Enumeration then walks that object record by record.
 */
#include "platform/posix/gdi/context.h"
#include "platform/posix/system/text.h"

using namespace quor::posix;

namespace {

struct Metafile final : GdiObject {
  using Handle = HENHMETAFILE;
  static constexpr Kind kKind = Kind::Metafile;

  explicit Metafile(std::vector<DWORD> words) : GdiObject{kKind, OBJ_ENHMETAFILE}, records{std::move(words)} {}

  const std::vector<DWORD> records;
};

}  // namespace

HDC CreateEnhMetaFileW(HDC, LPCWSTR path, const RECT*, LPCWSTR) {
  // Metafiles are kept in memory only, so asking for one at a path gives null.
  const HDC dc = path ? nullptr : MakeHandle<Context>(OBJ_ENHMETADC);
  if (dc) Find<Context>(dc)->Record(EMR_HEADER, 0);
  return dc;
}

HENHMETAFILE CloseEnhMetaFile(HDC dc) {
  Context* context = Find<Context>(dc);
  if (!context || context->type != OBJ_ENHMETADC) return nullptr;
  context->Record(EMR_EOF, 0);
  const HENHMETAFILE metafile = MakeHandle<Metafile>(context->TakeRecords());
  DeleteDC(dc);
  return metafile;
}

// Finding it as a metafile first keeps a handle of another kind from being deleted here.
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) { return Find<Metafile>(metafile) && DeleteObject(metafile); }

BOOL EnumEnhMetaFile(HDC dc, HENHMETAFILE handle, ENHMFENUMPROC visit, void* data, const RECT*) {
  const Metafile* metafile = Find<Metafile>(handle);
  if (!metafile || !visit) return Fail(ERROR_INVALID_PARAMETER);
  for (std::span rest{metafile->records}; !rest.empty();) {
    const auto* record = reinterpret_cast<const ENHMETARECORD*>(rest.data());
    if (!visit(dc, nullptr, record, 0, reinterpret_cast<LPARAM>(data))) return FALSE;
    // `nSize` is in bytes and the span in DWORDs: a record of 12 bytes moves it on by 3.
    rest = rest.subspan(record->nSize / sizeof(DWORD));
  }
  return TRUE;
}

BOOL GdiComment(HDC dc, UINT size, const BYTE* data) {
  if (!data && size > 0) return Fail(ERROR_INVALID_PARAMETER);
  return WithContext(dc, FALSE, [&](Context& context) {
    if (context.type == OBJ_ENHMETADC) context.Record(EMR_GDICOMMENT, size, {data, size});
    return TRUE;
  });
}
