#pragma once

#include <vector>

#include "host/display/display.h"

namespace quor::host {

/// A display that draws into a metafile in memory, where layers leave their export information as comments.
class MetafileDisplay : public Display {
 public:
  using Comment = std::vector<BYTE>;

  explicit MetafileDisplay(const View& view = {}) : Display(view, StartMetafile()) {}

  /// Ends the metafile and answers its comments in order. The display goes on in a new one, with no symbol set.
  std::vector<Comment> TakeComments();

 protected:
  ~MetafileDisplay() override { DeleteEnhMetaFile(EndMetafile(nullptr)); }

 private:
  static HDC StartMetafile() { return CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr); }
  HENHMETAFILE EndMetafile(HDC next);
};

}  // namespace quor::host
