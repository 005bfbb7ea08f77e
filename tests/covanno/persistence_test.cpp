#include "plotra/layer_drawing.h"
#include "tests/covanno/fixture.h"
#include "tests/support/byte_search.h"

namespace quor::test {
namespace {

quorDrawPhase PhaseOf(IUnknown* layer) {
  return Get(As<ILayerDrawingPhase>(layer), &ILayerDrawingPhase::get_DrawingPhase);
}

class AnnotationPersistence : public testing::Test {
 protected:
  ComPtr<IFeatureClass> towns_ =
      MakeAnnotationClass({RecordAt(1, 4, "Ash"), RecordAt(2, 5, "Elm"), RecordAt(3, 6, "Oak")});
  ComPtr<ICorvel> layer_ = AnnotationLayerOver(towns_);
};

TEST_F(AnnotationPersistence, EndsTheInnerLayersStreamWithItsOwnBlock) {
  const auto layer = Create<ICoverageAnnotationLayer>(CLSID_CoverageAnnotationLayer);
  const auto inner = Create<ILayerPosition>(CLSID_Corvel);
  inner->put_LayerWeight(97);
  EXPECT_EQ(Save(layer), BytesOf([&](StreamWriter& out) {
              const Bytes inner_bytes = Save(inner);
              out.Short(5).Bytes(inner_bytes.data(), inner_bytes.size());
              for (int zero = 0; zero < 9; ++zero) out.Long(0);
              out.Long(3).Long(1).Object(Get(layer, &ICoverageAnnotationLayer::get_DecoratedLineSymbol));
              out.Bool(false).Object(nullptr).Object(nullptr);
            }));
}

TEST_F(AnnotationPersistence, KeepsItsTablesAndSettingsInBothFormats) {
  Tables(layer_)->putref_Symbol(5, TextSymbol(kRed));
  Tables(layer_)->put_LevelVisible(1, VARIANT_FALSE);
  As<IBarrierProperties>(layer_)->put_BarrierProperty(8);
  As<IDrawAnnotationGeometry>(layer_)->put_DrawGeometry(VARIANT_TRUE);
  layer_->put_MinimumScale(5000);

  for (const auto version : {quorTelvarVersion0, quorTelvarVersionCurrent}) {
    const bool legacy = version == quorTelvarVersion0;
    const auto loaded = AnnotationLayerOver(MakeAnnotationClass({RecordAt(9, 9)}));
    ASSERT_OK(Load(loaded, Save(layer_, version), version));
    EXPECT_EQ(Get(loaded, &ILayer::get_MinimumScale), 5000);
    EXPECT_THAT(SymbolIds(loaded), ElementsAre(4, 5, 6));
    EXPECT_EQ(Get(As<IBarrierProperties2>(loaded), &IBarrierProperties2::get_BarrierProperty), 8);
    EXPECT_EQ(PhaseOf(loaded), legacy ? quorDrawPhase::Annotation : quorDrawPhase::Geography);

    const auto display = Make<RecordingDisplay>(kHalfScale);
    ASSERT_OK(loaded->Draw(PhaseOf(loaded), display, nullptr));
    const COLORREF geometry = RGB(200, 100, 100);
    EXPECT_EQ(display->DrawnColors(),
              legacy ? std::vector({kRed, kBlack}) : std::vector({kRed, geometry, kBlack, geometry}));
  }
  As<ILayerDrawingPhase>(layer_)->put_DrawingPhase(quorDrawPhase::Annotation);
  EXPECT_EQ(PhaseOf(Reload(layer_)), quorDrawPhase::Annotation);
}

TEST_F(AnnotationPersistence, ReadsOldStreamsWithGapsInTheirTables) {
  for (SHORT version = 0; version <= 4; ++version) {
    const Bytes bytes = BytesOf([&](StreamWriter& out) {
      out.Short(version).Text(L"old").Bool(true).Bool(true).Bool(false).Object(NameOf(towns_)).Double(9).Double(2);
      out.Long(0).Long(6).Long(3).Long(4).Long(5).Long(6);
      out.Long(1).Object(Create<IFont>(CLSID_StdFont)).Long(1).Object(host::MakeColor(kBlue));
      out.Long(2).Object(nullptr).Object(TextSymbol(kRed));
      out.Long(3).Long(3).Long(1).Long(2).Long(3).Long(1).Bool(true);
      out.Long(3).Long(2).Object(nullptr);
      if (version >= 2) out.Text(L"kind").Text(L"$LEVEL").Bool(false);
      if (version >= 3) out.Long(7).Object(host::MakeTransparency(100));
      if (version >= 4) out.Text(L"words").Short(7);
    });
    const auto loaded = Create<ICorvel>(CLSID_CoverageAnnotationLayer);
    ASSERT_OK(Load(loaded, bytes)) << version;
    EXPECT_EQ(Get(loaded, &ILayer::get_Name), L"old");
    EXPECT_EQ(Get(loaded, &ICorvel::get_DataSourceType) == L"kind", version >= 2);
    EXPECT_EQ(Get(As<ILayerGeneralProperties>(loaded), &ILayerGeneralProperties::get_LayerDescription),
              version >= 4 ? L"words" : L"");
    EXPECT_EQ(PhaseOf(loaded), version >= 3 ? quorDrawPhase::Geography : quorDrawPhase::Annotation);

    const auto display = Make<RecordingDisplay>(kHalfScale);
    ASSERT_OK(loaded->Draw(PhaseOf(loaded), display, nullptr));
    ASSERT_THAT(display->DrawnColors(), ElementsAre(kBlack, kRed, kBlack));
    EXPECT_EQ(display->Drawn()[0].alpha, version >= 3 ? 100 : DisplayCall::kNoFilter);
  }
}

TEST_F(AnnotationPersistence, GivesANewIdNoneOfTheSymbolsThatAStreamHasToSpare) {
  const Bytes bytes = BytesOf([&](StreamWriter& out) {
    out.Short(1).Text(L"old").Bool(true).Bool(true).Bool(false).Object(NameOf(towns_)).Double(0).Double(0);
    out.Long(0).Long(4).Long(1).Long(4).Long(0).Long(0);
    out.Long(2).Object(TextSymbol(kBlue)).Object(TextSymbol(kRed));
    out.Long(0).Long(0).Long(0).Long(3).Long(1).Object(nullptr);
  });
  ASSERT_OK(Load(layer_, bytes));
  const auto display = Make<RecordingDisplay>(kHalfScale);
  ASSERT_OK(layer_->Draw(PhaseOf(layer_), display, nullptr));
  EXPECT_THAT(display->DrawnColors(), ElementsAre(kBlue, kBlack, kBlack));
}

TEST_F(AnnotationPersistence, GivesAnIdFoundByBindingNoneOfTheSymbolsThatAStreamHasToSpare) {
  const Bytes bytes = BytesOf([&](StreamWriter& out) {
    out.Short(1).Text(L"old").Bool(true).Bool(true).Bool(false).Object(nullptr).Double(0).Double(0);
    out.Long(0).Long(4).Long(1).Long(4).Long(0).Long(0);
    out.Long(2).Object(TextSymbol(kBlue)).Object(TextSymbol(kRed));
    out.Long(0).Long(0).Long(0).Long(3).Long(1).Object(nullptr);
  });
  const auto loaded = Create<ICorvel>(CLSID_CoverageAnnotationLayer);
  ASSERT_OK(Load(loaded, bytes));
  ASSERT_OK(loaded->putref_FeatureClass(towns_));
  const auto display = Make<RecordingDisplay>(kHalfScale);
  ASSERT_OK(As<ILayer>(loaded)->Draw(PhaseOf(loaded), display, nullptr));
  EXPECT_THAT(display->DrawnColors(), ElementsAre(kBlue, kBlack, kBlack));
}

TEST_F(AnnotationPersistence, KeepsOnlyTheLevelVisibilitiesThatABrokenStreamHolds) {
  Tables(layer_)->put_LevelVisible(1, VARIANT_FALSE);
  Bytes bytes = Save(layer_);
  const Bytes levels = BytesOf([](StreamWriter& out) { out.Long(3).Long(1).Long(2).Long(3).Long(3).Bool(false); });
  const auto found = FindBytes(bytes, levels);
  ASSERT_TRUE(found);
  bytes.resize(*found + levels.size());  // the stream breaks off after the first level's visibility
  const auto loaded = Create<ICorvel>(CLSID_CoverageAnnotationLayer);
  EXPECT_TRUE(FAILED(Load(loaded, bytes)));
  EXPECT_THAT(Levels(loaded), ElementsAre(1, 2, 3));
  VARIANT_BOOL visible = VARIANT_TRUE;
  EXPECT_OK(Tables(loaded)->get_LevelVisible(1, &visible));
  EXPECT_FALSE(visible);
  for (const LONG level : {2, 3}) EXPECT_HR(Tables(loaded)->get_LevelVisible(level, &visible), E_INVALIDARG) << level;
}

// A stream that breaks off within a symbol leaves the layer without the one that it had there.
TEST_F(AnnotationPersistence, LetsGoOfEachSymbolBeforeItReadsTheStoredOne) {
  const auto leader = Get(Tables(layer_), &ICoverageAnnotationLayer2::get_DecoratedLineSymbol);
  const auto line = host::MakeLine(kRed);
  const auto marker = host::MakeMarker(kBlue);
  As<IDrawAnnotationGeometry>(layer_)->putref_LineSymbol(As<ILineSymbol>(line));
  As<IDrawAnnotationGeometry>(layer_)->putref_MarkerSymbol(As<IMarkerSymbol>(marker));
  const Bytes saved = Save(layer_);
  constexpr COLORREF kOwn = RGB(0, 128, 0);
  constexpr COLORREF kMadeAnew = RGB(200, 100, 100);
  struct Case {
    IUnknown* broken_in;
    bool has_leader;
    COLORREF line;
    COLORREF marker;
  };
  const Case cases[] = {{leader, false, kOwn, kOwn}, {line, true, kMadeAnew, kOwn}, {marker, true, kRed, kMadeAnew}};
  for (const Case& test : cases) {
    const auto found = FindBytes(saved, BytesOf([&](StreamWriter& out) { out.Object(test.broken_in); }));
    ASSERT_TRUE(found);
    const Bytes broken(saved.begin(), saved.begin() + static_cast<ptrdiff_t>(*found + 1));
    const auto loaded = Create<IDrawAnnotationGeometry>(CLSID_CoverageAnnotationLayer);
    loaded->putref_LineSymbol(As<ILineSymbol>(host::MakeLine(kOwn)));
    loaded->putref_MarkerSymbol(As<IMarkerSymbol>(host::MakeMarker(kOwn)));
    EXPECT_TRUE(FAILED(Load(loaded, broken)));
    EXPECT_EQ(Get(Tables(loaded), &ICoverageAnnotationLayer2::get_DecoratedLineSymbol) != nullptr, test.has_leader);
    EXPECT_EQ(host::ColorOf(Get(loaded, &IDrawAnnotationGeometry::get_LineSymbol)), test.line);
    EXPECT_EQ(host::ColorOf(Get(loaded, &IDrawAnnotationGeometry::get_MarkerSymbol)), test.marker);
  }
}

TEST_F(AnnotationPersistence, KeepsItsClassWhenAnOldStreamNamesSomethingElse) {
  const auto table = MakeTable(L"notes", {{L"NOTE"}});
  const Bytes bytes = BytesOf([&](StreamWriter& out) {
    out.Short(1).Text(L"old").Bool(true).Bool(true).Bool(false).Object(NameOf(table)).Double(0).Double(0);
    out.Long(0).Long(0).Long(0).Long(0).Long(0).Long(0).Long(0).Long(0).Long(0).Long(3).Long(1).Object(nullptr);
  });
  ASSERT_OK(Load(layer_, bytes));
  EXPECT_EQ(Get(layer_, &ICorvel::get_FeatureClass), towns_);
}

TEST_F(AnnotationPersistence, ReportsFailingStreamsAndNewerVersions) {
  ExpectStreamFailuresReported(layer_, quorTelvarVersion0);
  ExpectStreamFailuresReported(Create<IUnknown>(CLSID_CoverageAnnotationLayer));
  Bytes newer = Save(layer_);
  newer[0] = 6;
  EXPECT_HR(Load(layer_, newer), E_FAIL);
}

}  // namespace
}  // namespace quor::test
