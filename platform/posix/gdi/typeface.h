#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <unordered_map>

#include "platform/posix/gdi/path.h"

namespace quor::posix {

/// In the typeface's design units, with y pointing up from the baseline.
struct Glyph {
  double advance = 0;
  Path outline;
};

/// A scalable font file. Typefaces last as long as the process, and any thread may use them.
class Typeface {
 public:
  /// The installed typeface that suits `font` best; null when there is none at all.
  static Typeface* Match(const LOGFONTW& font);

  explicit Typeface(FT_Face face) : face_{face} {}

  /// Its design metrics and style.
  const FT_FaceRec& Design() const { return *face_; }
  const Glyph& GlyphOf(wchar_t character);

 private:
  FT_Face face_;
  std::mutex mutex_;
  std::unordered_map<wchar_t, Glyph> glyphs_;
};

}  // namespace quor::posix
