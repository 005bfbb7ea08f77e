/*
 * Checks what a layer does when it is told to draw: which features it queries, whom it calls in
 * which order, and what reaches the display. The first tests use a spy as both renderer and
 * extension, so that one list shows how the two kinds of call interleave. The later ones put real
 * symbols on displays that record calls, pixels or metafile comments, to check symbol margins,
 * selections, masks and export records. Drawing also leaves traces in shared state, such as the
 * display's reference scale and the layer's changed flag, and several tests look at these after
 * the draw.
 */
#include "plotra/class_breaks_renderer.h"
#include "plotra/export_info.h"
#include "plotra/feature_id_set.h"
#include "plotra/layer_time.h"
#include "tests/corvel/draw_spy.h"
#include "tests/support/disguise.h"
#include "tests/support/export_records.h"

namespace quor::test {
namespace {

using testing::DoubleNear;
using testing::FieldsAre;

// FieldsAre takes the envelope apart in the order of its members, so the four matchers must stay
// in that order. The tolerance absorbs rounding in computed margins.
auto IsNear(const WKSEnvelope& bounds) {
  const auto about = [](double value) { return DoubleNear(value, 1e-9); };
  return FieldsAre(about(bounds.xmin), about(bounds.ymin), about(bounds.xmax), about(bounds.ymax));
}

/// The spy is the layer's renderer and its extension.
class CorvelDraw : public CityLayerTest {
 protected:
  CorvelDraw() {
    // One object fills both roles. With two separate spies the order of "before", "draw" and
    // "after" could not be checked.
    layer_->putref_Renderer(spy_);
    Layer<ILayerExtensions>()->AddExtension(spy_->Inner());
  }

  HRESULT Draw(quorDrawPhase phase = kGeography) { return layer_->Draw(phase, display_, nullptr); }
  // Reads the filter that the spy was last given, so a draw must have come first.
  WKSEnvelope QueriedArea() const {
    return Get(Get(spy_->filter, &ISpatialQueryFilter::get_Geometry), &IGeometry::QueryBounds);
  }
  double ReferenceScale() const { return Get(display_->Transformation(), &IDisplayTransformation::get_ReferenceScale); }
  // Naming a field that does not exist makes the next search with this filter fail. A cursor that
  // is already open has delivered its features by then.
  HRESULT SpoilQuery() { return spy_->filter->put_WhereClause(BString{L"NO_SUCH_FIELD = 1"}); }

  ComPtr<DrawSpy> spy_ = Make<DrawSpy>();
  ComPtr<RecordingDisplay> display_ = Make<RecordingDisplay>();
};

TEST_F(CorvelDraw, QueriesOnlyWhatTheDisplayAndTheDefinitionLeave) {
  // A hundred pixels over 50 units give the resolution of 0.5 expected below. City 3, at x = 60,
  // lies outside this view and city 1 fails the definition, which leaves city 2.
  display_ = Make<RecordingDisplay>(host::View{100, 100, {0, 0, 50, 50}});
  Define(L"POP > 5");
  const RecordedServices services;
  EXPECT_OK(Draw());
  EXPECT_THAT(spy_->Take(), ElementsAre(L"before", L"draw 1: 2", L"after"));
  EXPECT_EQ(Get(spy_->filter, &IQueryFilter::get_FieldList), L"Shape");
  EXPECT_EQ(Get(spy_->filter, &ISpatialQueryFilter::get_SpatialRelation), quorSpatialRelation::IndexIntersects);
  EXPECT_EQ(Get(As<IQueryFilterResolution>(spy_->filter), &IQueryFilterResolution::get_Resolution), 0.5);
  // The renderer gets no exclusion set while the layer's own is empty. Once it has a member, the
  // layer's set itself is handed over.
  EXPECT_EQ(spy_->excluded, nullptr);
  EXPECT_FALSE(TakeChanged(layer_));
  EXPECT_THAT(services.log, ElementsAre(FieldsAre(5, L"Corvel.Draw", 103021, testing::Ge(0), L"Executing query.")));

  Get(layer_, &IGeoCorvel::get_ExclusionSet)->Add(2);
  EXPECT_OK(Draw());
  EXPECT_EQ(spy_->excluded, Get(layer_, &IGeoCorvel::get_ExclusionSet));
}

// A missing display is an error, but a hidden layer or one without a class succeeds quietly,
// without even the extension's "before".
TEST_F(CorvelDraw, DrawsNothingUnlessBoundAndVisible) {
  EXPECT_HR(layer_->Draw(kGeography, nullptr, nullptr), E_POINTER);
  layer_->put_Visible(VARIANT_FALSE);
  EXPECT_OK(Draw());
  layer_->put_Visible(VARIANT_TRUE);
  layer_->putref_FeatureClass(nullptr);
  EXPECT_OK(Draw());
  EXPECT_THAT(spy_->Take(), IsEmpty());
}

TEST_F(CorvelDraw, AnEarlyEndRestoresTheScaleButFinishesNothing) {
  display_->Transformation()->put_ReferenceScale(5000);
  layer_->put_ScaleSymbols(VARIANT_FALSE);
  const auto expect_early_end = [&](quorDrawPhase phase, HRESULT result, const StringArray& calls) {
    // The flag is set before each draw, so finding it still set shows that the draw did not count
    // as finished. A complete draw clears it.
    Layer<ILayerDrawingProperties>()->put_DrawingPropertiesChanged(VARIANT_TRUE);
    EXPECT_HR(Draw(phase), result);
    EXPECT_EQ(spy_->Take(), calls);
    EXPECT_TRUE(TakeChanged(layer_));
    EXPECT_EQ(ReferenceScale(), 5000);
  };

  expect_early_end(kAnnotation, S_OK, {L"before"});
  // The abort comes only if the scale is 0 at that moment, so the expected E_ABORT also proves
  // that the scale was switched off while drawing. Afterwards it must be 5000 again, even on this
  // path.
  spy_->on_draw = [&] { return ReferenceScale() == 0 ? E_ABORT : S_OK; };
  expect_early_end(kGeography, E_ABORT, {L"before", L"draw 1: 1 2 3"});
  spy_->levels = {0, 1};
  // Map level 2 is not among the levels 0 and 1, so the draw ends well but with nothing drawn and
  // no "after".
  layer_->put_CurrentMapLevel(2);
  expect_early_end(kGeography, S_OK, {L"before"});
}

// The failure is passed over: the features are still searched for and drawn, and the draw as a
// whole succeeds.
TEST_F(CorvelDraw, ARendererThatCannotPrepareTheFilterStillDraws) {
  spy_->on_prepare = [] { return E_UNEXPECTED; };
  EXPECT_OK(Draw());
  EXPECT_THAT(spy_->Take(), ElementsAre(L"before", L"draw 1: 1 2 3", L"after"));
}

TEST_F(CorvelDraw, DrawsEachSymbolLevelOnceInAscendingOrder) {
  // The repeated 3 and the mixed order are deliberate: the layer must draw 0, 1 and 3, each once.
  // Every level gets the full set of features again.
  spy_->levels = {3, 1, 3, 0};
  Define(L"POP > 5");
  Layer<ISymbolLevels>()->put_UseSymbolLevels(VARIANT_TRUE);
  EXPECT_OK(Draw());
  EXPECT_THAT(spy_->Take(), ElementsAre(L"before", L"level 0", L"draw 1: 2 3", L"level 1", L"draw 1: 2 3", L"level 3",
                                        L"draw 1: 2 3", L"after"));

  // The controller asks to stop at level 1. That level is still drawn and level 3 is skipped, yet
  // the draw counts as complete, so "after" follows.
  spy_->last_masked_level = 1;
  Layer<IAdvancedLayerDrawingAdmin>()->putref_LevelMaskingController(spy_);
  EXPECT_OK(Draw());
  EXPECT_THAT(spy_->Take(), ElementsAre(L"before", L"level 0", L"mask 0", L"draw 1: 2 3", L"level 1", L"mask 1",
                                        L"draw 1: 2 3", L"after"));

  // With a map level chosen, that level alone is drawn, and the draw ends without "after".
  layer_->put_CurrentMapLevel(3);
  EXPECT_OK(Draw());
  EXPECT_THAT(spy_->Take(), ElementsAre(L"before", L"level 3", L"mask 3", L"draw 1: 2 3"));
}

TEST_F(CorvelDraw, AFailedSearchFailsTheLevelsButNotTheSelection) {
  spy_->levels = {0, 1};
  Layer<ISymbolLevels>()->put_UseSymbolLevels(VARIANT_TRUE);
  Layer<ILayerEffects>()->put_Transparency(50);
  // The filter is spoiled while level 0 is being drawn, so the search for level 1 is the one that
  // fails, before that level is even announced.
  spy_->on_draw = [&] { return SpoilQuery(); };
  EXPECT_TRUE(FAILED(Draw()));
  EXPECT_THAT(spy_->Take(), ElementsAre(L"before", L"level 0", L"draw 1: 1 2 3"));
  ASSERT_EQ(display_->calls.size(), 2u);
  // A transparency of 50 leaves half of 255, rounded to 128. The second call shows that the filter
  // is taken off the display again although the draw failed.
  EXPECT_EQ(display_->calls[0].alpha, 128);
  EXPECT_EQ(display_->calls[1].alpha, DisplayCall::kNoFilter);

  Select(L"POP > 5");
  // Now the filter is spoiled before the first search. For a selection this means that nothing is
  // drawn, but the draw still succeeds and reaches "after".
  spy_->on_prepare = spy_->on_draw;
  EXPECT_OK(Draw(kSelection));
  EXPECT_THAT(spy_->Take(), ElementsAre(L"before", L"after"));
}

TEST_F(CorvelDraw, SortsTheGeographyByValueOrByRatio) {
  AddField(cities_, {L"AREA", quorFieldType::Double});
  for (const auto& [id, area] : {std::pair{1, 1.0}, {2, 2.0}, {3, 6.0}}) {
    const auto city = FeatureOf(cities_, id);
    city->put_Value(Get(cities_, &IClass::FindField, BString{L"AREA"}), Variant{area});
    ASSERT_OK(city->Store());
  }
  const auto order = [&](quorDrawPhase phase, const wchar_t* divisor) {
    spy_->divisor_field = divisor;
    EXPECT_OK(Draw(phase));
    // Entry 0 is the extension's "before", so entry 1 is the draw with its ids in order.
    return spy_->Take().at(1);
  };
  spy_->annotates = true;
  spy_->sort_field = L"POP";
  // Larger values come first. A divisor field that does not exist is ignored, so this is the order
  // by POP alone.
  EXPECT_EQ(order(kGeography, L"MISSING"), L"draw 1: 3 2 1");
  // City 3 has the largest POP but falls to the end once it is divided by its area of 6.
  // Annotation is not sorted and keeps the order of the ids.
  EXPECT_EQ(order(kGeography, L"AREA"), L"draw 1: 2 1 3");
  EXPECT_EQ(order(kAnnotation, L"AREA"), L"draw 2: 1 2 3");
  RestrictTo({1, 3});
  EXPECT_EQ(order(kGeography, L""), L"draw 1: 3 1");
  EXPECT_EQ(order(kAnnotation, L""), L"draw 2: 1 3");
}

TEST_F(CorvelDraw, PutsSmallGraduatedSymbolsOnTopOfLargeOnes) {
  const auto renderer = Create<IClassBreaksRenderer>(CLSID_ClassBreaksRenderer);
  renderer->put_Field(BString{L"POP"});
  renderer->put_BreakCount(2);
  for (const LONG i : {0, 1}) {
    // Values up to 10 get a marker of size 4, and values up to 20 one of size 8. Unsorted, the
    // cities come in the order of their ids; graduated, the larger values are drawn first, so that
    // small markers end on top.
    renderer->put_Break(i, 10 * (i + 1));
    renderer->put_Symbol(i, host::MakeMarker(kRed, 4 * (i + 1)));
  }
  ASSERT_OK(layer_->putref_Renderer(As<IFeatureRenderer>(renderer)));
  EXPECT_THAT(PlacesOf(DrawnBy(layer_)), ElementsAre(10, 20, 60));
  ASSERT_OK(Layer<ILegendInfo>()->put_SymbolsAreGraduated(VARIANT_TRUE));
  EXPECT_THAT(PlacesOf(DrawnBy(layer_)), ElementsAre(60, 20, 10));
}

TEST_F(CorvelDraw, FollowsTheTimeOfTheDisplay) {
  const auto year = Create<ITimeExtent>(CLSID_TimeExtent);
  year->SetExtent(kYear2002, kYear2002 + 100);
  display_->putref_TimeValue(year);
  // All cities are selected, so the time alone narrows both phases to city 2, the one founded in
  // those hundred days. The list also holds the other calls, hence the looser matcher.
  Select(L"POP > 0");
  Layer<ITimeTableDefinition>()->put_StartTimeFieldName(BString{L"FOUNDED"});
  Layer<ITimeData>()->put_UseTime(VARIANT_TRUE);
  EXPECT_OK(Draw());
  EXPECT_OK(Draw(kSelection));
  EXPECT_THAT(spy_->Take(), testing::IsSupersetOf({L"draw 1: 2", L"draw 4: 2"}));

  Layer<ITimeData2>()->put_UseDisplayTime(VARIANT_FALSE);
  EXPECT_OK(Draw());
  EXPECT_THAT(spy_->Take(), testing::Contains(L"draw 1: 1 2 3"));
}

struct TimeSlices final : Object<TimeSlices, ITimeDimensionSource> {
  HRESULT SelectTimeSlice(BSTR dimension, DATE start, DATE end) override {
    // Recorded before the hook runs, so the slice is kept whatever the hook does to the layer.
    selected.emplace_back(dimension, start, end);
    on_select();
    return S_OK;
  }

  std::vector<std::tuple<String, DATE, DATE>> selected;
  std::function<void()> on_select = [] {};
};

TEST_F(CorvelDraw, HandsTheTimeToASourceThatHasItAsADimension) {
  const auto slices = Make<TimeSlices>();
  // The disguise makes the class answer for ITimeDimensionSource. The time then goes to the source
  // as a slice and no longer into the query, so all three cities are drawn.
  const Disguise sliced{cities_, IID_ITimeDimensionSource, slices};
  const auto year = Create<ITimeExtent>(CLSID_TimeExtent);
  year->SetExtent(kYear2002, kYear2003);
  display_->putref_TimeValue(year);
  Layer<ITimeDimensionDefinition>()->put_TimeDimensionName(BString{L"epoch"});
  Layer<ITimeData>()->put_UseTime(VARIANT_TRUE);
  EXPECT_OK(Draw());
  EXPECT_THAT(slices->selected, ElementsAre(FieldsAre(L"epoch", kYear2002, kYear2003)));
  EXPECT_THAT(spy_->Take(), testing::Contains(L"draw 1: 1 2 3"));

  // The offset moves the slice; whatever the source does to the layer, it keeps its spatial reference.
  const auto mercator = MakeSpatialReference(kSphericalMercatorCode);
  layer_->putref_SpatialReference(mercator);
  // The source swaps the layer's spatial reference in the middle of a draw. The query must still
  // carry the one that was set before the slice was chosen.
  slices->on_select = [&] { layer_->putref_SpatialReference(MakeSpatialReference(kWgs1984Code)); };
  Layer<ITimeDataDisplay>()->put_TimeOffset(1);
  EXPECT_OK(Draw());
  EXPECT_THAT(slices->selected.back(), FieldsAre(L"epoch", kYear2002 - 1, kYear2003 - 1));
  EXPECT_EQ(Get(spy_->filter, &IQueryFilter::get_FieldSpatialReference, BString{L"Shape"}), mercator);
}

TEST_F(CorvelDraw, AJoinedLayerKeepsToItsRestrictionOrDrawsNothing) {
  ASSERT_OK(JoinCensus());
  // When the restriction cannot be applied to the joined layer, the draw fails before anything is
  // drawn. Going on without it would show features that the layer is meant to leave out.
  ASSERT_OK(Layer<ICorvelDefinitionAdmin>()->putref_DefinitionSelectionSet(Make<SealedSet>()));
  EXPECT_HR(Draw(), E_FAIL);
  EXPECT_THAT(spy_->Take(), ElementsAre(L"before"));
  RestrictTo({2, 3});
  EXPECT_OK(Draw());
  EXPECT_THAT(spy_->Take(), testing::Contains(L"draw 1: 2 3"));
  // In a joined layer the sort field carries the name of its table. The sort works within the
  // restriction, so only 3 and 2 are left.
  spy_->sort_field = L"cities.POP";
  EXPECT_OK(Draw());
  EXPECT_THAT(spy_->Take(), testing::Contains(L"draw 1: 3 2"));
}

TEST_F(CorvelDraw, ADisplayThatGathersFeaturesGetsAnExactQueryAndNoHooks) {
  // A display that answers for this interface gets no "before" or "after", and its query covers
  // the extent of the features, here 10,10 to 60,40.
  display_->marks = {IID_IQueryAreaDisplay};
  EXPECT_OK(Draw());
  EXPECT_THAT(spy_->Take(), ElementsAre(L"draw 1: 1 2 3"));
  EXPECT_THAT(QueriedArea(), IsNear({10, 10, 60, 40}));

  // A single point has an extent without size, so it is widened by half a unit on each side: 5
  // becomes 4.5 to 5.5.
  layer_->putref_FeatureClass(MakeFeatureClass(L"one", {}, {{MakePoint(5, 6)}}));
  EXPECT_OK(Draw());
  EXPECT_THAT(QueriedArea(), IsNear({4.5, 5.5, 5.5, 6.5}));

  // Bounds set on the display replace the extent as the area, even though the point at 5,6 lies
  // outside them. The relation is the envelope test, where an ordinary draw uses the index test.
  display_->Transformation()->put_Bounds(MakeEnvelope({10, 10, 30, 30}));
  EXPECT_OK(Draw());
  EXPECT_EQ(Get(spy_->filter, &ISpatialQueryFilter::get_SpatialRelation), quorSpatialRelation::EnvelopeIntersects);
  EXPECT_THAT(QueriedArea(), IsNear({10, 10, 30, 30}));
}

TEST_F(CorvelDraw, ARendererThatColoursSelectionsDrawsThemUnlessTheLayerHasItsOwnSymbol) {
  // With nothing selected the draw stops after "before", and the renderer is not called.
  EXPECT_OK(Draw(kSelection));
  EXPECT_THAT(spy_->Take(), ElementsAre(L"before"));

  Select(L"POP > 5");
  Define(L"POP > 10");  // The selection shows in spite of it.
  EXPECT_OK(Draw(kSelection));
  EXPECT_THAT(spy_->Take(), ElementsAre(L"before", L"colour FFFF00", L"draw 4: 2 3", L"after"));
  // The renderer did the drawing, so the layer itself put nothing on the display.
  EXPECT_THAT(display_->Drawn(), IsEmpty());

  // With a symbol of its own switched on, the layer draws the two selected features itself and
  // leaves the renderer out.
  Layer<IFeatureSelection>()->putref_SelectionSymbol(host::MakeMarker(kGreen));
  Layer<IFeatureSelection>()->put_SetSelectionSymbol(VARIANT_TRUE);
  EXPECT_OK(Draw(kSelection));
  EXPECT_THAT(spy_->Take(), ElementsAre(L"before", L"after"));
  EXPECT_THAT(display_->DrawnColors(), ElementsAre(kGreen, kGreen));
}

// The area that symbols reach.

TEST(CorvelDrawArea, GrowsByTheLargestSymbolInTheGeographyOnly) {
  // Fifty pixels over 100 units make a pixel 2 units wide. A marker of size 10 thus covers 20
  // units, and with a tenth added the area grows by 22 on each side.
  const host::View view{50, 25, {0, 0, 100, 50}};
  const auto layer = LayerOver(MakeFeatureClass(
      L"points", {}, {{MakePoint(-23, 0)}, {MakePoint(-21, -21)}, {MakePoint(50, 25)}, {MakePoint(121, 71)}}));
  Symbolize(layer, host::MakeMarker(kRed, 10));
  const auto area = MakeEnvelope(view.extent);
  EXPECT_OK(As<ICorvel2>(layer)->ExpandRegionForSymbols(Make<RecordingDisplay>(view), area));
  EXPECT_THAT(Get(area, &IGeometry::QueryBounds), IsNear({-22, -22, 122, 72}));
  EXPECT_HR(As<ICorvel2>(layer)->ExpandRegionForSymbols(nullptr, area), E_INVALIDARG);

  // Selects all four points. The geography reaches those at -21 and 121, inside the grown area,
  // but not the one at -23. The selection uses the plain view, which leaves the point at 50.
  As<IFeatureSelection>(layer)->SelectFeatures(nullptr, quorSelectionMethod::Replace, VARIANT_FALSE);
  EXPECT_THAT(PlacesOf(DrawnBy(layer, kGeography, view)), ElementsAre(-21, 50, 121));
  EXPECT_THAT(PlacesOf(DrawnBy(layer, kSelection, view)), ElementsAre(50));
}

TEST(CorvelDrawArea, MeasuresEachKindOfSymbol) {
  const auto margin = [](const Literal& shape, ISymbol* symbol, IDisplay* display) {
    const auto layer = LayerOver(MakeFeatureClass(L"shapes", {}, {{shape}}));
    Symbolize(layer, symbol);
    const auto area = MakeEnvelope({0, 0, 100, 100});
    EXPECT_OK(As<ILayerSymbologyExtents>(layer)->ExpandRegionForSymbols(display, area));
    // The area starts at 0, so its new left edge, negated, is the growth. Dividing by 1.1 takes
    // off the added tenth and leaves the bare margin of the symbol.
    return -Get(area, &IGeometry::QueryBounds).xmin / 1.1;
  };
  const auto by_properties = Make<RecordingDisplay>();
  const auto by_outline = Make<RecordingImage>();
  const auto marker = host::MakeMarker(kRed, 10);
  As<IMarkerSymbol>(marker)->put_XOffset(3);
  As<IMarkerSymbol>(marker)->put_YOffset(-4);
  const auto beside = Create<IDecoratedLineSymbol>(CLSID_DecoratedLineSymbol);
  beside->put_Offset(-5);
  const auto outlined = host::MakeFill(kRed, host::MakeLine(kBlue, 6));

  // Measured by its properties, the marker counts its size and the larger offset whatever its
  // sign: 10 + 4 = 14. Measured by its outline it gives 10.
  EXPECT_NEAR(margin(MakePoint(1, 1), marker, by_properties), 14, 1e-9);
  EXPECT_NEAR(margin(MakePoint(1, 1), marker, by_outline), 10, 1e-9);
  EXPECT_NEAR(margin(MakePolyline({{0, 0}, {1, 1}}), As<ISymbol>(beside), by_properties), 6, 1e-9);
  EXPECT_NEAR(margin(MakeBox(0, 0, 1, 1), outlined, by_properties), 6, 1e-9);
  EXPECT_NEAR(margin(MakeBox(0, 0, 1, 1), outlined, by_outline), 6, 1e-9);
  // A fill without an outline does not reach beyond its shape, so the area stays as it was.
  EXPECT_EQ(margin(MakeBox(0, 0, 1, 1), host::MakeFill(kRed), by_outline), 0);
}

// Selections.

using CorvelSelectionDraw = CityLayerTest;

TEST_F(CorvelSelectionDraw, RecoloursCopiesOfTheRenderersSymbolsAtTheirTrueSize) {
  const auto renderer = Symbolize(layer_, host::MakeMarker(kRed, 20));
  Select(L"POP > 5");
  EXPECT_EQ(DrawnBy(layer_, kSelection).at(0).Color(), RGB(0, 255, 255));

  Layer<IFeatureSelection>()->putref_SelectionColor(host::MakeColor(kBlue));
  const auto display = Make<RecordingDisplay>();
  display->Transformation()->put_ReferenceScale(5000);
  // The tracker stops the drawing when it is first asked, after one of the two selected features.
  // A cancelled selection still counts as success.
  EXPECT_OK(layer_->Draw(kSelection, display, Make<CancelAfter>(0)));
  const auto drawn = display->Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].Color(), kBlue);
  EXPECT_EQ(Get(As<IMarkerSymbol>(drawn[0].symbol), &IMarkerSymbol::get_Size), 20);
  // The scale is off while the marker is drawn, so its size of 20 is not scaled, and the display
  // has its 5000 back afterwards. The renderer's own marker stays red, since only a copy was
  // recoloured.
  EXPECT_EQ(drawn[0].reference_scale, 0);
  EXPECT_EQ(Get(display->Transformation(), &IDisplayTransformation::get_ReferenceScale), 5000);
  EXPECT_EQ(host::ColorOf(Get(renderer, &ISimpleRenderer::get_Symbol)), kRed);
}

/// A cancel tracker that calls `look` each time that it is asked.
class Watch final : public host::CancelTracker {
 public:
  explicit Watch(std::function<void()> look) : look_(std::move(look)) {}
  HRESULT Continue(VARIANT_BOOL* go_on) override {
    // Looks before the base class answers, so the look also happens when the answer is to stop.
    look_();
    return CancelTracker::Continue(go_on);
  }

 private:
  std::function<void()> look_;
};

TEST_F(CorvelSelectionDraw, HoldsTheRenderersSymbolWhileItsFeatureIsDrawn) {
  const auto marker = host::MakeMarker(kRed);
  const auto renderer = Make<PlainRenderer>();
  renderer->symbol = marker;
  ASSERT_OK(layer_->putref_Renderer(renderer));
  Select(L"POP > 5");
  Layer<IFeatureSelection>()->putref_SelectionColor(host::MakeColor(kBlue));
  // Release returns the number of references left, so adding one and releasing it reads the count
  // without changing it.
  const auto references = [&] {
    marker->AddRef();
    return marker->Release();
  };
  std::vector<ULONG> seen;
  const ULONG idle = references();
  EXPECT_OK(layer_->Draw(kSelection, Make<RecordingDisplay>(), Make<Watch>([&] { seen.push_back(references()); })));
  // One reference more than when idle, at each of the two selected features. Without it the symbol
  // could disappear while it is in use if the renderer let go of it; after the draw the extra
  // reference must be gone.
  EXPECT_THAT(seen, ElementsAre(idle + 1, idle + 1));
  EXPECT_EQ(references(), idle);
}

/// A feature class over another, which counts how often it is asked for its geometry.
class ShapeAsked final : public Object<ShapeAsked, IFeatureClass> {
 public:
  explicit ShapeAsked(IFeatureClass* inner) : inner_(inner) {}

  HRESULT InternalQueryInterface(REFIID iid, void** out) override {
    // Only a query for IFeatureClass itself leads to this object. Other interfaces lead straight
    // to the inner class, so calls made through those are not counted.
    return iid == IID_IFeatureClass ? Unknown::InternalQueryInterface(iid, out) : inner_->QueryInterface(iid, out);
  }

  HRESULT get_ShapeType(quorGeometryType* type) override {
    ++asked;
    return inner_->get_ShapeType(type);
  }
  // This and the methods below pass straight through, so that the layer works on the real fields,
  // rows and selections while only the shape type is counted.
  HRESULT FindField(BSTR name, LONG* index) override { return inner_->FindField(name, index); }
  HRESULT get_Fields(IFields** fields) override { return inner_->get_Fields(fields); }
  HRESULT AddField(IField* field) override { return inner_->AddField(field); }
  HRESULT DeleteField(BSTR name) override { return inner_->DeleteField(name); }
  HRESULT get_IndexedFields(BSTR* names) override { return inner_->get_IndexedFields(names); }
  HRESULT IndexField(BSTR name) override { return inner_->IndexField(name); }
  HRESULT UnindexField(BSTR name) override { return inner_->UnindexField(name); }
  HRESULT get_HasObjectID(VARIANT_BOOL* has_id) override { return inner_->get_HasObjectID(has_id); }
  HRESULT get_OIDFieldName(BSTR* name) override { return inner_->get_OIDFieldName(name); }
  HRESULT get_ClassIDObject(IUID** id) override { return inner_->get_ClassIDObject(id); }
  HRESULT putref_Extension(IUnknown* extension) override { return inner_->putref_Extension(extension); }
  HRESULT get_Extension(IUnknown** extension) override { return inner_->get_Extension(extension); }
  HRESULT get_ClassProperties(IPropertySet** properties) override { return inner_->get_ClassProperties(properties); }
  HRESULT get_ClassID(LONG* id) override { return inner_->get_ClassID(id); }
  HRESULT get_AliasName(BSTR* alias) override { return inner_->get_AliasName(alias); }
  HRESULT get_FeatureKind(quorFeatureKind* kind) override { return inner_->get_FeatureKind(kind); }
  HRESULT get_GeometryFieldName(BSTR* name) override { return inner_->get_GeometryFieldName(name); }
  HRESULT get_FeatureDataset(IDataset** dataset) override { return inner_->get_FeatureDataset(dataset); }
  HRESULT CreateFeatureBuffer(IFeatureBuffer** buffer) override { return inner_->CreateFeatureBuffer(buffer); }
  HRESULT Search(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) override {
    return inner_->Search(filter, recycling, cursor);
  }
  HRESULT Insert(VARIANT_BOOL buffered, IFeatureCursor** cursor) override { return inner_->Insert(buffered, cursor); }
  HRESULT Select(IQueryFilter* filter, quorSelectionType type, quorSelectionOption option, IWorkspace* scratch,
                 ISelectionSet** selection) override {
    return inner_->Select(filter, type, option, scratch, selection);
  }

  int asked = 0;

 private:
  ComPtr<IFeatureClass> inner_;
};

TEST_F(CorvelSelectionDraw, AsksTheClassForItsGeometryForEachFeatureThatItRecolours) {
  const auto watched = Make<ShapeAsked>(cities_);
  layer_ = LayerOver(watched->Inner());
  Symbolize(layer_, host::MakeMarker(kRed));
  Select(L"POP > 5");
  Layer<IFeatureSelection>()->putref_SelectionColor(host::MakeColor(kBlue));
  // Reset just before drawing, because setting up the layer may have asked already. Two selected
  // features then make two questions.
  watched->asked = 0;
  EXPECT_EQ(DrawnBy(layer_, kSelection).size(), 2u);
  EXPECT_EQ(watched->asked, 2);
}

TEST_F(CorvelSelectionDraw, ABufferShowsEvenWhenItsFeatureLiesOutside) {
  Select(L"POP > 5");
  Layer<IFeatureSelection>()->put_BufferDistance(15);
  // The buffers of 15 around x = 20 and x = 60 begin at 5 and 45, each drawn before its feature.
  // City 3 lies outside the view, which ends at 50, but its buffer reaches in, so it must not be
  // dropped by its own position.
  EXPECT_THAT(PlacesOf(DrawnBy(layer_, kSelection, {50, 50, {0, 0, 50, 50}})),
              ElementsAre(DoubleNear(5, 1e-6), 20, DoubleNear(45, 1e-6), 60));
}

TEST_F(CorvelSelectionDraw, AnAreaIsOutlinedOrWithAColourFilledInsideItsOwnOutline) {
  layer_ = LayerOver(MakeFeatureClass(L"areas", {}, {{MakeBox(20, 20, 80, 80)}}));
  Symbolize(layer_, host::MakeFill(kRed, host::MakeLine(kGreen, 4)));
  Select(L"");
  // The box runs from 20 to 80, so 50,50 lies inside it and 20,50 on its left edge. Without a
  // colour only the outline is drawn and the middle stays white; with one the middle is filled and
  // the edge keeps the renderer's green.
  const auto middle_and_edge = [&] {
    const auto image = Make<host::ImageDisplay>();
    EXPECT_OK(layer_->Draw(kSelection, image, nullptr));
    return std::pair{image->PixelAt({50, 50}), image->PixelAt({20, 50})};
  };
  EXPECT_EQ(middle_and_edge(), std::pair(kWhite, RGB(0, 255, 255)));
  Layer<IFeatureSelection>()->putref_SelectionColor(host::MakeColor(kBlue));
  EXPECT_EQ(middle_and_edge(), std::pair(kBlue, kGreen));
}

// Masks.

class CorvelMask : public testing::Test {
 protected:
  CorvelMask() {
    As<IAdvancedLayerDrawingAdmin>(mask_)->put_DrawAsMask(VARIANT_TRUE);
    // The third box is excluded, so it must not mask anything in the tests below.
    Get(mask_, &IGeoCorvel::get_ExclusionSet)->Add(3);
  }

  ComPtr<IGeoCorvel> mask_ = LayerOver(MakeFeatureClass(
      L"holes", {}, {{MakeBox(-50, 10, 40, 40)}, {MakeBox(30, 30, 50, 50)}, {MakeBox(70, 70, 90, 90)}}));
};

TEST_F(CorvelMask, LeavesItsFeaturesUnpaintedByTheNextLayer) {
  const auto image = Make<host::ImageDisplay>();
  const auto ground = LayerOver(MakeFeatureClass(L"ground", {}, {{MakeBox(-10, -10, 110, 110)}}));
  Symbolize(ground, host::MakeFill(kRed));
  const RecordedServices services;
  EXPECT_OK(mask_->Draw(kGeography, image, nullptr));
  EXPECT_EQ(services.log.back().code, 103022);
  // The mask itself paints nothing. Its effect shows in the next layer drawn on the same image, so
  // it has to be drawn first.
  EXPECT_EQ(CountPixels(image, kWhite), 100u * 100);

  EXPECT_OK(ground->Draw(kGeography, image, nullptr));
  // The first box is cut at the image's left edge to 40 by 30, the second is 20 by 20, and their
  // overlap of 10 by 10 counts once: 1200 + 400 - 100 = 1500 pixels stay white.
  EXPECT_EQ(CountPixels(image, kWhite), 40u * 30 + 20 * 20 - 10 * 10);
  // A point where both boxes overlap is still masked, so the boxes are joined and do not cancel
  // each other out. The excluded box at 80,80 is painted like the rest.
  EXPECT_EQ(image->PixelAt({35, 35}), kWhite);
  EXPECT_EQ(image->PixelAt({80, 80}), kRed);
}

TEST_F(CorvelMask, AnEmptyMaskSucceedsWhateverErrorWasLeftButNoneWithoutADevice) {
  As<ICorvelDefinition>(mask_)->put_DefinitionExpression(BString{L"OBJECTID > 9"});
  const auto image = Make<host::ImageDisplay>();
  // No feature passes the definition, so the mask is empty. The error left here beforehand must
  // not be taken for a failure of the draw. A display without a device context does fail, even for
  // an empty mask.
  SetLastError(ERROR_INVALID_HANDLE);
  EXPECT_OK(mask_->Draw(kGeography, image, nullptr));
  EXPECT_HR(mask_->Draw(kGeography, Make<RecordingDisplay>(), nullptr), E_FAIL);
}

TEST_F(CorvelMask, IsBracketedByCommentsInAMetafile) {
  const auto metafile = Make<RecordingMetafile>();
  EXPECT_OK(mask_->Draw(kGeography, metafile, nullptr));
  // The first box starts at -50 but is cut to the left edge at 0, and the excluded third box does
  // not appear.
  EXPECT_THAT(PlacesOf(metafile->Drawn()), ElementsAre(0, 30));
  EXPECT_THAT(metafile->TakeComments(), ElementsAre(Record({4106, 1}), Record({4107, 1})));
}

// Export records. The check that ends every test shows that the generator has let go of the layer.

TEST(CorvelExport, WritesGroupsLabelsAndAttributesAroundEachFeature) {
  const auto layer = LayerOver(MakeFeatureClass(L"towns", {{L"NAME"}}, {{MakePoint(10, 10), L"Ash"}}));
  const auto metafile = Make<host::MetafileDisplay>();
  {
    // Export is switched on only for this block, which covers both phases. The same draw after it
    // must write no comments; those of the block have been taken by then, so they cannot be
    // mistaken for new ones.
    const Exporting exporting{{.groups = true, .attributes = true}};
    EXPECT_OK(layer->Draw(kGeography, metafile, nullptr));
    EXPECT_OK(layer->Draw(kAnnotation, metafile, nullptr));
  }
  EXPECT_THAT(
      metafile->TakeComments(),
      ElementsAre(Record({0x1007, 1, 1}, {u""}), Record({0x1017, 1, 4}, {u"Ash"}), Record({0x100F, 1}),
                  Record({0x1011, 1, 6, 9, 2}, {u"OBJECTID", u"1"}), Record({0x1011, 1, 4, 5, 4}, {u"NAME", u"Ash"}),
                  Record({0x1010, 1}), Record({0x1018, 1}), Record({0x1008, 1})));

  EXPECT_OK(layer->Draw(kGeography, metafile, nullptr));
  EXPECT_THAT(metafile->TakeComments(), IsEmpty());
}

}  // namespace
}  // namespace quor::test
