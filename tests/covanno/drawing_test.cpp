/*
 * Draws annotation records through a layer and checks the display calls that come out: their text,
 * symbol, shape and order. A test fills records, puts them in a feature class, binds a layer to it
 * and draws, mostly onto a recording display; CallsFor and CallFor shorten that path for a single
 * record. The display works at half scale, so one point is two map units and the lengths of a
 * record turn up halved in its symbol. Texts are laid out on a symbol that belongs to the layer,
 * which is why some tests look at that symbol once the drawing is over.
 */
#include <cmath>
#include <cstdlib>
#include <random>

#include "qvcore/registry.h"
#include "tests/covanno/fixture.h"
#include "tests/support/disguise.h"

namespace quor::test {
namespace {

using Kind = DisplayCall::Kind;

std::vector<DisplayCall> CallsFor(const AnnotationRecord& record) {
  return DrawCalls(AnnotationLayerOver(MakeAnnotationClass({record})));
}

// The record is taken by value, so the code set here does not reach the caller's copy. If nothing
// was drawn, at(0) throws, which fails the test instead of reading past the end.
DisplayCall CallFor(AnnotationRecord record, SHORT justification) {
  record.piece_justification[0] = justification;
  return CallsFor(record).at(0);
}

TEST(AnnotationDraw, DrawsInItsOwnPhaseAndLeavesTheSelectionToTheInnerLayer) {
  const auto towns = MakeAnnotationClass({MakeRecord("Ash", {{10, 10}, {60, 10}})});
  const auto layer = AnnotationLayerOver(towns);
  const auto display = Make<RecordingDisplay>(kHalfScale);
  const auto phases = As<ILayerDrawingPhase>(layer);
  EXPECT_HR(phases->put_DrawingPhase(quorDrawPhase::Selection), E_INVALIDARG);
  // The refused phase has left the value at 5; only the accepted one below turns it into 6.
  EXPECT_EQ(Get(layer, &ILayer::get_SupportedDrawPhases), 5);
  EXPECT_OK(phases->put_DrawingPhase(quorDrawPhase::Annotation));
  EXPECT_EQ(Get(layer, &ILayer::get_SupportedDrawPhases), 6);
  EXPECT_HR(layer->Draw(quorDrawPhase::Geography, display, nullptr), S_FALSE);
  EXPECT_HR(layer->Draw(quorDrawPhase::Annotation, nullptr, nullptr), E_POINTER);

  As<IFeatureSelection>(layer)->putref_SelectionSet(SelectionOf(towns, {1}));
  EXPECT_OK(layer->Draw(quorDrawPhase::Selection, display, nullptr));
  EXPECT_OK(layer->Draw(quorDrawPhase::Annotation, display, nullptr));
  layer->put_Visible(VARIANT_FALSE);
  EXPECT_OK(layer->Draw(quorDrawPhase::Annotation, display, nullptr));
  // All three draws succeeded but only two left a call: the selection pass gave the polyline, the
  // annotation pass the text, and the invisible layer nothing.
  const auto drawn = display->Drawn();
  ASSERT_EQ(drawn.size(), 2U);
  EXPECT_EQ(drawn[0].kind, Kind::Polyline);
  EXPECT_EQ(drawn[1].text, L"Ash");
}

TEST(AnnotationDraw, CountsHiddenFeaturesMeetsNewLevelsAndStopsWhenCancelled) {
  const auto towns = MakeAnnotationClass({RecordAt(1, 1, "hidden"), MakeRecord("outside", {{900, 50}})});
  const auto layer = AnnotationLayerOver(towns);
  Tables(layer)->put_LevelVisible(1, VARIANT_FALSE);
  // Level 7 and symbol 8 enter the class after the layer was bound to it, so the layer has to pick
  // them up when it meets the record. The record with -1 for both is drawn too, but adds no entry
  // to either table.
  AddAnnotation(towns, RecordAt(7, 8, "new"));
  AddAnnotation(towns, RecordAt(-1, -1, "always"));
  // This has to exist before the first draw, because log[0] comes from the draw inside DrawnTexts
  // and log[1] from the cancelled one.
  const RecordedServices services;
  EXPECT_THAT(DrawnTexts(layer), ElementsAre(L"new", L"always"));
  EXPECT_THAT(Levels(layer), ElementsAre(1, 7));
  EXPECT_THAT(SymbolIds(layer), ElementsAre(1, 8));

  EXPECT_OK(layer->Draw(quorDrawPhase::Geography, Make<RecordingDisplay>(kHalfScale), Make<CancelAfter>(0)));
  ASSERT_EQ(services.log.size(), 2U);
  EXPECT_EQ(services.log[0].source, L"CoverageAnnotationLayer.Draw");
  // The three are "hidden", "new" and "always": a feature on an invisible level counts although it
  // is not drawn, while "outside", at x = 900, is never reached.
  EXPECT_EQ(services.log[0].text, L"Feature count:  3");
  // With a cancel that takes effect at once, the first feature has already been counted when the
  // loop stops.
  EXPECT_EQ(services.log[1].text, L"Feature count:  1");
}

TEST(AnnotationDraw, AlignsAndOffsetsByTheJustificationCode) {
  using enum quorTextHorizontalAlignment;
  struct Case {
    SHORT code;
    Vertical vertical;
    Horizontal horizontal;
    double x;
    double y;
  };
  AnnotationRecord record = MakeRecord("Ash", {{50, 50}});
  record.x_offset = 6;
  record.y_offset = 4;
  // The offsets 6 and 4 become 3 and 2 points, and the alignment decides their sign. Code 9 is
  // right and top, so x is -3 and y is -2; a centred direction drops its offset, so code 5 gives 0
  // and 0. Code 13 lies past the table and comes out like code 1.
  for (const Case& c : {Case{1, Vertical::Baseline, Left, 3, 2}, Case{2, Vertical::Baseline, Center, 0, 2},
                        Case{5, Vertical::Center, Center, 0, 0}, Case{6, Vertical::Center, Right, -3, 0},
                        Case{9, Vertical::Top, Right, -3, -2}, Case{11, Vertical::Center, Left, 3, 0},
                        Case{12, Vertical::Top, Left, 3, -2}, Case{13, Vertical::Baseline, Left, 3, 2}}) {
    SCOPED_TRACE(c.code);
    const Style style{CallFor(record, c.code).symbol};
    EXPECT_EQ(style.size, 5);
    EXPECT_EQ(style.vertical, c.vertical);
    EXPECT_EQ(style.horizontal, c.horizontal);
    EXPECT_DOUBLE_EQ(style.x, c.x);
    // A text aligned at its top is also shifted by the gap that its font leaves above the letters.
    EXPECT_DOUBLE_EQ(style.y, c.y + (c.vertical == Vertical::Top ? style.TopGap() : 0));
  }
}

TEST(AnnotationDraw, TurnsAStraightTextAboutThePointThatItsAlignmentPicks) {
  AnnotationRecord record = MakeRecord("Ash", {{10, 10}, {50, 50}});
  for (const SHORT code : {1, 2, 3}) {
    const DisplayCall call = CallFor(record, code);
    // Codes 1, 2 and 3 pick the start, middle and end of the line: 20 * 1 - 10 = 10, then 30, then
    // 50. The angle stays that of the line, whichever point is picked.
    EXPECT_THAT(PointsOf(call.shape), ElementsAre(IsAt(20 * code - 10, 20 * code - 10)));
    EXPECT_NEAR(Style{call.symbol}.angle, 45, 1e-9);
  }

  record.spacing = AnnotationRecord::kSpread;
  const DisplayCall spread = CallFor(record, 1);
  EXPECT_EQ(Style{spread.symbol}.horizontal, Horizontal::Full);
  EXPECT_EQ(PointsOf(spread.shape).size(), 2U);

  record = MakeRecord("Ash", {{10, 50}, {110, 50}});
  // Entry 0 is the anchor, not a point of the line. Code 10 turns the text about the end at (110,
  // 50), and the offset is the way back to the anchor measured along the line: (110 - 30) / 2 =
  // 40. The 10 units that the anchor lies off the line do not enter into it.
  record.points[0] = {30, 40};
  const DisplayCall turned = CallFor(record, 10);
  EXPECT_THAT(PointsOf(turned.shape), ElementsAre(IsAt(110, 50)));
  EXPECT_DOUBLE_EQ(Style{turned.symbol}.x, 40);
}

TEST(AnnotationDraw, CutsACurveAtItsOffsetAndSmoothsIt) {
  // Both chords are 50 long.
  AnnotationRecord record = MakeRecord("Ash", {{0, 0}, {40, 30}, {80, 0}});
  const DisplayCall call = CallFor(record, 1);
  double width = 0;
  double step = 0;  // half the height of a line, which is in points of two units each
  As<ITextSymbol>(call.symbol)->GetTextSize(0, nullptr, BString{L"W"}, &width, &step);
  const auto points = PointsOf(call.shape);
  // The curve is sampled at every step along its length of 100, and the last sample is replaced by
  // the true end. A step of 6 would give 16 + 1 = 17 points, with the last at 100 instead of 96.
  ASSERT_EQ(points.size(), static_cast<size_t>(100 / step) + 1);
  EXPECT_THAT(points.back(), IsAt(80, 0));
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    // Here t runs from 0 at either end to 1 at the middle vertex, so one formula serves both
    // halves. At a distance of 25, t is 0.5: x is 20 as on the chord, while y is 30 * (0.5 + 0.25
    // - 0.125) = 18.75 where the chord has 15.
    const double t = 1 - std::abs(i * step / 50 - 1);
    EXPECT_THAT(points[i], IsAt(0.8 * i * step, 30 * (t + t * t - t * t * t)));
  }

  // The cut is held between 1 and 99 percent of the length: 500 ends at distance 99, which is
  // (79.2, 0.6), and -5 at distance 1, which is (0.8, 0.6). Each start lies on the chord itself,
  // so the cutting comes before the smoothing. The offset is used up by the cut, hence the
  // symbol's x of 0.
  for (const auto& [offset, start] : {std::pair{10, WKSPoint{8, 6}}, {500, {79.2, 0.6}}, {-5, {0.8, 0.6}}}) {
    record.x_offset = offset;
    const DisplayCall cut = CallFor(record, 1);
    EXPECT_THAT(PointsOf(cut.shape).front(), IsAt(start.x, start.y));
    EXPECT_EQ(Style{cut.symbol}.x, 0);
  }

  record.x_offset = 0;
  // The step follows the text height, so without a bound this height would ask for an astronomical
  // number of samples.
  record.text_height = 1e-200;
  EXPECT_LT(PointsOf(CallFor(record, 1).shape).size(), 5000U);
}

TEST(AnnotationDraw, AlignsTheLinesOfATextWithoutMovingIt) {
  using enum quorTextHorizontalAlignment;
  AnnotationRecord record = MakeRecord("Upper\\Ash", {{10, 50}, {30, 50}});
  // The columns are the justification of the block, the alignment of its lines, the expected
  // symbol alignment and the share of the spare width that makes up for it. With code 2 and lines
  // to the right, the symbol hangs from the end of the line, so its right edge must move by half
  // of the width less 10 to stay centred. Line code 9 falls back to the left with no shift.
  for (const auto& [code, lines, alignment, share] : {std::tuple{1, 0, Left, 0.0},
                                                      {2, 2, Right, 0.5},
                                                      {3, 2, Right, 0},
                                                      {3, 1, Left, -1},
                                                      {1, 3, Center, 0.5},
                                                      {3, 9, Left, 0}}) {
    record.line_justification = lines;
    const DisplayCall call = CallFor(record, static_cast<SHORT>(code));
    const Style style{call.symbol};
    EXPECT_EQ(call.text, L"Upper\r\nAsh");
    EXPECT_EQ(style.horizontal, alignment);
    // The line runs from x = 10 to x = 30, which is 20 units or 10 points.
    EXPECT_DOUBLE_EQ(style.x, share * (style.WidthOf(call.text) - 10));
  }
  const DisplayCall on_curve = CallFor(MakeRecord("Upper\\Ash", {{0, 0}, {40, 30}, {80, 0}}), 1);
  EXPECT_THAT(PointsOf(on_curve.shape), ElementsAre(IsAt(0, 0))) << "it is drawn straight";
}

TEST(AnnotationDraw, AsksForTheFeaturesThatMeetTheAreaBeingDrawn) {
  struct Area final : Object<Area, IDisplayDrawArea> {
    HRESULT DrawMultipatch(IGeometry*) override { return E_NOTIMPL; }
    HRESULT get_DrawArea(IGeometry** area) override { return Answer(area, shape); }
    ComPtr<IGeometry> shape = As<IGeometry>(MakePolygon({{0, 0}, {100, 0}, {0, 100}}));
  };
  const auto layer = AnnotationLayerOver(MakeAnnotationClass({MakeRecord("Ash", {{10, 10}, {60, 10}})}));
  const auto display = Make<RecordingDisplay>(kHalfScale);
  const auto area = Make<Area>();
  // Makes the recording display answer for the draw area as well; it has to stay alive during the
  // draw.
  const Disguise clipped{static_cast<IDisplay*>(display.Get()), IID_IDisplayDrawArea, area->Inner()};
  const FilterSpies spies;
  EXPECT_OK(layer->Draw(quorDrawPhase::Geography, display, nullptr));
  ASSERT_TRUE(spies.First());
  // Here the relation is set before the geometry; a run started with StartElements sets the two
  // the other way round.
  EXPECT_THAT(spies.First()->Calls(),
              ElementsAre(L"fields Shape", L"relation 3", L"geometry", L"field Shape", L"reference Shape"));
  EXPECT_EQ(spies.First()->Geometry(), area->shape.Get()) << "the area itself, not its envelope";
  EXPECT_EQ(display->Drawn().size(), 1U);
}

// The settings are read once, so this runs in a process of its own. The registry may outlive the process (the
// system's does), so the settings are removed again before it ends, and no later program lays out as older maps did.
TEST(AnnotationDrawDeathTest, LaysOutLinesAsOlderMapsDidWhenTheUserAsks) {
  static constexpr wchar_t kSettings[] = L"SOFTWARE\\QUOR\\Keldra\\Settings\\Annotation";
  const auto has_legacy_layout = [] {
    const auto key = CRegKey::Create(HKEY_CURRENT_USER, kSettings);
    key.SetNumber(L"Pre81CovAnno", 1);
    // One half, as the C library reads a number, and what lies past 255 characters is never read.
    key.SetText(L"Pre81CovAnnoLeadingFactor", String{L"0x.8" + std::wstring(251, L'0') + L"p4 lines"});
    const Style on_line{CallFor(MakeRecord("Upper\\Ash", {{10, 50}, {30, 50}}), 6).symbol};
    const Style at_point{CallFor(MakeRecord("Upper\\Ash", {{10, 50}}), 5).symbol};
    const Style one_line{CallFor(MakeRecord("Ash", {{10, 50}}), 5).symbol};
    const double height =
        Get(As<ITextSymbolMetrics>(on_line.symbol), &ITextSymbolMetrics::GetAscent, 0, nullptr) - on_line.TopGap();
    const bool laid_out = on_line.vertical == Vertical::Top && on_line.y == height && at_point.y == -height / 2 &&
                          one_line.y == 0 &&
                          Get(As<ITextSymbolFormat>(on_line.symbol), &ITextSymbolFormat::get_Leading) == -height / 2;
    // The deletion stands first, because && would skip it if the layout were wrong.
    return DeleteKeyTree(HKEY_CURRENT_USER, kSettings) && laid_out;
  };
  // This style runs the test program afresh for the child, so the child cannot inherit settings
  // that an earlier test has already caused to be read.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(has_legacy_layout() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(AnnotationDraw, PutsEachPieceOnItsOwnPointsAndThenTheLeader) {
  AnnotationRecord record = MakeRecord("one two three", {{10, 10}, {0, 0}, {20, 20}, {0, 0}, {30, 30}});
  record.piece_count = 4;
  // Starts count the listed points from 1, so the 5 puts "three" at (30, 30). The negative start
  // keeps "two" from being drawn, and the fourth piece has neither a word nor a point.
  std::ranges::copy(std::vector<SHORT>{1, -3, 5, 7}, record.piece_start);
  std::ranges::copy(std::vector<WKSPoint>{{1, 1}, {2, 2}, {3, 1}}, record.leader_points);
  // The size of the count gives the number of leader points; its sign only decides about the
  // arrowhead.
  for (const LONG leader_count : {3, -3}) {
    record.leader_point_count = leader_count;
    const auto calls = CallsFor(record);
    ASSERT_EQ(calls.size(), 3U);
    EXPECT_EQ(calls[0].text + calls[1].text, L"onethree");
    EXPECT_THAT(PointsOf(calls[1].shape), ElementsAre(IsAt(30, 30)));
    EXPECT_THAT(PointsOf(calls[2].shape), ElementsAre(IsAt(1, 1), IsAt(2, 2), IsAt(3, 1)));
    const auto arrowhead = Get(As<IDecoratedLineSymbol>(calls[2].symbol), &IDecoratedLineSymbol::get_Decoration);
    EXPECT_EQ(arrowhead != nullptr, leader_count > 0);
  }
}

TEST(AnnotationDraw, DrawsAWholeTextThatHasNoPointsButNoPieceThatHasNone) {
  AnnotationRecord whole = MakeRecord("Ash", {{50, 50}});
  whole.point_count = 1;  // the anchor alone
  AnnotationRecord pieces = MakeRecord("ab cd", {{50, 50}, {60, 60}, {70, 70}});
  pieces.piece_count = 2;
  pieces.piece_start[1] = -3;
  pieces.piece_justification[1] = 9;
  pieces.x_offset = 6;
  const auto towns = MakeAnnotationClass();
  // The feature gets a shape of its own, since drawing searches by the Shape field and this record
  // has no points to make one from.
  AddAnnotation(towns, whole, MakePolyline({{50, 50}, {60, 50}}));
  AddAnnotation(towns, pieces);
  const auto layer = AnnotationLayerOver(towns);
  const auto calls = DrawCalls(layer);
  ASSERT_EQ(calls.size(), 2U);
  EXPECT_EQ(calls[0].text, L"Ash");
  EXPECT_THAT(PointsOf(calls[0].shape), IsEmpty());
  EXPECT_EQ(calls[1].text, L"ab");
  const Style last{SymbolOf(layer, 1)};
  EXPECT_EQ(last.horizontal, Horizontal::Right) << "the piece left out is aligned all the same";
  EXPECT_DOUBLE_EQ(last.x, -3);
}

TEST(AnnotationDraw, ShowsWhereTheTextsLieWhenAsked) {
  const auto layer =
      AnnotationLayerOver(MakeAnnotationClass({RecordAt(1, 1), RecordAt(2, 1), MakeRecord("Elm", {{1, 1}, {9, 1}})}));
  Tables(layer)->put_LevelVisible(2, VARIANT_FALSE);
  As<IDrawAnnotationGeometry>(layer)->put_DrawGeometry(VARIANT_TRUE);
  const auto calls = DrawCalls(layer);
  // Each of the two visible texts is followed by its geometry: a marker for the text at a point, a
  // line for the one along a line. The text on the hidden level gets neither.
  ASSERT_EQ(calls.size(), 4U);
  EXPECT_EQ(Get(As<IMarkerSymbol>(calls[1].symbol), &IMarkerSymbol::get_Size), 4);
  EXPECT_TRUE(Is<ILineSymbol>(calls[3].symbol));
  EXPECT_EQ(Style{SymbolOf(layer, 1)}.size, 14) << "the symbol has its size back";
}

// That nothing keeps the layer alive afterwards is checked at the end of every test.
TEST(AnnotationDraw, WritesExportInformationExceptOnTheScreen) {
  const auto layer = AnnotationLayerOver(MakeAnnotationClass({RecordAt(1, 1)}));
  const Exporting exporting{{.attributes = true}};
  const auto display = Make<RecordingMetafile>(kHalfScale);
  ASSERT_OK(layer->Draw(quorDrawPhase::Geography, display, nullptr));
  EXPECT_THAT(display->TakeComments(), testing::Not(IsEmpty()));

  const auto screen = Make<RecordingMetafile>(kHalfScale);
  screen->marks = {IID_IOnScreenDisplay};
  ASSERT_OK(layer->Draw(quorDrawPhase::Geography, screen, nullptr));
  EXPECT_THAT(screen->TakeComments(), IsEmpty());

  // This comes last because the layer cannot be drawn with such an expression.
  As<ICorvelDefinition>(layer)->put_DefinitionExpression(BString{L"NO SUCH ("});
  EXPECT_HR(layer->Draw(quorDrawPhase::Geography, display, nullptr), E_FAIL);
}

TEST(AnnotationDraw, SurvivesRecordsOfArbitraryBytes) {
  // The seed is fixed, so each run meets the same 600 records and a failure can be repeated.
  std::mt19937 random{9};
  const auto towns = MakeAnnotationClass();
  const auto in_view = MakePolyline({{10, 10}, {20, 20}});
  for (int round = 0; round < 600; ++round) {
    AnnotationRecord record;
    std::generate_n(reinterpret_cast<BYTE*>(&record), sizeof record, [&] { return static_cast<BYTE>(random()); });
    // Some fields are made plausible, so that the nonsense in the others is reached.
    const auto maybe = [&](auto& field, auto value) {
      // About one time in four the field keeps its arbitrary bytes.
      if (random() % 4 > 0) field = static_cast<std::remove_reference_t<decltype(field)>>(value);
    };
    const auto odd = [&] { return std::array{0.0, 1e-300, 1e9, 1e308, HUGE_VAL, double{NAN}}[random() % 6]; };
    maybe(record.point_count, random() % 12);
    maybe(record.piece_count, random() % 3);
    maybe(record.text_length, random() % 40);
    maybe(record.text_height, round % 2 ? 10 : odd());
    maybe(record.x_offset, round % 3 ? 1 : odd());
    maybe(record.y_offset, round % 5 ? 1 : odd());
    for (SHORT& start : record.piece_start) maybe(start, random() % 8);
    for (SHORT& code : record.piece_justification) maybe(code, random() % 14);
    for (WKSPoint& point : record.points) {
      if (round % 4 > 0) point = {random() % 16 ? random() % 400 : odd(), static_cast<double>(random() % 200)};
    }
    // The shape is sound whatever the record holds, so the search finds each feature and its bytes
    // get as far as the layout.
    AddAnnotation(towns, record, in_view);
  }
  const auto layer = AnnotationLayerOver(towns);
  const auto image = Make<host::ImageDisplay>(kHalfScale);
  EXPECT_OK(layer->Draw(quorDrawPhase::Geography, image, nullptr));
  // These two lower bounds keep the test from passing because every record was simply turned away.
  EXPECT_GT(CountPixels(image, kBlack), 0U);
  EXPECT_GT(ElementsOf(layer).size(), 100U);
}

}  // namespace
}  // namespace quor::test
