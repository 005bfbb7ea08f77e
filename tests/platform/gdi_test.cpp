/*
 * Paints with GDI on tiny bitmaps in memory and compares the result pixel by pixel, mostly as rows
 * of characters. Sheet owns the device context, the bitmap and whatever is selected into it
 * through Use; a test draws on it and then calls Look or Ink. Further tests read back metafile
 * comments, measure text and follow OLE font objects from their description to the face found for
 * them. The text and font tests depend on the DejaVu fonts, with their metrics and character sets.
 */
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "tests/support/test.h"

namespace quor::test {
namespace {

using Picture = std::vector<std::string>;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

/// A white image in a memory context, with a black pen and a red brush.
class Sheet {
 public:
  Sheet(LONG width, LONG height, bool top_first = true) : width_{width}, height_{height} {
    BITMAPINFO info{};
    // A negative height stores the top row first. With 32 bits to a pixel the rows need no
    // padding, so Pixels can treat them as one run.
    info.bmiHeader = {sizeof info.bmiHeader, width, top_first ? -height : height, 1, 32, BI_RGB};
    Use(CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels_), nullptr, 0));
    Use(CreateSolidBrush(kRed));
    // A pixel in memory has red and blue the other way round from a COLORREF. White is the same in
    // both, so the constant can be used here.
    std::ranges::fill(Pixels(), kWhite);
  }

  // The context goes first, because GDI does not delete a pen, brush or bitmap that is still
  // selected into one.
  ~Sheet() {
    DeleteDC(dc_);
    // Stock objects such as NULL_PEN may be in the list as well; deleting them does nothing.
    for (const HGDIOBJ object : objects_) DeleteObject(object);
  }

  operator HDC() const { return dc_; }
  std::span<DWORD> Pixels() const { return {pixels_, static_cast<size_t>(width_ * height_)}; }

  // Takes over the object, which lives until the sheet ends even when another replaces it.
  void Use(HGDIOBJ object) {
    SelectObject(dc_, object);
    objects_.push_back(object);
  }

  void UseFont(LONG height, LONG escapement = 0) {
    // A negative height sets the size of the em, a positive one that of the whole cell. Escapement
    // is in tenths of a degree.
    LOGFONTW font{height, 0, escapement, escapement};
    std::ranges::copy(L"DejaVu Sans", font.lfFaceName);
    Use(CreateFontIndirectW(&font));
  }

  /// White is '.', black '#' and any other colour 'o'.
  Picture Look() const {
    // GetPixel fails outside the clip region, and such pixels would appear as 'o'. The clip is
    // gone afterwards, also for later painting.
    SelectClipRgn(dc_, nullptr);
    Picture rows(height_, std::string(width_, 'o'));
    for (LONG y = 0; y < height_; ++y) {
      for (LONG x = 0; x < width_; ++x) {
        const COLORREF color = GetPixel(dc_, x, y);
        if (color == kWhite || color == kBlack) rows[y][x] = color == kWhite ? '.' : '#';
      }
    }
    return rows;
  }

  /// The smallest rectangle around all that is not white.
  RECT Ink() const {
    // Starts inside out, so that the first row with ink sets every side. A blank sheet returns it
    // unchanged, with left and top beyond right and bottom.
    RECT ink{width_, height_, 0, 0};
    const Picture rows = Look();
    for (LONG y = 0; y < height_; ++y) {
      const size_t first = rows[y].find_first_not_of('.');
      if (first == std::string::npos) continue;
      // Right and bottom lie one past the last pixel. Rows are visited from the top, so the latest
      // one with ink gives the bottom.
      ink = {std::min(ink.left, static_cast<LONG>(first)), std::min(ink.top, y),
             std::max(ink.right, static_cast<LONG>(rows[y].find_last_not_of('.') + 1)), y + 1};
    }
    return ink;
  }

 private:
  HDC dc_ = CreateCompatibleDC(nullptr);
  LONG width_;
  LONG height_;
  DWORD* pixels_ = nullptr;
  std::vector<HGDIOBJ> objects_;
};

void Line(HDC dc, const std::vector<POINT>& points) {
  EXPECT_TRUE(Polyline(dc, points.data(), static_cast<int>(points.size())));
}

/// Two squares that overlap and turn the same way.
void TwoSquares(HDC dc) {
  // They share the area from (2, 1) to (4, 3). Both turn the same way, so that area is wound
  // twice: filled under WINDING, left out under ALTERNATE.
  const POINT points[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {2, 1}, {6, 1}, {6, 4}, {2, 4}};
  const INT counts[] = {4, 4};
  EXPECT_TRUE(PolyPolygon(dc, points, counts, 2));
}

HPEN WidePen(DWORD style, DWORD width, const std::vector<DWORD>& dashes = {}) {
  const LOGBRUSH brush{BS_SOLID, kBlack, 0};
  // ExtCreatePen accepts a dash array only with PS_USERSTYLE; otherwise the count must be 0 and
  // the pointer null.
  return ExtCreatePen(PS_GEOMETRIC | style, width, &brush, static_cast<DWORD>(dashes.size()),
                      dashes.empty() ? nullptr : dashes.data());
}

TEST(GdiLines, LeaveOutTheirLastPointWhicheverWayTheRowsAreStored) {
  for (const bool top_first : {true, false}) {
    Sheet sheet{7, 4, top_first};
    // The trip through an OLE handle and back has to yield the same context, or nothing would be
    // drawn on the sheet.
    Line(FromOleHandle<HDC>(ToOleHandle(sheet)), {{0, 0}, {4, 2}, {6, 2}, {6, 0}});
    // The corner (6, 2) is drawn because the next segment starts there, but the end (6, 0) stays
    // white.
    EXPECT_EQ(sheet.Look(), (Picture{"##.....", "..##..#", "....###", "......."}));
    // The top left pixel comes first when rows run from the top. Otherwise the top row is the last
    // of four, at 3 * 7 = 21.
    EXPECT_EQ(sheet.Pixels()[top_first ? 0 : 21], 0U);
  }
}

TEST(GdiLines, KeepTheirCourseWhenTheyStartFarOutside) {
  Sheet sheet{5, 3};
  // The line has slope 1/2 through the origin, so cutting it at the edge of the sheet must not
  // shift a step: the pixels stay (0, 0), (1, 0), (2, 1), (3, 1), (4, 2).
  Line(sheet, {{-1'000'000, -500'000}, {1'000'000, 500'000}});
  EXPECT_EQ(sheet.Look(), (Picture{"##...", "..##.", "....#"}));

  Sheet wide{3, 5};
  wide.Use(WidePen(PS_ENDCAP_FLAT, 3));
  Line(wide, {{-20'000'000, 2}, {20'000'000, 2}});
  EXPECT_EQ(wide.Look(), (Picture{"...", "###", "###", "###", "..."}));
}

TEST(GdiLines, TakeTheirWidthCapsAndDashesFromThePen) {
  Sheet sheet{10, 7};
  // Dashes of 3 and gaps of 2 from x = 1 cover 1 to 3 and 6 to 8. The width of 3 is centred on y =
  // 1 and fills rows 0 to 2.
  sheet.Use(WidePen(PS_USERSTYLE | PS_ENDCAP_FLAT, 3, {3, 2}));
  Line(sheet, {{1, 1}, {9, 1}});
  // A square cap adds half the width at each end, so a line from 2 to 7 paints the columns 1 to 7.
  sheet.Use(WidePen(PS_ENDCAP_SQUARE, 2));
  Line(sheet, {{2, 5}, {7, 5}});
  EXPECT_EQ(sheet.Look(), (Picture{".###..###.", ".###..###.", ".###..###.", "..........", ".#######..", ".#######..",
                                   ".........."}));
}

TEST(GdiShapes, FillByTheFillMode) {
  Sheet sheet{7, 5};
  // Without a pen only the filled area shows, and no outline hides its edge.
  sheet.Use(GetStockObject(NULL_PEN));
  TwoSquares(sheet);
  EXPECT_EQ(sheet.Look(), (Picture{"oooo...", "oo..oo.", "oo..oo.", "..oooo.", "......."}));
  // The call returns the mode it replaces, which also confirms the default.
  EXPECT_EQ(SetPolyFillMode(sheet, WINDING), ALTERNATE);
  TwoSquares(sheet);
  EXPECT_EQ(sheet.Look(), (Picture{"oooo...", "oooooo.", "oooooo.", "..oooo.", "......."}));
}

TEST(GdiShapes, StayInsideTheirRectangle) {
  Sheet sheet{11, 6};
  // The right and bottom edges are excluded: columns 0 to 3 and rows 0 to 2, the outline included.
  Rectangle(sheet, 0, 0, 4, 3);
  Ellipse(sheet, 5, 0, 10, 5);
  EXPECT_EQ(sheet.Look(),
            (Picture{"####..###..", "#oo#.#ooo#.", "####.#ooo#.", ".....#ooo#.", "......###..", "..........."}));
}

TEST(GdiShapes, LetTheGroundShowThroughAHatch) {
  Sheet sheet{6, 5};
  sheet.Use(GetStockObject(NULL_PEN));
  sheet.Use(CreateHatchBrush(HS_CROSS, kBlack));
  // Red would show as 'o' if the gaps of the hatch were filled. In transparent mode they stay
  // white.
  SetBkColor(sheet, kRed);
  SetBkMode(sheet, TRANSPARENT);
  Rectangle(sheet, 0, 0, 9, 9);
  EXPECT_EQ(sheet.Look(), (Picture{"....#.", "....#.", "....#.", "######", "....#."}));
}

TEST(GdiClipping, CutsAPathOutOfAllPaintingUntilTheStateIsRestored) {
  Sheet sheet{7, 5};
  const int saved = SaveDC(sheet);
  BeginPath(sheet);
  // Between BeginPath and EndPath the squares are recorded, not painted.
  TwoSquares(sheet);
  EndPath(sheet);
  // Has to come before SelectClipPath, which applies the current fill mode when it turns the path
  // into a region. Under ALTERNATE the overlap would stay paintable.
  SetPolyFillMode(sheet, WINDING);
  ASSERT_TRUE(SelectClipPath(sheet, RGN_DIFF));
  EXPECT_FALSE(FillPath(sheet)) << "the path is used up";

  // Larger than the sheet, so the outline falls outside and only the red fill can be seen.
  Rectangle(sheet, -1, -1, 9, 9);
  Line(sheet, {{0, 0}, {7, 0}});
  sheet.Use(WidePen(PS_ENDCAP_FLAT, 2));
  Line(sheet, {{0, 4}, {7, 4}});
  // Brings back the clip, the fill mode and the pen of the time of SaveDC. The next line is
  // therefore one pixel high again and reaches the area that was cut out.
  ASSERT_TRUE(RestoreDC(sheet, saved));
  EXPECT_EQ(GetPolyFillMode(sheet), ALTERNATE);
  Line(sheet, {{0, 1}, {2, 1}});
  EXPECT_EQ(sheet.Look(), (Picture{"....###", "##....o", "......o", "##....#", "#######"}));
}

TEST(GdiClipping, AnEmptyPathChangesNothingAndSetsNoError) {
  Sheet sheet{2, 2};
  BeginPath(sheet);
  EndPath(sheet);
  // Cleared first, so that an error left by an earlier call is not taken for one of
  // SelectClipPath.
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(SelectClipPath(sheet, RGN_DIFF));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_SUCCESS});
  EXPECT_TRUE(PtVisible(sheet, 1, 1));
}

TEST(GdiImages, CopyAndBlendWithinTheClip) {
  Sheet source{2, 1};
  Sheet target{4, 1};
  source.Pixels()[0] = 0;
  // Alpha 0x80 and blue 0x80. AC_SRC_ALPHA expects colours already multiplied by their alpha, so
  // this is full blue at half strength.
  source.Pixels()[1] = 0x80000080;
  // Column 1 is cut out, so the copy of two pixels changes only column 0.
  ExcludeClipRect(target, 1, 0, 2, 1);
  EXPECT_TRUE(BitBlt(target, 0, 0, 2, 1, source, 0, 0, SRCCOPY));
  // With no AC_SRC_ALPHA the alpha byte of the source is ignored and the constant 128 applies:
  // black over white leaves 255 * 127 / 255 = 127.
  EXPECT_TRUE(AlphaBlend(target, 2, 0, 1, 1, source, 0, 0, 1, 1, {AC_SRC_OVER, 0, 128, 0}));
  // Here each pixel's own alpha counts: blue is 128 + 127 = 255, while red and green keep 127 of
  // the white below.
  EXPECT_TRUE(AlphaBlend(target, 3, 0, 1, 1, source, 1, 0, 1, 1, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}));
  SelectClipRgn(target, nullptr);
  const std::vector colors{GetPixel(target, 0, 0), GetPixel(target, 1, 0), GetPixel(target, 2, 0),
                           GetPixel(target, 3, 0)};
  EXPECT_THAT(colors, ElementsAre(kBlack, kWhite, RGB(127, 127, 127), RGB(127, 127, 255)));
}

TEST(GdiMetafile, GivesBackItsCommentsInOrder) {
  const HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetObjectType(dc), DWORD{OBJ_ENHMETADC});
  const std::vector<Bytes> written{{1, 2, 3, 4, 5}, {6, 7, 8, 9}};
  for (const Bytes& comment : written) {
    EXPECT_TRUE(GdiComment(dc, static_cast<UINT>(comment.size()), comment.data()));
    // Puts drawing records between the comments, which the callback has to pass over.
    TwoSquares(dc);
  }
  const HENHMETAFILE metafile = CloseEnhMetaFile(dc);

  std::vector<Bytes> read;
  const ENHMFENUMPROC collect = [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM list) {
    // Any result but 0 continues the enumeration.
    if (record->iType != EMR_GDICOMMENT) return 1;
    const BYTE* data = reinterpret_cast<const BYTE*>(record) + offsetof(EMRGDICOMMENT, Data);
    // The first parameter of a comment record is its length in bytes. The record's own size would
    // not do: records are padded to four bytes, and the first comment has five.
    reinterpret_cast<std::vector<Bytes>*>(list)->emplace_back(data, data + record->dParm[0]);
    return 1;
  };
  EXPECT_TRUE(EnumEnhMetaFile(nullptr, metafile, collect, &read, nullptr));
  EXPECT_TRUE(DeleteEnhMetaFile(metafile));
  EXPECT_EQ(read, written);
}

TEST(GdiText, MeasuresInTheFontsDesignUnitsAtItsDesignHeight) {
  Sheet sheet{1, 1};
  // At an em of 2048 pixels one design unit is one pixel, so the metrics below are the font's own
  // numbers without rounding.
  sheet.UseFont(-2048);
  OUTLINETEXTMETRICW metrics{};
  ASSERT_NE(GetOutlineTextMetricsW(sheet, sizeof metrics, &metrics), 0U);
  EXPECT_EQ(metrics.otmEMSquare, 2048U);
  EXPECT_EQ(metrics.otmTextMetrics.tmAscent, 1901);
  EXPECT_EQ(metrics.otmTextMetrics.tmDescent, 483);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32W(sheet, L"Hi", 2, &size));
  // The width is the sum of the advances of H and i, the height that of ascent and descent.
  EXPECT_THAT((std::vector{size.cx, size.cy}), ElementsAre(1540 + 569, 1901 + 483));
}

// The third case is the first turned by 90 degrees about (50, 50): ink from 1 to 28 right of the
// anchor comes to lie 1 to 28 above it, in rows 22 to 49.
TEST(GdiText, TurnsAnticlockwiseAboutItsAnchor) {
  const struct {
    LONG escapement;
    UINT alignment;
    RECT ink;
  } cases[] = {
      {0, TA_LEFT | TA_BASELINE, {51, 35, 78, 50}},
      {0, TA_RIGHT | TA_TOP, {21, 54, 48, 69}},
      {900, TA_LEFT | TA_BASELINE, {35, 22, 50, 49}},
  };
  for (const auto& [escapement, alignment, expected] : cases) {
    Sheet sheet{100, 100};
    sheet.UseFont(-20, escapement);
    SetTextAlign(sheet, alignment);
    ASSERT_TRUE(TextOutW(sheet, 50, 50, L"HH", 2));
    const RECT ink = sheet.Ink();
    for (const auto side : {&RECT::left, &RECT::top, &RECT::right, &RECT::bottom}) {
      // Two pixels of tolerance leave room for differences in how glyph edges are rendered.
      EXPECT_NEAR(ink.*side, expected.*side, 2) << escapement << ", " << alignment;
    }
  }
}

TEST(OleFont, ClonesComparesAndPersists) {
  wchar_t name[] = L"Test";
  FONTDESC description{sizeof description, name, {}, FW_BOLD, ANSI_CHARSET, TRUE, FALSE, TRUE};
  // Currency again counts ten-thousandths, so this is 12 points.
  description.cySize.int64 = 120000;
  ComPtr<IFont> font;
  ComPtr<IFont> other;
  ASSERT_OK(OleCreateFontIndirect(&description, IID_IFont, font.PutVoid()));
  ASSERT_OK(font->Clone(other.Put()));
  EXPECT_OK(font->IsEqual(other));
  EXPECT_OK(other->put_Bold(FALSE));
  EXPECT_HR(font->IsEqual(other), S_FALSE);

  const Bytes bytes = Save(font);
  // After the version and character set, 0x0A holds italic and strikeout, 0x02BC is the bold
  // weight 700 and 0x0001D4C0 the size 120000. The name follows its length.
  EXPECT_EQ(bytes, (Bytes{1, 0, 0, 0x0A, 0xBC, 0x02, 0xC0, 0xD4, 0x01, 0, 4, 'T', 'e', 's', 't'}));
  EXPECT_OK(Load(other, bytes));
  EXPECT_OK(font->IsEqual(other));
  // The length byte still promises four letters, but only three are left.
  EXPECT_HR(Load(other, {bytes.begin(), bytes.end() - 1}), E_FAIL);
}

TEST(Text, NamesTheFaceThatItDrawsWithAndItsCharacterSet) {
  // DejaVu Serif lacks the Vietnamese set, which DejaVu Sans, the fallback, has.
  LOGFONTW description{-13};
  description.lfCharSet = 163;
  std::ranges::copy(L"DejaVu Serif", description.lfFaceName);
  Sheet sheet{10, 10};
  sheet.Use(CreateFontIndirectW(&description));
  wchar_t face[LF_FACESIZE] = {};
  // The length includes the terminating zero: 11 characters and 1.
  EXPECT_EQ(GetTextFaceW(sheet, LF_FACESIZE, face), 12);
  EXPECT_EQ(String{face}, String{L"DejaVu Sans"});
  EXPECT_EQ(GetTextFaceW(sheet, 0, nullptr), 12);
  // With room for four, three letters and the zero fit, and the count tells what was copied.
  EXPECT_EQ(GetTextFaceW(sheet, 4, face), 4);
  EXPECT_EQ(String{face}, String{L"Dej"});
  TEXTMETRICW metrics{};
  ASSERT_TRUE(GetTextMetricsW(sheet, &metrics));
  EXPECT_EQ(metrics.tmCharSet, 163);
}

/// The name that a font saves, after the 11 bytes of its other properties. The names here are ASCII.
String SavedName(IFont* font) {
  const Bytes bytes = Save(font);
  return std::wstring(bytes.begin() + 11, bytes.end());
}

ComPtr<IFont> MakeFont(const wchar_t* name, SHORT charset) {
  // FONTDESC wants a writable name, so the text is copied to a string that lives until the font is
  // created.
  String face{name};
  FONTDESC description{sizeof description, face.data(), {}, FW_NORMAL, charset, FALSE, FALSE, FALSE};
  description.cySize.int64 = 100000;
  ComPtr<IFont> font;
  EXPECT_OK(OleCreateFontIndirect(&description, IID_IFont, font.PutVoid()));
  return font;
}

TEST(OleFont, TakesTheNameAndCharacterSetOfTheFaceThatItFindsWhenAPropertyIsAsked) {
  constexpr SHORT kRussian = 204;
  constexpr SHORT kVietnamese = 163;
  constexpr SHORT kJapanese = 128;
  constexpr SHORT kOem = 255;
  const struct {
    const wchar_t* name;
    SHORT charset;
    const wchar_t* face;
    SHORT found;
  } cases[] = {
      {L"Test", ANSI_CHARSET, L"DejaVu Sans", ANSI_CHARSET},
      {L"serif", ANSI_CHARSET, L"DejaVu Sans", ANSI_CHARSET},  // names no family
      {L"dejavu serif", ANSI_CHARSET, L"dejavu serif", ANSI_CHARSET},
      {L"DejaVu Serif", kRussian, L"DejaVu Serif", kRussian},
      {L"DejaVu Serif", kVietnamese, L"DejaVu Sans", kVietnamese},
      {L"DejaVu Serif", kJapanese, L"DejaVu Sans", ANSI_CHARSET},  // no face has it
      {L"DejaVu Serif", DEFAULT_CHARSET, L"DejaVu Serif", ANSI_CHARSET},
      {L"DejaVu Serif", kOem, L"DejaVu Serif", ANSI_CHARSET},
  };
  for (const auto& [name, charset, face, found] : cases) {
    const auto font = MakeFont(name, charset);
    // Taken before a property is read, so it still carries the name as given, whatever the
    // original does later.
    const auto clone = Get(font, &IFont::Clone);
    // Comparing and saving use the stored description and do not trigger the search for a face.
    EXPECT_OK(font->IsEqual(MakeFont(name, charset)));
    EXPECT_EQ(SavedName(font), String{name}) << "nothing is asked yet";
    // The first property read finds the face and stores its name and character set in the font.
    // Saves and clones made from then on carry those.
    EXPECT_EQ(Get(font, &IFont::get_Charset), found) << ToUtf8(name) << ", " << charset;
    EXPECT_EQ(Get(font, &IFont::get_Name), String{face}) << ToUtf8(name) << ", " << charset;
    EXPECT_EQ(SavedName(font), String{face});
    EXPECT_EQ(SavedName(Get(font, &IFont::Clone)), String{face});
    EXPECT_EQ(SavedName(clone), String{name}) << "a clone is realised on its own";
    EXPECT_EQ(Get(clone, &IFont::get_Name), String{face});
  }

  const auto bold = MakeFont(L"Test", ANSI_CHARSET);
  EXPECT_EQ(Get(bold, &IFont::get_Bold), FALSE);
  EXPECT_EQ(SavedName(bold), String{L"DejaVu Sans"}) << "any property realises the font";
  // A new name undoes the realisation, so the font saves it as given until a property is read
  // again.
  ASSERT_OK(bold->put_Name(BString{L"Test"}));
  EXPECT_EQ(SavedName(bold), String{L"Test"});
  // The stored names are compared, so the two differ although both would find the same face.
  EXPECT_HR(bold->IsEqual(MakeFont(L"DejaVu Sans", ANSI_CHARSET)), S_FALSE);

  // Renamed once realised, a font gives up a character set that the new family lacks.
  const auto renamed = MakeFont(L"DejaVu Sans", kVietnamese);
  EXPECT_EQ(Get(renamed, &IFont::get_Charset), kVietnamese);
  ASSERT_OK(renamed->put_Name(BString{L"DejaVu Serif"}));
  // The table above resolves the same name and character set to DejaVu Sans. After a rename the
  // family wins instead, and the character set gives way.
  EXPECT_EQ(Get(renamed, &IFont::get_Charset), ANSI_CHARSET);
  EXPECT_EQ(Get(renamed, &IFont::get_Name), String{L"DejaVu Serif"});
}

TEST(OleFont, IsTheSystemFontAtEightPointsWhenNotDescribed) {
  const Bytes saved = Save(Create<IFont>(CLSID_StdFont));
  // The size 0x00013880 is 80000, thus 8 points, and the weight is saved as 0.
  EXPECT_EQ(saved, (Bytes{1, 0, 0, 0, 0, 0, 0x80, 0x38, 0x01, 0, 6, 'S', 'y', 's', 't', 'e', 'm'}));
}

}  // namespace
}  // namespace quor::test
