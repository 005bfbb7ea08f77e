#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <string>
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
  /// The installed typeface that suits `font` best; null when there is none at all. As the system does, this takes
  /// the family that the font names only when it holds the font's character set, and the fallback family when it
  /// does not, or when no installed family bears that name.
  static Typeface* Match(const LOGFONTW& font);

  explicit Typeface(FT_Face face);

  /// Its design metrics and style.
  const FT_FaceRec& Design() const { return *face_; }
  const Glyph& GlyphOf(wchar_t character);

  /// The name of its family, as the system gives it.
  const std::wstring& Family() const { return family_; }
  /// The character set that a font which asks for `charset` is drawn in: that one when the typeface holds it, else
  /// the first one that it holds.
  BYTE CharsetFor(BYTE charset) const;

 private:
  FT_Face face_;
  std::wstring family_;
  /// One bit for each code page that the typeface covers.
  DWORD code_pages_;
  std::mutex mutex_;
  std::unordered_map<wchar_t, Glyph> glyphs_;
};

}  // namespace quor::posix
