#include "platform/posix/gdi/typeface.h"

#include <fontconfig/fontconfig.h>
#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <array>
#include <cmath>
#include <cwchar>
#include <map>
#include <string>

#include "platform/posix/com/object.h"
#include "platform/posix/system.h"
#include "platform/posix/system/text.h"

namespace quor::posix {
namespace {

constexpr char kFallbackFamily[] = "DejaVu Sans";
constexpr LONG kLightestBold = 551;

/// A character set, its code page, and the bit that stands for that code page among those a typeface covers.
struct CodePage {
  BYTE charset;
  UINT code_page;
  DWORD bit;
};

constexpr CodePage kCodePages[] = {
    {ANSI_CHARSET, 1252, 1u << 0}, {238, 1250, 1u << 1}, {204, 1251, 1u << 2},  {161, 1253, 1u << 3},
    {162, 1254, 1u << 4},          {177, 1255, 1u << 5}, {178, 1256, 1u << 6},  {186, 1257, 1u << 7},
    {163, 1258, 1u << 8},          {222, 874, 1u << 16}, {128, 932, 1u << 17},  {134, 936, 1u << 18},
    {129, 949, 1u << 19},          {136, 950, 1u << 20}, {130, 1361, 1u << 21}, {SYMBOL_CHARSET, 42, 1u << 31},
};

/// The code page that `charset` stands for, the system's own for the default set; null for a set that names none.
const CodePage* CodePageOf(BYTE charset) {
  const UINT system = GetACP();
  for (const CodePage& page : kCodePages) {
    if (charset == DEFAULT_CHARSET ? page.code_page == system : page.charset == charset) return &page;
  }
  return nullptr;
}

/// The code pages in the typeface's own table; a typeface without one is taken as Western.
DWORD CodePagesOf(FT_Face face) {
  const auto* table = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const DWORD pages = table && table->version >= 1 ? static_cast<DWORD>(table->ulCodePageRange1) : 0;
  return pages != 0 ? pages : kCodePages[0].bit;
}

/// The family name of the typeface's own table, in American English as the system reads it; else FreeType's.
std::wstring FamilyOf(FT_Face face) {
  for (FT_UInt i = 0, count = FT_Get_Sfnt_Name_Count(face); i < count; ++i) {
    FT_SfntName name{};
    if (FT_Get_Sfnt_Name(face, i, &name) != FT_Err_Ok || name.platform_id != TT_PLATFORM_MICROSOFT ||
        name.language_id != TT_MS_LANGID_ENGLISH_UNITED_STATES || name.name_id != TT_NAME_ID_FONT_FAMILY ||
        (name.encoding_id != TT_MS_ID_UNICODE_CS && name.encoding_id != TT_MS_ID_SYMBOL_CS))
      continue;
    std::wstring family;
    for (FT_UInt at = 0; at + 1 < name.string_len; at += 2)
      family.push_back(static_cast<wchar_t>(name.string[at] << 8 | name.string[at + 1]));
    if (!family.empty()) return family;
  }
  return FromUtf8(face->family_name ? face->family_name : "");
}

struct Request {
  auto operator<=>(const Request&) const = default;

  std::string family;
  bool bold;
  bool italic;
};

/// A path, and the typeface's index in that file.
using FontFile = std::pair<std::string, int>;

/// The file that Fontconfig finds for a request, and whether one of that typeface's families bears the name asked
/// for, rather than being the fallback or what a generic name stands for.
struct Found {
  FontFile file;
  bool named = false;
};

Found FindFile(const Request& request) {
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
  bool named = false;
  FcChar8* family = nullptr;
  for (int i = 0; !named && FcPatternGetString(found.get(), FC_FAMILY, i, &family) == FcResultMatch; ++i)
    named = FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(request.family.c_str())) == 0;
  return {{reinterpret_cast<const char*>(path), index}, named};
}

class Typefaces {
 public:
  Typefaces() { FT_Init_FreeType(&library_); }

  /// The typeface, and whether it bears the family name asked for.
  std::pair<Typeface*, bool> Match(const Request& request) {
    const std::lock_guard lock{mutex_};
    const auto [entry, is_new] = by_request_.try_emplace(request);
    if (is_new) {
      const Found found = FindFile(request);
      entry->second = {Open(found.file), found.named};
    }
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
  std::map<Request, std::pair<Typeface*, bool>> by_request_;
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
  Request request{ToUtf8(family), font.lfWeight >= kLightestBold, font.lfItalic != 0};
  Typefaces& typefaces = Shared<Typefaces>();
  const CodePage* wanted = CodePageOf(font.lfCharSet);
  if (const auto [named, is_named] = typefaces.Match(request);
      named && is_named && (!wanted || (named->code_pages_ & wanted->bit)))
    return named;
  request.family = kFallbackFamily;
  return typefaces.Match(request).first;
}

Typeface::Typeface(FT_Face face) : face_{face}, family_{FamilyOf(face)}, code_pages_{CodePagesOf(face)} {}

BYTE Typeface::CharsetFor(BYTE charset) const {
  if (const CodePage* wanted = CodePageOf(charset); wanted && (code_pages_ & wanted->bit)) return wanted->charset;
  for (const CodePage& page : kCodePages) {
    if (code_pages_ & page.bit) return page.charset;
  }
  return ANSI_CHARSET;
}

const Glyph& Typeface::GlyphOf(wchar_t character) {
  const std::lock_guard lock{mutex_};
  const auto [entry, is_new] = glyphs_.try_emplace(character);
  if (is_new) entry->second = LoadGlyph(face_, character);
  return entry->second;
}

}  // namespace quor::posix
