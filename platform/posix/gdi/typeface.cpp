#include "platform/posix/gdi/typeface.h"

#include <fontconfig/fontconfig.h>
#include FT_OUTLINE_H

#include <array>
#include <cmath>
#include <cwchar>
#include <map>
#include <string>

#include "platform/posix/com/object.h"
#include "platform/posix/system/text.h"

namespace quor::posix {
namespace {

constexpr char kFallbackFamily[] = "DejaVu Sans";
constexpr LONG kLightestBold = 551;

struct Request {
  auto operator<=>(const Request&) const = default;

  std::string family;
  bool bold;
  bool italic;
};

/// A path, and the typeface's index in that file.
using FontFile = std::pair<std::string, int>;

FontFile FindFile(const Request& request) {
  // A configuration of our own leaves the program's alone, and is gone again when the question is answered.
  const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config{FcInitLoadConfigAndFonts(), FcConfigDestroy};
  if (!config) return {};
  using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
  const Pattern wanted{
      FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, request.family.c_str(), FC_FAMILY, FcTypeString, kFallbackFamily,
                     FC_WEIGHT, FcTypeInteger, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR, FC_SLANT,
                     FcTypeInteger, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN, FC_OUTLINE, FcTypeBool, FcTrue,
                     nullptr),
      FcPatternDestroy};
  if (!wanted) return {};
  FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());

  FcResult result = FcResultNoMatch;
  const Pattern found{FcFontMatch(config.get(), wanted.get(), &result), FcPatternDestroy};
  FcChar8* path = nullptr;
  int index = 0;
  if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &path) != FcResultMatch) return {};
  FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);
  return {reinterpret_cast<const char*>(path), index};
}

class Typefaces {
 public:
  Typefaces() { FT_Init_FreeType(&library_); }

  Typeface* Match(const Request& request) {
    const std::lock_guard lock{mutex_};
    const auto [entry, is_new] = by_request_.try_emplace(request);
    if (is_new) entry->second = Open(FindFile(request));
    return entry->second;
  }

 private:
  Typeface* Open(const FontFile& file) {
    if (const auto open = by_file_.find(file); open != by_file_.end()) return &open->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file.first.c_str(), file.second, &face) != FT_Err_Ok) return nullptr;
    if (FT_IS_SCALABLE(face) && face->ascender > face->descender)
      return &by_file_.try_emplace(file, face).first->second;
    FT_Done_Face(face);
    return nullptr;
  }

  std::mutex mutex_;
  FT_Library library_ = nullptr;
  std::map<Request, Typeface*> by_request_;
  std::map<FontFile, Typeface> by_file_;
};

Vertex ToVertex(const FT_Vector* point) { return {static_cast<double>(point->x), static_cast<double>(point->y)}; }

int MoveTo(const FT_Vector* to, void* path) {
  static_cast<Path*>(path)->MoveTo(ToVertex(to));
  return FT_Err_Ok;
}

/// Adds a Bezier curve of any degree, from the path's last vertex, as straight pieces.
template <class... Controls>
int CurveTo(Controls... controls, void* target) {
  constexpr int kPieces = sizeof...(Controls) == 1 ? 1 : 5;
  Path& path = *static_cast<Path*>(target);
  const std::array curve{path.Vertices().back(), ToVertex(controls)...};
  for (int piece = 1; piece <= kPieces; ++piece) {
    const double t = static_cast<double>(piece) / kPieces;
    auto points = curve;
    for (std::size_t count = points.size() - 1; count > 0; --count) {
      for (std::size_t i = 0; i < count; ++i)
        points[i] = {std::lerp(points[i].x, points[i + 1].x, t), std::lerp(points[i].y, points[i + 1].y, t)};
    }
    path.LineTo(points[0]);
  }
  return FT_Err_Ok;
}

Glyph LoadGlyph(FT_Face face, wchar_t character) {
  using Point = const FT_Vector*;
  static constexpr FT_Outline_Funcs kTracer{
      MoveTo, CurveTo<Point>, CurveTo<Point, Point>, CurveTo<Point, Point, Point>, 0, 0};
  Glyph glyph;
  if (FT_Load_Char(face, static_cast<FT_ULong>(character), FT_LOAD_NO_SCALE) != FT_Err_Ok) return glyph;
  glyph.advance = static_cast<double>(face->glyph->advance.x);
  FT_Outline_Decompose(&face->glyph->outline, &kTracer, &glyph.outline);
  return glyph;
}

}  // namespace

Typeface* Typeface::Match(const LOGFONTW& font) {
  const std::wstring_view family{font.lfFaceName, wcsnlen(font.lfFaceName, LF_FACESIZE)};
  return Shared<Typefaces>().Match({ToUtf8(family), font.lfWeight >= kLightestBold, font.lfItalic != 0});
}

const Glyph& Typeface::GlyphOf(wchar_t character) {
  const std::lock_guard lock{mutex_};
  const auto [entry, is_new] = glyphs_.try_emplace(character);
  if (is_new) entry->second = LoadGlyph(face_, character);
  return entry->second;
}

}  // namespace quor::posix
