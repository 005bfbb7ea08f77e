/*
 * Compares the two ways in which a shapefile layer can draw: straight from the records of the
 * file, or through a cursor. Load writes a file and puts a layer with one symbol over it, and
 * OpensCursor draws and tells which way was taken. Some tests set up conditions that force the
 * cursor, and others patch bytes of the file to see how odd or damaged records are met. The rest
 * cover the spatial index, cancelling and counting for the legend.
 */
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>

#include "plotra/feature_id_set.h"
#include "qvcore/error_info.h"
#include "qvcore/file_system_path.h"
#include "tests/corvel/draw_spy.h"

namespace quor::test {
namespace {

/// Where the content of the first record begins.
constexpr std::streamoff kFirstRecord = 108;

class CorvelShapefileDraw : public testing::Test {
 protected:
  // Writes a file under a new number and makes a new layer, which drops the definitions, joins and
  // effects that a case has set on the last one. It does not reset view_.
  void Load(const RowList& rows, ISymbol* symbol) {
    path_ = folder_ / String::Format(L"h\u00F6he %d.shp", ++files_);
    layer_ = LayerOver(MakeShapefile(path_, {{L"ID", quorFieldType::Integer}}, rows));
    renderer_ = Symbolize(layer_, symbol);
  }

  template <class T>
  void Patch(std::streamoff offset, T value) {
    // Opening for both in and out keeps the rest of the file, where out alone would empty it. The
    // value is written in memory order, which on Windows is the little-endian order of the record
    // fields. The temporary stream closes with the statement, so the next draw reads the patched
    // bytes.
    std::fstream{ToPath(path_), std::ios::in | std::ios::out | std::ios::binary}.seekp(offset).write(
        reinterpret_cast<const char*>(&value), sizeof value);
  }

  /// Draws, and tells by the log whether a cursor was opened.
  bool OpensCursor(IDisplay* display) {
    const RecordedServices services;
    EXPECT_OK(layer_->Draw(kGeography, display, nullptr));
    return std::ranges::count(services.log, 103021, &LogRecord::code) > 0;
  }

  // Draws directly first, then sets a condition that holds for every row, which keeps the result
  // but forces the cursor. That definition stays on the layer, so a second call needs a new layer.
  void ExpectSameMapBothWays() {
    const auto direct = Make<host::ImageDisplay>(view_);
    const auto queried = Make<host::ImageDisplay>(view_);
    EXPECT_FALSE(OpensCursor(direct));
    As<ICorvelDefinition>(layer_)->put_DefinitionExpression(BString{L"1 = 1"});
    EXPECT_TRUE(OpensCursor(queried));
    // Two blank images would be equal as well, so some red has to be there.
    EXPECT_GT(CountPixels(direct, kRed), 50u);
    EXPECT_TRUE(SamePixels(direct, queried));
  }

  static ComPtr<IPolyline> LevelLine(double y) { return MakePolyline({{10, y}, {90, y}}); }

  TempFolder folder_;
  int files_ = 0;
  String path_;
  host::View view_;
  ComPtr<IGeoCorvel> layer_;
  ComPtr<ISimpleRenderer> renderer_;
};

TEST_F(CorvelShapefileDraw, PaintsTheSameMapAsTheCursorWithoutOpeningOne) {
  const auto two_parts = LevelLine(20);
  AddPart(two_parts, {{10, 30}, {90, 35}});
  std::vector<WKSPoint> wave;
  for (int i = 0; i < 1024; ++i) wave.push_back({i / 10.0, 70 + 10 * std::sin(i / 50.0)});
  const RowList lines{
      {LevelLine(10)}, {two_parts}, {nullptr}, {MakePolyline(wave)}, {MakePolyline({{-50, 0}, {150, 99}})}};
  const auto holed = MakeBox(10, 10, 60, 60);
  AddPart(holed, {{20, 20}, {40, 20}, {40, 40}, {20, 40}});

  const std::pair<RowList, ComPtr<ISymbol>> cases[] = {
      {{{MakePoint(10, 10)}, {nullptr}, {MakePoint(50, 70)}}, host::MakeMarker(kRed, 12)},
      {{{MakeMultipoint({{10, 10}, {30, 30}})}, {MakeMultipoint({{70, 20}})}}, host::MakeMarker(kRed, 12)},
      {lines, host::MakeLine(kRed)},
      {lines, host::MakeLayered({host::MakeLine(kRed, 3)})},
      {lines, host::MakeLayered({host::MakeLine(kBlue, 5), host::MakeLine(kRed)})},
      {{{holed}, {MakeBox(50, 50, 120, 90)}}, host::MakeFill(kRed, host::MakeLine(kBlue))},
  };
  for (const auto& [rows, symbol] : cases) {
    SCOPED_TRACE(files_);
    Load(rows, symbol);
    ExpectSameMapBothWays();
  }

  view_ = {360, 180, {-180, -90, 180, 90}};
  layer_ = LayerOver(OpenShapefile(kSampleData + L"110m/ne_110m_land.shp"));
  Symbolize(layer_, host::MakeFill(kRed));
  ExpectSameMapBothWays();
}

TEST_F(CorvelShapefileDraw, LeavesAnythingButOnePlainSymbolForAllFeaturesToTheCursor) {
  const auto wgs = MakeSpatialReference(kWgs1984Code);
  // The lambdas reach layer_, renderer_ and view_ through the fixture when they run, so the list
  // can be made before the first Load. The one that changes view_ has to be last: the change would
  // stay, and a later case would fail its check for a draw without a cursor.
  const std::function<void()> obstacles[] = {
      [&] { Get(layer_, &IGeoCorvel::get_ExclusionSet)->Add(0); },
      [&] { layer_->put_CurrentMapLevel(0); },
      [&] { layer_->putref_Renderer(Make<DrawSpy>()); },
      [&] { As<ILayerEffects>(layer_)->put_Transparency(10); },
      [&] {
        const auto filter = Create<IDisplayFilter>(CLSID_TransparencyDisplayFilter);
        As<IPropertySupport>(layer_)->Apply(filter, nullptr);
      },
      [&] { As<IAdvancedLayerDrawingAdmin>(layer_)->putref_LevelMaskingController(Make<DrawSpy>()); },
      [&] {
        // The one mayor has TOWN 1 and the one point has ID 1, so the inner join drops no feature;
        // the join itself is what calls for the cursor.
        const auto towns = Get(layer_, &ICorvel::get_FeatureClass);
        const auto mayors = MakeTable(L"mayors", {{L"TOWN", quorFieldType::Integer}}, {{1}});
        As<IDisplayRelationshipClass>(layer_)->DisplayRelationshipClass(MakeRelationship(mayors, L"TOWN", towns, L"ID"),
                                                                        quorJoinOption::Inner);
      },
      [&] { As<ISymbolLevels>(layer_)->put_UseSymbolLevels(VARIANT_TRUE); },
      [&] { As<IAdvancedLayerDrawingAdmin>(layer_)->put_DrawAsMask(VARIANT_TRUE); },
      [&] { As<IRotationRenderer>(renderer_)->put_RotationField(BString{L"ID"}); },
      [&] { As<ISizeRenderer>(renderer_)->put_SizeRendererFlags(kSizeByExpression); },
      [&] { As<ITransparencyRenderer>(renderer_)->put_TransparencyField(BString{L"ID"}); },
      [&] {
        const auto first = SelectionOf(Get(layer_, &ICorvel::get_FeatureClass), {0});
        As<ICorvelDefinitionAdmin>(layer_)->putref_DefinitionSelectionSet(first);
      },
      [&] { view_.reference = MakeSpatialReference(kSphericalMercatorCode); },
  };
  view_.reference = wgs;
  for (const auto& obstacle : obstacles) {
    SCOPED_TRACE(files_);
    Load({{MakePoint(10, 10, wgs), 1}}, host::MakeMarker(kRed));
    EXPECT_FALSE(OpensCursor(Make<host::ImageDisplay>(view_)));
    obstacle();
    EXPECT_TRUE(OpensCursor(Make<host::ImageDisplay>(view_)));
  }
}

TEST_F(CorvelShapefileDraw, ReadsOnlyNearbyRecordsWhileTheIndexIsCurrent) {
  Load({{MakePoint(10, 10)}, {MakePoint(500, 500)}, {MakePoint(20, 20)}, {MakePoint(900, 10)}}, host::MakeMarker(kRed));
  EXPECT_THAT(PlacesOf(DrawnBy(layer_)), ElementsAre(10, 500, 20, 900));

  // The layer has already drawn without an index and must notice the new one at its next draw. The
  // places at 500 and 900 are now skipped, yet the logged count stays at 4.
  WriteBinIndex(path_);
  const RecordedServices services;
  EXPECT_THAT(PlacesOf(DrawnBy(layer_)), ElementsAre(10, 20));
  EXPECT_EQ(services.log.at(0).text, L"Feature count:  4");
  EXPECT_THAT(services.debug_texts, ElementsAre(L""));

  const std::filesystem::path shapes = ToPath(path_);
  const auto index = std::filesystem::path{shapes}.replace_extension(".sbn");
  // An index older than the shapes is ignored, so the far records are handed over again.
  last_write_time(index, last_write_time(shapes) - std::chrono::seconds{5});
  EXPECT_THAT(PlacesOf(DrawnBy(layer_)), ElementsAre(10, 500, 20, 900));

  // Rewriting makes the index current again, so here its content has to rule it out.
  std::ofstream{index} << "no index";
  EXPECT_THAT(PlacesOf(DrawnBy(layer_)), ElementsAre(10, 500, 20, 900));
}

TEST_F(CorvelShapefileDraw, ARecordThatItsCountsOverrunAbortsTheDraw) {
  // Offsets within the record, where 4 bytes of type and 32 of bounds come before the part count.
  // The first record takes 44 + 4 + 2 * 16 = 80 bytes, so a claim of 3 points needs 96 and
  // overruns it. The huge counts would wrap in 32 bits: 0x40000000 parts of 4 bytes come to 0.
  constexpr std::streamoff kType = 0, kParts = 36, kPoints = 40, kPartStart = 44;
  const struct {
    std::streamoff field;
    int32_t value;
    HRESULT result;
    size_t lines;
  } cases[] = {
      {kPoints, 3, E_FAIL, 0},
      {kPoints, 0x7FFFFFFF, E_FAIL, 0},
      {kParts, 0x40000000, E_FAIL, 0},
      {kPartStart, 7, E_FAIL, 0},
      {kParts, -1, S_OK, 1},
      {kPoints, 0, S_OK, 1},
      {kType, 0, S_OK, 1},
      {kType, 13, S_OK, 2},
  };
  for (const auto& symbol : {host::MakeLine(kRed), host::MakeLayered({host::MakeLine(kRed), host::MakeLine(kRed)})}) {
    for (const auto& damage : cases) {
      SCOPED_TRACE(files_);
      Load({{LevelLine(10)}, {LevelLine(20)}}, symbol);
      Patch(kFirstRecord + damage.field, damage.value);
      const auto image = Make<host::ImageDisplay>();
      EXPECT_HR(layer_->Draw(kGeography, image, nullptr), damage.result);
      // A line from x 10 to 90 gives about 80 red pixels, and the division absorbs a few more: 81
      // still counts as 1. The layered symbol paints its second line over the first, which adds
      // none.
      EXPECT_EQ(CountPixels(image, kRed) / 80, damage.lines);
      if (FAILED(damage.result)) {
        EXPECT_EQ(TakeErrorDescription(), L"There was a problem drawing the shapefile. Drawing aborted.");
      }
    }
  }
}

TEST_F(CorvelShapefileDraw, APointWithoutDataIsEmpty) {
  Load({{MakePoint(10, 10)}}, host::MakeMarker(kRed));
  // X follows the 4-byte type. The format takes values below -1e38 as no data, and X alone is
  // enough to empty the point, though Y stays 10.
  Patch(kFirstRecord + 4, -2e38);
  EXPECT_TRUE(Get(DrawnBy(layer_).at(0).shape, &IGeometry::get_IsEmpty));
}

TEST_F(CorvelShapefileDraw, HandsMultipatchesToTheDisplay) {
  constexpr std::streamoff kFileType = 32;
  constexpr int32_t kMultipatch = 31;
  const struct {
    int32_t type = kMultipatch;
    int32_t bounds[8]{};
    int32_t parts = 1, points = 3, part_start = 0, triangle_strip = 0;
  } head;
  const WKSPoint corners[] = {{10, 10}, {10, 40}, {30, 10}};

  // A longer polygon makes room for the record and its heights.
  path_ = folder_ / L"roofs.shp";
  WriteShapefile(path_, {{L"ID"}}, {{MakePolygon(std::vector<WKSPoint>(12, {20, 20}))}});
  Patch(kFileType, kMultipatch);
  Patch(kFirstRecord, head);
  // A plain array would decay to a pointer in Patch, which would then write an address instead of
  // the 48 bytes of points.
  Patch(kFirstRecord + std::streamoff{sizeof head}, std::to_array(corners));
  layer_ = LayerOver(OpenShapefile(path_));

  const auto display = Make<RecordingDisplay>();
  EXPECT_FALSE(OpensCursor(display));
  ASSERT_EQ(display->Drawn().size(), 1u);
  EXPECT_EQ(display->Drawn()[0].kind, DisplayCall::Kind::Multipatch);
  // The bounds in the record are zero, so these values have to come from the three corners.
  EXPECT_THAT(display->Drawn()[0].Bounds(), testing::FieldsAre(10, 10, 30, 40));
}

TEST_F(CorvelShapefileDraw, ReportsItsProgressAndStopsWhenCancelled) {
  Load(RowList(2500, {LevelLine(10)}), host::MakeLine(kRed));
  using Kind = DisplayCall::Kind;
  const auto image = Make<RecordingImage>();
  EXPECT_OK(layer_->Draw(kGeography, image, Make<CancelAfter>(1999)));
  // Cancelling is not a failure: Draw returns success, and the last SetSymbol still takes the
  // symbol off the display by passing null.
  EXPECT_THAT(image->Kinds(), ElementsAre(Kind::SetSymbol, Kind::ReportPoints, Kind::SetSymbol));
  EXPECT_EQ(image->calls[1].reported_points, 2000);
  EXPECT_EQ(image->calls[2].symbol, nullptr);
  EXPECT_FALSE(TakeChanged(layer_));
}

TEST_F(CorvelShapefileDraw, CountsForTheLegendInsteadOfDrawing) {
  const auto two_parts = LevelLine(20);
  AddPart(two_parts, {{10, 30}, {90, 35}});
  Load({{LevelLine(80)}, {two_parts}, {LevelLine(10)}, {LevelLine(40)}}, host::MakeLine(kRed));
  const auto legend = As<IDynamicLegendLayer>(layer_);
  const auto image = Make<host::ImageDisplay>();
  // The line at 80 misses the envelope and the feature of two parts counts once, which leaves 3.
  // The count has to be made pending on each pass, or the second would keep the number of the
  // first.
  for (const auto& [mode, count] : {std::pair{kLegendCountAll, 3}, {kLegendCountPresence, 1}}) {
    legend->SetUpdatePending();
    EXPECT_OK(legend->UpdateCounts(mode, image, MakeEnvelope({0, 0, 50, 50}), nullptr));
    EXPECT_EQ(FirstClassCount(layer_), count);
  }
  EXPECT_EQ(CountPixels(image, kRed), 0u);
}

}  // namespace
}  // namespace quor::test
