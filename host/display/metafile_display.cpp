/*
 * Records drawing in an enhanced metafile and reads the comment records back out of it. Both
 * TakeComments and the destructor finish the recording through EndMetafile, and the caller of that
 * deletes the metafile it returns.
 */
#include "host/display/metafile_display.h"

namespace quor::host {
namespace {

int CollectComment(HDC /*dc*/, HANDLETABLE* /*handles*/, const ENHMETARECORD* record, int /*handle_count*/,
                   LPARAM comments) {
  if (record->iType == EMR_GDICOMMENT) {
    const auto* comment = reinterpret_cast<const EMRGDICOMMENT*>(record);
    const BYTE* data = comment->Data;
    // Copies the bytes, since the metafile is deleted before the comments are returned.
    reinterpret_cast<std::vector<MetafileDisplay::Comment>*>(comments)->emplace_back(data, data + comment->cbData);
  }
  return TRUE;
}

}  // namespace

std::vector<MetafileDisplay::Comment> MetafileDisplay::TakeComments() {
  const HENHMETAFILE metafile = EndMetafile(StartMetafile());
  const ScopeExit discard{[&] { DeleteEnhMetaFile(metafile); }};
  std::vector<Comment> comments;
  EnumEnhMetaFile(nullptr, metafile, CollectComment, &comments, nullptr);
  return comments;
}

HENHMETAFILE MetafileDisplay::EndMetafile(HDC next) {
  const HDC dc = Dc();
  // The display leaves the old context first, because closing the metafile makes that handle
  // invalid.
  Attach(next);
  return CloseEnhMetaFile(dc);
}

}  // namespace quor::host
