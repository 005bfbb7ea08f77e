// The simple renderer, and through it the frame that all renderers share.
#include <cstring>
#include <functional>

#include "orlan/export_record.h"
#include "plotra/export_info.h"
#include "plotra/feature_id_set.h"
#include "tests/renderers/fixture.h"
#include "tests/support/registered_class.h"

namespace quor::test {
namespace {

using host::AtLevel;
using host::MakeLayered;
using host::MakeMarker;
using Kind = DisplayCall::Kind;

constexpr auto kGeography = quorDrawPhase::Geography;

// The members simple, renderer, rotation, size and transparency are interfaces of one renderer
// object, so what is set through one takes effect in a draw through another. Likewise marker is
// symbol itself, and reading it after a draw shows whether the renderer has put back what it
// changed.
struct Simple : testing::Test {
  Simple() { simple->putref_Symbol(symbol); }

  // Renders anew at each call, so the values follow the settings of that moment, in drawing order.
  // This needs the symbol recorded with a call to keep the state it was drawn with.
  std::vector<double> DrawnValues(HRESULT (IMarkerSymbol::*property)(double*)) {
    std::vector<double> values;
    for (const auto& call : Rendered(renderer, points)->Drawn())
      values.push_back(Get(As<IMarkerSymbol>(call.symbol), property));
    return values;
  }

  void RotateAndSizeByField() {
    marker->put_Angle(5);
    rotation->put_RotationField(BString{L"V"});
    size->put_SizeRendererExpression(BString{L"[V]"});
    size->put_SizeRendererFlags(kSizeByExpression);
  }

  // The rows have the IDs 1 to 4 and stand at x = 10, 20, 30 and 40, which later tests count on. V
  // repeats 20 to show what is carried over between features, then has a null and a 100.
  ComPtr<IFeatureClass> points = PointsWith({{L"V", quorFieldType::Double}}, {{20}, {20}, {nullptr}, {100}});
  ComPtr<ISymbol> symbol = MakeMarker(kRed, 8);
  ComPtr<IMarkerSymbol> marker = As<IMarkerSymbol>(symbol);
  ComPtr<ISimpleRenderer> simple = Create<ISimpleRenderer>(CLSID_SimpleRenderer);
  ComPtr<IFeatureRenderer> renderer = As<IFeatureRenderer>(simple);
  ComPtr<IRotationRenderer> rotation = As<IRotationRenderer>(simple);
  ComPtr<ISizeRenderer> size = As<ISizeRenderer>(simple);
  ComPtr<ITransparencyRenderer> transparency = As<ITransparencyRenderer>(simple);
  ComPtr<RecordingDisplay> display = Make<RecordingDisplay>();
  RecordedServices services;
};

TEST_F(Simple, SetsItsSymbolOnceDrawsEveryFeatureAndLogsTheCount) {
  EXPECT_THAT(Rendered(renderer, points)->Kinds(),
              ElementsAre(Kind::SetSymbol, Kind::Point, Kind::Point, Kind::Point, Kind::Point));
  ASSERT_EQ(services.log.size(), 1u);
  EXPECT_EQ(services.log[0].source, L"SimpleRenderer.Draw");
  EXPECT_EQ(services.log[0].code, 103019);
  EXPECT_EQ(services.log[0].text, L"Feature count:  4");
}

TEST_F(Simple, RefusesOtherPhasesAndDrawingWithoutASymbol) {
  const auto cursor = CursorFor(renderer, points);
  EXPECT_HR(renderer->Draw(cursor, quorDrawPhase::Annotation, display, nullptr), E_FAIL);
  EXPECT_HR(renderer->Draw(nullptr, kGeography, display, nullptr), E_POINTER);
  simple->putref_Symbol(nullptr);
  EXPECT_HR(renderer->Draw(cursor, kGeography, display, nullptr), E_FAIL);
  EXPECT_THAT(services.log, IsEmpty());
}

TEST_F(Simple, SkipsUnreadableRowsAndPassesOnOnlyGeometryErrors) {
  // Key 1 in the cursor's map is the second fetch, so a fault that ends the loop leaves one
  // feature drawn. After an unreadable row the four features still arrive. E_FAIL ends the drawing
  // but is answered with S_OK, while a geometry error goes back to the caller.
  const struct {
    HRESULT fault;
    HRESULT result;
    size_t drawn;
  } cases[] = {
      {kDataErrorUnreadableRow, S_OK, 4}, {E_FAIL, S_OK, 1}, {kDataErrorGeometryFirst, kDataErrorGeometryFirst, 1}};
  for (const auto& [fault, result, drawn] : cases) {
    display->calls.clear();
    const auto cursor = Make<FaultyCursor>(CursorFor(renderer, points), std::map<int, HRESULT>{{1, fault}});
    EXPECT_HR(renderer->Draw(cursor, kGeography, display, nullptr), result);
    EXPECT_EQ(display->Drawn().size(), drawn);
  }
}

// Cancelling is no failure, so the draw answers S_OK. Its one feature had turned the marker to -15
// and sized it to 20; 5 and 8 show that the symbol's own values are back.
TEST_F(Simple, StopsWhenCancelledAndRestoresItsSymbol) {
  RotateAndSizeByField();
  EXPECT_OK(renderer->Draw(CursorFor(renderer, points), kGeography, display, Make<CancelAfter>(1)));
  EXPECT_EQ(display->Drawn().size(), 1u);
  EXPECT_EQ(Get(marker, &IMarkerSymbol::get_Angle), 5);
  EXPECT_EQ(Get(marker, &IMarkerSymbol::get_Size), 8);
}

TEST_F(Simple, LeavesOutTheExclusionSetButDrawsAnIdThatCannotBeInIt) {
  // Cut down to 32 bits this ID would be 2, which is in the set. The feature must be drawn all the
  // same, at x = 90, while the points at 20 and 30 are left out.
  AddRow(points, {MakePoint(90, 10)}, (LONGLONG{1} << 32) + 2);
  const auto excluded = Create<IFeatureIDSet>(CLSID_FeatureIDSet);
  excluded->Add(2);
  excluded->Add(3);
  renderer->putref_ExclusionSet(excluded);

  std::vector<double> places;
  for (const auto& call : Rendered(renderer, points)->Drawn()) places.push_back(call.Bounds().xmin);
  EXPECT_THAT(places, ElementsAre(10, 40, 90));
  EXPECT_EQ(services.log.size(), 2u);  // the wide ID, and the count
}

TEST_F(Simple, RotatesAndSizesFromTheSymbolsOwnValues) {
  RotateAndSizeByField();
  EXPECT_NE(Get(As<IRotationRenderer2>(simple), &IRotationRenderer2::get_SymbolRotation3DFlags), 0);
  EXPECT_THAT(DrawnValues(&IMarkerSymbol::get_Size), ElementsAre(20, 20, 8, 100));
  // V is subtracted from the symbol's angle of 5, so 20 gives -15 and 100 gives -95, and a null
  // keeps 5. The second feature would come to -35 if its rotation began where the first had ended.
  // Arithmetic rotation, below, adds instead: 5 + 20 = 25.
  EXPECT_THAT(DrawnValues(&IMarkerSymbol::get_Angle), ElementsAre(-15, -15, 5, -95));
  rotation->put_RotationType(quorSymbolRotationType::Arithmetic);
  EXPECT_THAT(DrawnValues(&IMarkerSymbol::get_Angle), ElementsAre(25, 25, 5, 105));
}

TEST_F(Simple, FitsACopyOrItsOwnSymbolUntilThatIsReset) {
  RotateAndSizeByField();
  const auto copy = As<IMarkerSymbol>(Get(renderer, &IFeatureRenderer::get_SymbolByFeature, FeatureOf(points, 4)));
  EXPECT_EQ(Get(copy, &IMarkerSymbol::get_Angle), -95);
  EXPECT_EQ(Get(copy, &IMarkerSymbol::get_Size), 100);
  EXPECT_EQ(Get(marker, &IMarkerSymbol::get_Angle), 5);

  const auto lookup = As<ILookupSymbol>(simple);
  // A lookup hands out the renderer's own symbol, fitted in place and not put back. Repeated
  // lookups must still give 5 - 20 = -15 and not go on to -35, whether or not they begin a pass.
  for (const VARIANT_BOOL first_pass : {VARIANT_TRUE, VARIANT_FALSE, VARIANT_TRUE}) {
    EXPECT_EQ(Get(lookup, &ILookupSymbol::LookupSymbol, first_pass, FeatureOf(points, 1)), symbol);
    EXPECT_EQ(Get(marker, &IMarkerSymbol::get_Angle), -15);
  }
  // The own symbol stands at -15 here. The copy for feature 4 must still start from 5, or it would
  // come to -115.
  const auto meanwhile = Get(renderer, &IFeatureRenderer::get_SymbolByFeature, FeatureOf(points, 4));
  EXPECT_EQ(Get(As<IMarkerSymbol>(meanwhile), &IMarkerSymbol::get_Angle), -95);
  lookup->ResetLookupSymbol(symbol);
  EXPECT_EQ(Get(marker, &IMarkerSymbol::get_Angle), 5);
  EXPECT_EQ(Get(marker, &IMarkerSymbol::get_Size), 8);
}

TEST_F(Simple, FailsToPrepareForAFieldThatTheClassLacks) {
  size->put_SizeRendererFlags(kSizeByExpression);
  const std::function<void(BSTR)> settings[] = {[&](BSTR name) { rotation->put_RotationField(name); },
                                                [&](BSTR name) { size->put_SizeRendererExpression(name); },
                                                [&](BSTR name) { transparency->put_TransparencyField(name); }};
  // Each name is cleared before the next is set, so a failure comes from the setting under test.
  // Sizing by expression stays switched on and must do no harm while the expression is empty.
  for (const auto& set : settings) {
    set(BString{L"[MISSING]"});
    EXPECT_HR(renderer->PrepareFilter(points, nullptr), E_FAIL);
    set(nullptr);
    EXPECT_OK(renderer->PrepareFilter(points, nullptr));
  }
}

// V is a transparency in percent: 20 becomes an alpha of 255 * 80 / 100 = 204, null is opaque at
// 255, and 100 gives 0. The two features with 20 share one installation, and the last call takes
// the filter off.
TEST_F(Simple, InstallsTheTransparencyFilterOnlyWhenTheValueChanges) {
  transparency->put_TransparencyField(BString{L"V"});
  EXPECT_TRUE(Get(As<IDisplayAdmin>(simple), &IDisplayAdmin::get_UsesFilter));
  std::vector<LONG> filters;
  // The loop walks a member of the display, so drawn has to keep the display alive until the loop
  // is over.
  for (const auto drawn = Rendered(renderer, points); const auto& call : drawn->calls) {
    if (call.kind == Kind::SetFilter) filters.push_back(call.alpha);
  }
  EXPECT_THAT(filters, ElementsAre(204, 255, 0, DisplayCall::kNoFilter));
}

TEST_F(Simple, MakesItsTransparencyFilterOpaqueAndTakesItOffAlsoWhenNotPrepared) {
  StringArray told;
  // The registration has to come before the renderer, which makes its filter when it is created.
  // The fixture's renderer was made earlier and reports nothing to told.
  const auto registration = LoggedTransparency::Register(told);
  const auto fresh = Create<ISimpleRenderer>(CLSID_SimpleRenderer);
  fresh->putref_Symbol(symbol);
  As<ITransparencyRenderer>(fresh)->put_TransparencyField(BString{L"V"});
  // The cursor comes straight from a search, with no PrepareFilter before it. The features are
  // still drawn, at 255, and the filter is taken off although none was installed.
  const auto cursor = Get(points, &IFeatureClass::Search, nullptr, VARIANT_TRUE);
  ASSERT_OK(As<IFeatureRenderer>(fresh)->Draw(cursor, kGeography, display, nullptr));
  EXPECT_THAT(told, ElementsAre(L"255"));
  EXPECT_THAT(FiltersSetOn(display), ElementsAre(DisplayCall::kNoFilter));
  EXPECT_EQ(display->Drawn().size(), 4u);
}

TEST_F(Simple, MakesItsTransparencyFilterOnlyWhenItIsMade) {
  int made = 0;
  const RegisteredClass filters{CLSID_TransparencyDisplayFilter, [&] {
                                  ++made;
                                  return As<IUnknown>(Make<host::TransparencyDisplayFilter>());
                                }};
  const auto fresh = Create<IFeatureRenderer>(CLSID_SimpleRenderer);
  EXPECT_EQ(made, 1);
  As<ITransparencyRenderer>(fresh)->put_TransparencyField(BString{L"V"});
  EXPECT_OK(fresh->PrepareFilter(points, nullptr));
  EXPECT_EQ(made, 1);
}

TEST_F(Simple, BracketsEachFeatureWithExportRecords) {
  As<IExportSupport>(simple)->putref_ExportInfo(Create<IFeatureExportInfoGenerator>(CLSID_ExportInfoGenerator));
  const auto metafile = Make<host::MetafileDisplay>();
  // Cancelled after two features, the draw must still close the second one, so that the records
  // come in pairs.
  EXPECT_OK(renderer->Draw(CursorFor(renderer, points), kGeography, metafile, Make<CancelAfter>(2)));
  std::vector<ExportRecordType> types;
  // The type is copied from the first bytes of each comment; memcpy needs no alignment of those
  // bytes.
  for (const auto& comment : metafile->TakeComments())
    std::memcpy(&types.emplace_back(), comment.data(), sizeof types[0]);
  using enum ExportRecordType;
  EXPECT_THAT(types, ElementsAre(BeginFeature, EndFeature, BeginFeature, EndFeature));
}

TEST_F(Simple, HidesTheLayersOfOtherLevelsWhileItDraws) {
  EXPECT_THAT(LevelsListedBy(renderer), ElementsAre(0));
  const auto layered =
      MakeLayered({AtLevel(2, MakeMarker(kRed)), AtLevel(1, MakeMarker(kBlue)), AtLevel(7, MakeMarker(kGreen))});
  // The 2 is the index of a layer, not a level: it hides the third layer, at level 7. That level
  // drops out of the list, and the others come in rising order although the layers hold 2 before
  // 1.
  As<ILayerVisible>(layered)->put_LayerVisible(2, VARIANT_FALSE);
  simple->putref_Symbol(layered);
  EXPECT_THAT(LevelsListedBy(renderer), ElementsAre(1, 2));
  const auto shown = [](ISymbol* drawn) {
    std::vector<bool> layers;
    for (LONG i = 0; i < 3; ++i) layers.push_back(Get(As<ILayerVisible>(drawn), &ILayerVisible::get_LayerVisible, i));
    return layers;
  };

  // At level 2 the layer at level 1 is hidden too, but just for the draw. Afterwards it shows
  // again, and the third layer stays hidden as the test had set it.
  As<ILevelRenderer>(simple)->put_CurrentDrawLevel(2);
  EXPECT_THAT(shown(Rendered(renderer, points)->Drawn().at(0).symbol), ElementsAre(true, false, false));
  EXPECT_THAT(shown(layered), ElementsAre(true, true, false));
  As<ILevelRenderer>(simple)->put_CurrentDrawLevel(7);
  EXPECT_THAT(Rendered(renderer, points)->calls, IsEmpty());
}

TEST_F(Simple, CountsTheFeaturesWhoseSymbolsReachTheArea) {
  // The point at 20 lies outside, but its marker is 8 wide.
  const auto area = MakeEnvelope({22, 0, 100, 20});
  EXPECT_THAT(CountsIn(renderer, points, kLegendCountOff, area), ElementsAre(-1));
  // The marker reaches 4 to either side, so the one at 20 ends at 24, beyond the edge at 22, and
  // counts with those at 30 and 40. The one at 10 ends at 14.
  EXPECT_THAT(CountsIn(renderer, points, kLegendCountAll, area), ElementsAre(3));
  ClearCounts(As<ILegendInfo>(simple));

  As<IDynamicLegendRenderer>(simple)->SetDynamicLegendState(kLegendCountPresence, Make<RecordingImage>(), area);
  // With no faults in its map this cursor merely counts fetches. For presence one feature is
  // enough: the point at 10 misses the area, the one at 20 reaches it, and the draw stops after
  // two fetches.
  const auto cursor = Make<FaultyCursor>(CursorFor(renderer, points), std::map<int, HRESULT>{});
  EXPECT_OK(renderer->Draw(cursor, kGeography, display, nullptr));
  EXPECT_EQ(Get(GetLegendClass(simple), &IDynamicLegendClass::get_Count), 1);
  EXPECT_EQ(cursor->fetches, 2);
}

TEST(SimpleCounting, AsksTheLegendForItsClassOncePerCountedFeatureAndNotWhenDrawing) {
  HostLog host;
  const auto simple = Create<ISimpleRenderer>(CLSID_SimpleRenderer);
  simple->putref_Symbol(MakeMarker(kRed, 8));
  const auto points = PointsWith({{L"V", quorFieldType::Double}}, {{1}, {2}, {3}});
  host.logs_class_fetches = true;
  host.calls.clear();
  Rendered(simple, points);
  EXPECT_THAT(host.Only({L"get_Class"}), ElementsAre(L"get_Class(0)")) << "only for the symbol";

  host.calls.clear();
  // The area ends at x = 10, near the first point alone, but the class is asked for at all three
  // features.
  As<IDynamicLegendRenderer>(simple)->SetDynamicLegendState(kLegendCountAll, Make<RecordingImage>(),
                                                            MakeEnvelope({0, 0, 10, 10}));
  Rendered(simple, points);
  EXPECT_THAT(host.Only({L"get_Class"}),
              ElementsAre(L"get_Class(0)", L"get_Class(0)", L"get_Class(0)", L"get_Class(0)"))
      << "the symbol, then each feature";
}

TEST_F(Simple, CountsABagByItsMembersAndNoLineThatOnlyTouchesAPolygon) {
  simple->putref_Symbol(host::MakeLine(kRed));
  const ComPtr<IGeometry> touching = MakePolyline({{10, 5}, {20, 5}});
  const ComPtr<IGeometry> inside = MakePolyline({{2, 2}, {4, 4}});
  LegendCounter counter;
  counter.Begin(kLegendCountAll, display, MakePolygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  // The line meets the polygon in one point of its edge, (10, 5), which is not enough. In the bag
  // the other member lies inside, and that makes the whole bag count.
  EXPECT_FALSE(counter.CountShape(GetLegendClass(simple), touching));
  EXPECT_TRUE(counter.CountShape(GetLegendClass(simple), host::MakeBag({touching, inside})));
  counter.Begin(kLegendCountAll, display, MakeEnvelope({0, 0, 10, 10}));
  EXPECT_TRUE(counter.CountShape(GetLegendClass(simple), touching));
}

TEST_F(Simple, TakesADroppedColourOrASymbolOfTheSameKind) {
  const auto support = As<IPropertySupport>(simple);
  VARIANT_BOOL applies = VARIANT_TRUE;
  EXPECT_HR(support->Applies(host::MakeFill(kBlue), &applies), S_FALSE);
  EXPECT_FALSE(applies);
  EXPECT_HR(support->Apply(host::MakeFill(kBlue), nullptr), E_FAIL);
  // A colour goes into the symbol that the renderer holds, so symbol itself turns green. A marker
  // replaces that symbol, and Apply hands back the old one.
  EXPECT_OK(support->Apply(host::MakeColor(kGreen), nullptr));
  EXPECT_EQ(host::ColorOf(symbol), kGreen);
  EXPECT_TRUE(SameObject(Get(support, &IPropertySupport::Apply, MakeMarker(kBlue)), symbol));
  EXPECT_EQ(host::ColorOf(Get(simple, &ISimpleRenderer::get_Symbol)), kBlue);
}

TEST_F(Simple, WritesRotationAndSizeSettingsFromDocumentVersion4) {
  RotateAndSizeByField();
  transparency->put_TransparencyField(BString{L"T"});
  const auto group = Get(As<ILegendInfo>(simple), &ILegendInfo::get_LegendGroup, 0);
  // The expected stream is written by hand, so a change in the order or width of a value shows up
  // even if saving and loading still agree. Version 3 is version 2 with the rotation and size
  // settings added.
  const auto expected = [&](SHORT version) {
    return BytesOf([&](StreamWriter& out) {
      out.Short(version).Object(symbol).Object(group).Object(nullptr).Bool(false).Text(L"V").Long(0).Text(L"T");
      if (version == 3) out.Short(1).Long(kRotateInMapPlane).Short(1).Long(kSizeByExpression).Text(L"[V]");
    });
  };
  for (const auto version : kDocumentVersions) {
    const Bytes bytes = expected(version < quorTelvarVersion4 ? 2 : 3);
    EXPECT_EQ(Save(simple, version), bytes);
    EXPECT_EQ(Save(Reload(simple, version), version), bytes);
  }
  EXPECT_HR(Load(simple, expected(4)), E_FAIL);
  ExpectStreamFailuresReported(simple);
}

TEST_F(Simple, AnswersAnErrorWhenItsLegendHasNoClass) {
  for (const auto& group : {ComPtr<ILegendGroup>{}, Create<ILegendGroup>(CLSID_LegendGroup)}) {
    const Bytes bytes = BytesOf([&](StreamWriter& out) {
      out.Short(2).Object(nullptr).Object(group).Object(nullptr).Bool(false).Text({}).Long(0).Text({});
    });
    EXPECT_HR(Load(simple, bytes), E_FAIL);
    // The stream has a null symbol ahead of the group, but a refused load leaves the renderer the
    // symbol it had.
    EXPECT_EQ(Get(simple, &ISimpleRenderer::get_Symbol), symbol);
  }
  Get(As<ILegendInfo>(simple), &ILegendInfo::get_LegendGroup, 0)->ClearClasses();
  EXPECT_HR(simple->put_Label(BString{L"x"}), E_FAIL);
  EXPECT_HR(renderer->Draw(CursorFor(renderer, points), kGeography, display, nullptr), E_FAIL);
}

TEST_F(Simple, LetsGoOfItsLegendItemBeforeReadingTheNext) {
  const auto group = Get(As<ILegendInfo>(simple), &ILegendInfo::get_LegendGroup, 0);
  const auto start = [&](StreamWriter& out) { out.Short(2).Object(nullptr).Object(group); };
  ASSERT_OK(Load(simple, BytesOf([&](StreamWriter& out) {
                   start(out);
                   out.Object(Create<ILegendItem>(CLSID_LegendItem)).Bool(false).Text({}).Long(0).Text({});
                 })));
  ASSERT_TRUE(Get(As<ILegendInfo>(simple), &ILegendInfo::get_LegendItem));
  // This stream breaks off where the item should follow. The item held must be gone by then, not
  // kept until a new one has been read.
  EXPECT_TRUE(FAILED(Load(simple, BytesOf(start))));
  EXPECT_FALSE(Get(As<ILegendInfo>(simple), &ILegendInfo::get_LegendItem));
}

TEST_F(Simple, TravelsThroughXml) {
  simple->put_Label(BString{L"Wells & springs"});
  simple->put_Description(BString{L"2020"});
  rotation->put_RotationField(BString{L"V"});
  rotation->put_RotationType(quorSymbolRotationType::Arithmetic);
  transparency->put_TransparencyField(BString{L"T"});
  EXPECT_EQ(Save(ThroughXml(simple)), Save(simple));

  ComPtr<IUnknown> read;
  // Keywords are matched exactly: a trailing blank or lower-case letters make the reading fail
  // with this code.
  for (const wchar_t* keyword : {L"quorRotateSymbolArithmetic ", L"quorrotatesymbolarithmetic"}) {
    EXPECT_HR(ReadXml(ReplaceAll(XmlOf(simple), L"quorRotateSymbolArithmetic", keyword), read), HRESULT(0x80043066));
  }
}

TEST_F(Simple, ReportsTheFailureOfTheXmlWriter) {
  // A symbol that can neither serialize nor persist itself.
  struct Unwritable final : Object<Unwritable, ISymbol> {
    HRESULT SetupDC(OLE_HANDLE, IDisplayTransformation*) override { return S_OK; }
    HRESULT ResetDC() override { return S_OK; }
    HRESULT Draw(IGeometry*) override { return S_OK; }
    HRESULT QueryBoundary(OLE_HANDLE, IDisplayTransformation*, IGeometry*, IPolygon*) override { return E_NOTIMPL; }
  };
  simple->putref_Symbol(Make<Unwritable>());
  String xml;
  EXPECT_TRUE(FAILED(Create<IXMLSerializer>(CLSID_XMLSerializer)->WriteToString(simple, nullptr, xml.Put())));
}

}  // namespace
}  // namespace quor::test
