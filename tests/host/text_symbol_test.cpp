/*
 * Paints text with a text symbol onto a small white image and compares the bounds of the painted
 * pixels with the sizes the symbol reports. Ink does the painting and also holds the symbol's own
 * boundary against the result, so a test that calls it checks both. SizeOf supplies the expected
 * widths and heights, which keeps the numbers free of a particular font's measures. The tests set
 * alignment, angle, leading, text path or background first and paint afterwards, on points, lines
 * and a bag of both.
 */
#include "plotra/host/text_symbol.h"

#include "host/geometry/makers.h"
#include "tests/support/display.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

using namespace host;
using Horizontal = quorTextHorizontalAlignment;
using Vertical = quorTextVerticalAlignment;

constexpr LONG kSide = 200;
/// In pixels: letters do not reach the very ends of the room they take.
constexpr double kBearing = 4;

class TextSymbolTest : public testing::Test {
 protected:
  /// The bounds, on the map, of the pixels that `text` paints; its boundary must hold them.
  WKSEnvelope Ink(IGeometry* place, const wchar_t* text) {
    // A new image for each call keeps the ink of an earlier call out of the bounds. It stays in
    // image_ afterwards, so a test can still count its pixels.
    image_ = Make<ImageDisplay>(View{kSide, kSide});
    image_->SetSymbol(symbol_);
    EXPECT_OK(image_->DrawText(place, BString{text}));
    WKSEnvelope ink;
    for (LONG row = 0; row < kSide; ++row) {
      for (LONG column = 0; column < kSide; ++column) {
        // Rows count downwards and map y upwards, at one map unit a pixel. The centre of row 0 is
        // at y = 199.5, that of row 199 at y = 0.5.
        const WKSPoint at{column + 0.5, kSide - row - 0.5};
        if (image_->Pixel(column, row) != kWhite) ink.Union({at.x, at.y, at.x, at.y});
      }
    }
    const auto boundary = Create<IPolygon>(CLSID_Polygon);
    EXPECT_OK(symbol_->QueryBoundary(0, image_->Transformation(), place, boundary));
    const auto room = Get(boundary, &IGeometry::get_Envelope);
    // The margin is an absolute two units, not a ratio, and leaves room for the soft edges of
    // letters.
    room->Expand(2, 2, VARIANT_FALSE);
    EXPECT_TRUE(Get(room, &IGeometry::QueryBounds).Contains(ink));
    return ink;
  }

  WKSPoint SizeOf(const wchar_t* text) {
    WKSPoint size{};
    EXPECT_OK(text_->GetTextSize(0, nullptr, BString{text}, &size.x, &size.y));
    return size;
  }

  // The three pointers are one object seen through three interfaces, so what a test sets on text_
  // or format_ shows in what Ink paints through symbol_.
  ComPtr<ISymbol> symbol_ = MakeTextSymbol(kBlack, 20);
  ComPtr<ITextSymbol> text_ = As<ITextSymbol>(symbol_);
  ComPtr<ITextSymbolFormat> format_ = As<ITextSymbolFormat>(symbol_);
  ComPtr<IPoint> middle_ = MakePoint(100, 100);
  ComPtr<ImageDisplay> image_;
};

TEST_F(TextSymbolTest, PaintsAsWideAsItMeasuresWhereItsAlignmentSays) {
  const WKSPoint size = SizeOf(L"HEH");
  const double ascent = Get(As<ITextSymbolMetrics>(symbol_), &ITextSymbolMetrics::GetAscent, 0, nullptr);
  // Keeps the cases below apart: with the ascent above half the height, the Center baseline lies
  // below the point instead of on it.
  ASSERT_GT(ascent, size.y / 2);
  const struct {
    Horizontal horizontal;
    Vertical vertical;
    WKSPoint baseline_start;
  } cases[] = {
      {Horizontal::Left, Vertical::Baseline, {0, 0}},
      {Horizontal::Center, Vertical::Top, {-size.x / 2, -ascent}},
      {Horizontal::Right, Vertical::Bottom, {-size.x, size.y - ascent}},
      {Horizontal::Full, Vertical::Center, {0, size.y / 2 - ascent}},
  };
  // The offsets move the anchor from (100, 100) to (110, 70), from which the expected edges are
  // counted.
  As<ITextSymbolOffsets>(symbol_)->put_XOffset(10);
  As<ITextSymbolOffsets>(symbol_)->put_YOffset(-30);
  for (const auto& each : cases) {
    text_->put_HorizontalAlignment(each.horizontal);
    text_->put_VerticalAlignment(each.vertical);
    // The tags must style the text and not be painted: as letters they would make the ink far
    // wider than the measured HEH. H and E stand on the baseline, so ymin shows where it runs.
    const WKSEnvelope ink = Ink(middle_, L"<b>HE</b>H");
    EXPECT_NEAR(ink.xmin, 110 + each.baseline_start.x, kBearing);
    EXPECT_NEAR(ink.xmax, 110 + each.baseline_start.x + size.x, kBearing);
    EXPECT_NEAR(ink.ymin, 70 + each.baseline_start.y, 1.5);
  }
}

TEST_F(TextSymbolTest, TurnsAboutItsPoint) {
  text_->put_Angle(90);
  const WKSEnvelope ink = Ink(middle_, L"HHHH");
  // Turned a quarter counterclockwise, the text climbs from the point and its baseline becomes the
  // right edge of the ink.
  EXPECT_NEAR(ink.xmax, 100, 1.5);
  EXPECT_NEAR(ink.ymin, 100, kBearing);
  EXPECT_NEAR(ink.ymax, 100 + SizeOf(L"HHHH").x, kBearing);
}

TEST_F(TextSymbolTest, PaintsWhatReachesTheImageFromAMiddleOutsideIt) {
  // Each text starts three quarters of its width before the image, so its middle lies outside it.
  const double width = SizeOf(L"HHHHHHHH").x;
  EXPECT_NEAR(Ink(MakePoint(-0.75 * width, 100), L"HHHHHHHH").xmax, width / 4, kBearing);
  text_->put_Angle(90);
  EXPECT_NEAR(Ink(MakePoint(100, -0.75 * width), L"HHHHHHHH").ymax, width / 4, kBearing);
}

TEST_F(TextSymbolTest, StacksLinesUpwardsFromTheLastBaseline) {
  const WKSEnvelope one_line = Ink(middle_, L"HHH");
  format_->put_Leading(5);
  const WKSEnvelope two_lines = Ink(middle_, L"H\r\nHHH");
  // The last line keeps the place that a single line has; the line before it goes one line height
  // plus the leading higher.
  EXPECT_EQ(two_lines.ymin, one_line.ymin);
  EXPECT_NEAR(two_lines.ymax, one_line.ymax + SizeOf(L"H").y + 5, 1);
  EXPECT_EQ(SizeOf(L"H\r\nHHH").x, SizeOf(L"HHH").x);
  // Leading comes between lines only, so two lines take it once.
  EXPECT_DOUBLE_EQ(SizeOf(L"H\r\nHHH").y, 2 * SizeOf(L"H").y + 5);
}

TEST_F(TextSymbolTest, FollowsACurveAndSpreadsOverItWhenFull) {
  const auto corner = MakePolyline({{20, 20}, {80, 20}, {80, 180}});
  const WKSEnvelope along = Ink(corner, L"HHHHHHHH");
  EXPECT_NEAR(along.xmin, 20, kBearing);
  // The first 60 units of text use up the level piece and the rest climbs from y = 20. A text 100
  // wide would end at y = 60.
  EXPECT_NEAR(along.ymax, 20 + SizeOf(L"HHHHHHHH").x - 60, kBearing);

  text_->put_HorizontalAlignment(Horizontal::Full);
  EXPECT_NEAR(Ink(corner, L"HHH").ymax, 180, kBearing);
}

TEST_F(TextSymbolTest, StaysUprightOnALeftwardLineUnlessTheAngleLimitAllows) {
  const auto leftwards = MakePolyline({{180, 100}, {20, 100}});
  EXPECT_NEAR(Ink(leftwards, L"HH").ymin, 100, 1.5);
  format_->put_AngleLimit(180);
  // With the limit at 180 the text may follow the line's direction upside down, so it hangs below
  // the line instead of standing on it.
  EXPECT_NEAR(Ink(leftwards, L"HH").ymax, 100, 1.5);
}

TEST_F(TextSymbolTest, PutsEachWordOnItsOwnPiece) {
  format_->putref_TextPath(Create<ITextPath>(CLSID_PieceTextPath));
  // The first word starts at the point, the second at the start of the line, so xmax is 100 plus
  // the width of one H.
  const WKSEnvelope ink = Ink(MakeBag({MakePoint(10, 10), MakePolyline({{100, 150}, {190, 150}})}), L"HHH H");
  EXPECT_NEAR(ink.xmin, 10, kBearing);
  EXPECT_NEAR(ink.xmax, 100 + SizeOf(L"H").x, kBearing);
}

TEST_F(TextSymbolTest, KeepsTheSizeThatItsFontWasGiven) {
  // The system's font answers 8 points at a hundred pixels a point as 8.01, and 10 points at 96 an inch as 9.75.
  for (const LONGLONG given : {80000, 82500, 100000, 180000, 1}) {
    const auto font = As<IFont>(Get(text_, &ITextSymbol::get_Font));
    CY size{};
    // CY counts ten-thousandths: 82500 is 8.25 points, and 1 is the smallest size above zero.
    size.int64 = given;
    ASSERT_OK(font->put_Size(size));
    ASSERT_OK(text_->put_Font(As<IFontDisp>(font)));
    EXPECT_OK(font->IsEqual(As<IFont>(Get(text_, &ITextSymbol::get_Font)))) << given;
  }
}

TEST_F(TextSymbolTest, KeepsItsFontAndLeaderInACopy) {
  const auto font = As<IFont>(Get(text_, &ITextSymbol::get_Font));
  const double regular_width = SizeOf(L"Hello").x;
  font->put_Bold(TRUE);
  text_->put_Font(As<IFontDisp>(font));
  EXPECT_GT(SizeOf(L"Hello").x, regular_width);

  const auto leader = MakePolyline({{100, 90}, {100, 10}});
  const auto callout = Create<ILeaderCallout>(CLSID_LeaderCallout);
  callout->putref_LeaderGeometry(leader);
  callout->putref_LineSymbol(As<ILineSymbol>(MakeLine(kRed)));
  format_->putref_Background(As<ITextBackground>(callout));
  // Emptying the line afterwards shows that the callout does not depend on the caller's geometry:
  // the 80 red pixels below can only come from a leader that still runs from y = 90 to 10.
  leader->SetEmpty();
  ExpectStreamFailuresReported(symbol_);

  // From here Ink paints the copy, while text_ and format_ still refer to the first symbol.
  symbol_ = CloneOf(symbol_);
  EXPECT_OK(font->IsEqual(As<IFont>(Get(As<ITextSymbol>(symbol_), &ITextSymbol::get_Font))));
  Ink(middle_, L"Hello");
  EXPECT_EQ(CountPixels(image_, kRed), 80u);
}

TEST_F(TextSymbolTest, ALeaderThatIsAPointStartsAtTheText) {
  const auto callout = Create<ILeaderCallout>(CLSID_LeaderCallout);
  callout->putref_LeaderGeometry(MakePoint(20, 105));
  format_->putref_Background(As<ITextBackground>(callout));
  Ink(middle_, L"H");
  // The point has become a level line from x = 20 to the start of the text at x = 100. The
  // geometry is read after painting, because the text's place is known only then.
  EXPECT_EQ(Get(Get(callout, &ILeaderCallout::get_LeaderGeometry), &IGeometry::QueryBounds),
            (WKSEnvelope{20, 105, 100, 105}));
}

}  // namespace
}  // namespace quor::test
