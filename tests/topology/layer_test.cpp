/*
 * Binds a topology layer to a small topology, draws it into a recording display and compares the
 * recorded calls, or reads the layer's state back through its COM interfaces. ShowDirtyAreas has
 * to come before LayerOf where dirty areas are to be drawn, because a layer settles its first
 * renderers when it is made. Renderers are addressed by a category from 0 to 6: errors of areas,
 * lines and points at 0 to 2, exceptions of lines and points at 4 and 5, dirty areas at 6. Drawing
 * and the legend follow that order.
 */
#include "plotra/host/legend.h"
#include "tests/support/registered_class.h"
#include "tests/topology/fixture.h"

namespace quor::test {
namespace {

using Kind = DisplayCall::Kind;
using TopologyLayer = TopologyTest;

// Takes a layer or a single renderer, since both answer for ILegendInfo, and returns the headings
// in group order.
StringArray HeadingsOf(IUnknown* layer) {
  const auto legend = As<ILegendInfo>(layer);
  StringArray headings;
  for (LONG i = 0; i < Get(legend, &ILegendInfo::get_LegendGroupCount); ++i) {
    headings.push_back(Get(Get(legend, &ILegendInfo::get_LegendGroup, i), &ILegendGroup::get_Heading));
  }
  return headings;
}

// Checks the fill and its outline separately, because they may differ: an area error has
// kErrorColor inside a kRed outline.
void ExpectFill(const DisplayCall& call, COLORREF color, quorFillStyle style, COLORREF outline_color, double width) {
  const auto fill = As<IFillStyleSymbol>(call.symbol);
  const auto outline = Get(fill, &IFillSymbol::get_Outline);
  EXPECT_EQ(call.kind, Kind::Polygon);
  EXPECT_EQ(call.Color(), color);
  EXPECT_EQ(Get(fill, &IFillStyleSymbol::get_Style), style);
  EXPECT_EQ(host::ColorOf(outline), outline_color);
  EXPECT_EQ(Get(outline, &ILineSymbol::get_Width), width);
}

/// While it lives, an object of the host lists which of `watched` it is asked for, and refuses `refused`.
class QuerySpy final : IUnknown {
 public:
  // The object must derive from Unknown, or the cast to a reference throws.
  QuerySpy(IUnknown* object, std::vector<IID> watched, REFIID refused)
      : held_(object), object_(dynamic_cast<Unknown&>(*object)), watched_(std::move(watched)), refused_(refused) {
    // As the outer unknown, the spy receives the queries that are made of the object.
    object_.SetOuter({this});
  }
  // A copy would detach the object in its destructor while the first spy still counted on being
  // the outer unknown.
  QuerySpy(const QuerySpy&) = delete;
  QuerySpy& operator=(const QuerySpy&) = delete;
  // Detaches before held_ lets go of the object, which would otherwise keep a pointer to a dead
  // spy.
  ~QuerySpy() { object_.SetOuter({}); }

  // In the order of asking, with repeats and with refused queries.
  std::vector<IID> asked;

 private:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    // Recorded before the refusal, so an interface that is refused still shows up as asked for.
    if (std::ranges::count(watched_, iid) > 0) asked.push_back(iid);
    // The internal query answers from the object itself; the ordinary one would come back here
    // without end.
    if (iid != refused_) return object_.InternalQueryInterface(iid, out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // References count on the object and not on the spy, which lives on the stack, so a pointer
  // taken through the spy stays valid after it is gone.
  ULONG AddRef() override { return object_.InternalAddRef(); }
  ULONG Release() override { return object_.InternalRelease(); }

  ComPtr<IUnknown> held_;
  Unknown& object_;
  std::vector<IID> watched_;
  IID refused_;
};

TEST_F(TopologyLayer, AsksForTheDirtyAreasBeforeTheSpatialReferenceThatTheyNeed) {
  AddDirtyArea(MakeBox(1, 1, 2, 2, degrees_));
  ShowDirtyAreas();
  // Made before the spies, so that queries made while binding are not in the lists.
  const auto layer = LayerOf(topology_);
  for (const bool refused : {false, true}) {
    // IID_NULL stands for no refusal, as it matches neither watched interface.
    QuerySpy spy{topology_, {IID_ITopologyDirtyAreas, IID_IGeoDataset}, refused ? IID_ITopologyDirtyAreas : IID_NULL};
    Draw(layer);
    std::vector<IID> expected{IID_ITopologyDirtyAreas};
    // Without dirty areas there is nothing to place, so the spatial reference must not be asked
    // for. The exact comparison also rules out a second query for either interface.
    if (!refused) expected.push_back(IID_IGeoDataset);
    EXPECT_EQ(spy.asked, expected);
  }
}

TEST_F(TopologyLayer, DrawsErrorsAndThenDirtyAreasInTheirDefaultSymbols) {
  AddErrors();
  AddDirtyArea(MakeBox(-50, -50, -40, -40, degrees_));  // out of sight
  ShowDirtyAreas();
  const auto layer = LayerOf(topology_);
  const auto drawn = Draw(layer)->Drawn();
  // Three errors, one of each kind, and the one dirty area in view; the one at -50 is skipped.
  ASSERT_EQ(drawn.size(), 4U);
  // Position tells errors from exceptions: the errors start at y = 10, the line exception at y =
  // 30.
  for (const DisplayCall& call : drawn) EXPECT_EQ(call.Bounds().ymin, 10) << "an exception was drawn";

  ExpectFill(drawn[0], kErrorColor, quorFillStyle::Solid, kRed, 2.5);
  EXPECT_EQ(drawn[1].kind, Kind::Polyline);
  EXPECT_EQ(drawn[1].Color(), kErrorColor);
  EXPECT_EQ(Get(As<ILineSymbol>(drawn[1].symbol), &ILineSymbol::get_Width), 2.5);
  EXPECT_EQ(drawn[2].kind, Kind::Point);
  EXPECT_EQ(drawn[2].Color(), kErrorColor);
  EXPECT_EQ(Get(As<IMarkerSymbol>(drawn[2].symbol), &IMarkerSymbol::get_Size), 6);
  EXPECT_EQ(Get(As<IMarkerStyleSymbol>(drawn[2].symbol), &IMarkerStyleSymbol::get_Style), quorMarkerStyle::Square);
  ExpectFill(drawn[3], kDirtyColor, quorFillStyle::Hatched, kDirtyColor, 1);

  // The same layer drew four shapes in the other phase, so an empty result here is due to the
  // phase alone.
  const auto selection = Make<RecordingDisplay>(host::View{});
  EXPECT_OK(As<ILayer>(layer)->Draw(quorDrawPhase::Selection, selection, nullptr));
  EXPECT_THAT(selection->Drawn(), IsEmpty());
}

TEST_F(TopologyLayer, DrawsACategoryOnlyWhileItHasARenderer) {
  AddErrors();
  const auto layer = LayerOf(topology_);
  // Category 6 is absent because ShowDirtyAreas has not been called yet.
  EXPECT_THAT(ShownCategories(layer), ElementsAre(0, 1, 2));
  EXPECT_OK(layer->putref_Renderer(0, nullptr));
  EXPECT_OK(layer->putref_Renderer(4, RendererOf(host::MakeLine(kGreen))));
  // Valid categories run from 0 to 6, so these are the nearest values outside.
  for (const LONG bad : {-1, 7}) EXPECT_HR(layer->putref_Renderer(bad, nullptr), DISP_E_BADINDEX);

  // Both choices outlast a rebind, and so does the absence of dirty areas.
  ShowDirtyAreas();
  EXPECT_OK(As<IDataLayer2>(layer)->Disconnect());
  // Compares all calls and not just the shapes: an unbound layer does not even set a symbol.
  EXPECT_THAT(Draw(layer)->calls, IsEmpty());
  EXPECT_OK(layer->putref_Topology(topology_));
  const auto display = Draw(layer);
  // Categories 1, 2 and 4 remain: line errors and point errors in the default colour, then line
  // exceptions in green.
  ASSERT_THAT(display->DrawnColors(), ElementsAre(kErrorColor, kErrorColor, kGreen));
  EXPECT_EQ(display->Drawn().back().Bounds().ymin, 30);
}

TEST_F(TopologyLayer, DrawsOnlyTheKindsThatTheTopologyReports) {
  class ReportedKinds final : public Object<ReportedKinds, ITopologyErrors> {
   public:
    // Passes on the real error classes, so that shapes of all three kinds stay available and only
    // the report decides what is drawn.
    HRESULT get_ErrorClass(quorGeometryType type, IFeatureClass** out) override {
      return real->get_ErrorClass(type, out);
    }
    // The order here is points, lines, areas, the reverse of the layer's error categories.
    HRESULT GetErrorKinds(VARIANT_BOOL* points, VARIANT_BOOL* lines, VARIANT_BOOL* areas) override {
      std::tie(*points, *lines, *areas) = kinds;
      return S_OK;
    }
    ComPtr<ITopologyErrors> real;
    std::tuple<VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL> kinds;
  };
  AddErrors();
  const auto errors = Make<ReportedKinds>();
  errors->real = As<ITopologyErrors>(topology_);
  // The topology hands out this object when it is asked for ITopologyErrors.
  const Disguise reporting{topology_, IID_ITopologyErrors, errors->Inner()};
  const auto layer = LayerOf(topology_);

  // VARIANT_TRUE is -1. The 1 given for areas is not equal to it, and the layer has to treat that
  // kind as absent.
  errors->kinds = {VARIANT_TRUE, VARIANT_FALSE, 1};
  EXPECT_THAT(Draw(layer)->Drawn(), ElementsAre(testing::Field(&DisplayCall::kind, Kind::Point)));
  // The same layer must follow the new report, so it has to ask at each drawing and not keep the
  // first answer.
  errors->kinds = {VARIANT_FALSE, VARIANT_FALSE, VARIANT_TRUE};
  EXPECT_THAT(Draw(layer)->Drawn(), ElementsAre(testing::Field(&DisplayCall::kind, Kind::Polygon)));
}

TEST_F(TopologyLayer, PutsErrorsAndDirtyAreasTogetherInTheMapsReference) {
  AddErrors();
  ShowDirtyAreas();
  const auto mercator = MakeSpatialReference(kSphericalMercatorCode);
  const auto expected = MakeBox(10, 10, 20, 15, degrees_);
  // Projects in place, so the bounds have to be read afterwards.
  expected->Project(mercator);
  const WKSEnvelope place = Get(expected, &IGeometry::QueryBounds);

  const auto layer = LayerOf(topology_);
  EXPECT_OK(As<ILayer>(layer)->putref_SpatialReference(mercator));
  // The second pass binds again, to show that the map's reference survives it.
  for (const bool rebound : {false, true}) {
    SCOPED_TRACE(rebound);
    if (rebound) layer->putref_Topology(topology_);
    const auto drawn = Draw(layer, {.extent = {1e6, 1e6, 7e6, 7e6}, .reference = mercator})->Drawn();
    ASSERT_EQ(drawn.size(), 4U);
    // The first shape is the area error and the last the dirty area. Both cover the same box, so
    // they must land on the same corner although they come from different interfaces.
    for (const DisplayCall& area : {drawn.front(), drawn.back()}) {
      EXPECT_DOUBLE_EQ(area.Bounds().xmin, place.xmin);
      EXPECT_DOUBLE_EQ(area.Bounds().ymax, place.ymax);
    }
  }

  // As a dataset the layer still reports the topology's own reference, even while it draws in the
  // map's.
  EXPECT_TRUE(SameObject(Get(As<IGeoDataset>(layer), &IGeoDataset::get_SpatialReference),
                         Get(As<IGeoDataset>(topology_), &IGeoDataset::get_SpatialReference)));
  // The area of interest is in the map's reference: 60 degrees of longitude at about 111319.49
  // metres each give 6679169.
  EXPECT_NEAR(Get(Get(As<ILayer>(layer), &ILayer::get_AreaOfInterest), &IEnvelope::get_Width), 6679169, 1);
  layer->putref_Topology(nullptr);
  // With no topology the map's reference is the fallback, while an extent has no fallback and
  // fails.
  EXPECT_TRUE(SameObject(Get(As<IGeoDataset>(layer), &IGeoDataset::get_SpatialReference), mercator));
  EXPECT_HR(As<IGeoDataset>(layer)->get_Extent(ComPtr<IEnvelope>{}.Put()), E_FAIL);
}

TEST_F(TopologyLayer, RemovesItsFilterWhenCancelled) {
  AddDirtyArea(MakeBox(1, 1, 2, 2, degrees_));
  AddDirtyArea(MakeBox(3, 3, 4, 4, degrees_));
  ShowDirtyAreas();
  const auto layer = LayerOf(topology_);
  EXPECT_OK(As<ILayerEffects>(layer)->put_Transparency(40));
  // The tracker cancels after the first shape, so the second dirty area is not drawn.
  const auto display = Draw(layer, {}, Make<CancelAfter>(1));
  ASSERT_THAT(display->Kinds(), ElementsAre(Kind::SetFilter, Kind::SetSymbol, Kind::Polygon, Kind::SetFilter));
  // A transparency of 40 percent leaves 60 percent of 255, which is 153.
  EXPECT_EQ(display->calls[2].alpha, 153);
  // The filter has to be removed on the cancelled path too, or it would apply to whatever is drawn
  // on this display next.
  EXPECT_EQ(display->calls[3].alpha, DisplayCall::kNoFilter);
}

TEST_F(TopologyLayer, ShowsDirtyAreasWhereTheProbeIsInstalled) {
  struct Probe final : Object<Probe, IDirtyAreaProbe> {};
  // Registration alone is enough, as the probe has no methods of its own. It must precede LayerOf,
  // which settles whether category 6 gets a renderer.
  const RegisteredClass probe{CLSID_DirtyAreaProbe, [] { return As<IUnknown>(Make<Probe>()); }};
  EXPECT_THAT(ShownCategories(LayerOf(topology_)), ElementsAre(0, 1, 2, 6));
}

TEST_F(TopologyLayer, DoesWithoutAnyInterfaceOfTheTopology) {
  AddErrors();
  ShowDirtyAreas();
  // The number is how many of the four shapes are left: one dirty area without the errors, three
  // errors without the dirty areas, and all four when another interface is missing.
  const std::pair<IID, size_t> cases[] = {{IID_ITopologyErrors, 1},
                                          {IID_ITopologyDirtyAreas, 3},
                                          {IID_ITopologyRules, 4},
                                          {IID_IGeoDataset, 4},
                                          {IID_IDataset, 4}};
  for (const auto& [missing, shapes] : cases) {
    SCOPED_TRACE(ToUtf8(GuidToText(missing)));
    // In place before the layer is made, so binding has to cope with the gap as well as drawing,
    // describing and saving.
    const Disguise lacking{topology_, missing};
    const auto layer = LayerOf(topology_);
    EXPECT_EQ(Draw(layer)->Drawn().size(), shapes);
    EXPECT_OK(As<IPublishLayer>(layer)->GetDataDetails(nullptr, BString{}.Put()));
    EXPECT_OK(Load(LayerOf(nullptr), Save(layer)));
  }
}

TEST_F(TopologyLayer, TellsWhenItsPictureIsOutOfDate) {
  const auto layer = As<ILayer>(LayerOf(topology_));
  EXPECT_HR(layer->Draw(quorDrawPhase::Geography, nullptr, nullptr), E_UNEXPECTED);
  Draw(layer);
  // None of these four setters may count as a change of the picture.
  layer->put_ShowTips(VARIANT_TRUE);
  layer->put_Cached(VARIANT_TRUE);
  layer->putref_SpatialReference(degrees_);
  As<ILayerEffects>(layer)->put_EffectA(3);
  EXPECT_FALSE(TakeChanged(layer));

  // Each change is tested alone, after the report of the one before has been taken. Renderer 3 is
  // empty in a new layer and no filter is set, so even assigning null where null already was has
  // to count.
  const std::function<HRESULT()> changes[] = {
      [&] { return layer->put_MinimumScale(5); },
      [&] { return layer->put_MaximumScale(5); },
      [&] { return As<ILayerEffects>(layer)->put_EffectB(1); },
      [&] { return As<IDisplayFilterManager>(layer)->putref_DisplayFilter(nullptr); },
      [&] { return As<ITopologyLayer>(layer)->putref_Renderer(3, nullptr); },
      [&] { return As<IDataLayer>(layer)->Connect(NameOf(topology_)); },
  };
  for (const auto& change : changes) {
    EXPECT_OK(change());
    EXPECT_TRUE(TakeChanged(layer));
  }
  layer->put_Visible(VARIANT_FALSE);
  // Drawing a hidden layer does not make its picture current, so the change is still reported
  // afterwards.
  Draw(layer);
  EXPECT_TRUE(TakeChanged(layer));
}

TEST_F(TopologyLayer, KeepsOnlyItsTransparencyOverARebind) {
  const auto layer = LayerOf(nullptr);
  const auto effects = As<ILayerEffects>(layer);
  const auto filters = As<IDisplayFilterManager>(layer);
  SHORT value = 1;
  // With no topology, setters fail and so do most getters here, but EffectA and the transparency
  // still read as 0.
  EXPECT_HR(effects->put_Transparency(40), E_FAIL);
  EXPECT_HR(effects->put_EffectA(1), E_FAIL);
  EXPECT_HR(effects->get_EffectB(&value), E_FAIL);
  EXPECT_HR(filters->get_UsesFilter(&value), E_FAIL);
  EXPECT_HR(filters->get_DisplayFilter(ComPtr<IUnknown>{}.Put()), E_FAIL);
  EXPECT_OK(effects->get_EffectA(&value));
  EXPECT_EQ(value, 0);
  EXPECT_EQ(Get(effects, &ILayerEffects::get_Transparency), 0);

  AddErrors();
  layer->putref_Topology(topology_);
  EXPECT_OK(effects->put_EffectA(7));
  EXPECT_EQ(Get(effects, &ILayerEffects::get_EffectA), 7);
  // MakeTransparency takes the alpha itself, so 10 comes out as 10, unlike the percentage of
  // put_Transparency.
  EXPECT_OK(filters->putref_DisplayFilter(host::MakeTransparency(10)));
  EXPECT_THAT(Draw(layer)->Drawn(), testing::Each(testing::Field(&DisplayCall::alpha, 10)));
  // Binding even to the same topology drops the effect and the filter.
  layer->putref_Topology(topology_);
  EXPECT_EQ(Get(effects, &ILayerEffects::get_EffectA), 0);
  EXPECT_FALSE(Get(filters, &IDisplayFilterManager::get_DisplayFilter));

  EXPECT_OK(effects->put_Transparency(40));
  layer->putref_Topology(topology_);
  // The filter is built anew from the percentage that was kept: 40 gives 153 for the three errors.
  const auto drawn = Draw(layer)->Drawn();
  EXPECT_EQ(drawn.size(), 3U);
  EXPECT_THAT(drawn, testing::Each(testing::Field(&DisplayCall::alpha, 153)));
}

TEST_F(TopologyLayer, HasAFixedWeightAndMakesEachImageAnew) {
  const auto layer = As<ILayer>(LayerOf(nullptr));
  // The call succeeds, yet the weight stays at 90.
  EXPECT_OK(As<ILayerPosition>(layer)->put_LayerWeight(10));
  EXPECT_EQ(Get(As<ILayerPosition>(layer), &ILayerPosition::get_LayerWeight), 90);
  EXPECT_EQ(Get(layer, &ILayer::get_SupportedDrawPhases), 5);
  const OLE_HANDLE first = Get(As<ILayerInfo>(layer), &ILayerInfo::get_SmallImage);
  const OLE_HANDLE second = Get(As<ILayerInfo>(layer), &ILayerInfo::get_SmallImage);
  EXPECT_NE(first, second);
  // The caller owns each image. Deleting both successfully shows that they are separate, living
  // bitmaps.
  for (const OLE_HANDLE image : {first, second}) EXPECT_TRUE(DeleteObject(FromOleHandle<HBITMAP>(image)));
}

TEST_F(TopologyLayer, HasALegendGroupForEachRenderer) {
  ShowDirtyAreas();
  const auto layer = LayerOf(topology_);
  layer->putref_Renderer(4, RendererOf(host::MakeLine(kGreen)));
  // The legend comes from the renderers, so it outlasts the topology.
  layer->putref_Topology(nullptr);
  EXPECT_THAT(HeadingsOf(layer),
              ElementsAre(L"Area Errors", L"Line Errors", L"Point Errors", L"Line Exceptions", L"Dirty Areas"));
  EXPECT_THAT(HeadingsOf(Get(layer, &ITopologyLayer::get_Renderer, 4)), ElementsAre(L"Line Exceptions"));

  ComPtr<ILegendGroup> group;
  // Groups are numbered without gaps, so category 4 is group 3 here and 5 is the first index past
  // the end.
  for (const LONG bad : {-1, 5}) EXPECT_HR(As<ILegendInfo>(layer)->get_LegendGroup(bad, group.Put()), DISP_E_BADINDEX);
  const auto without_groups = Create<IFeatureRenderer>(CLSID_UniqueValueRenderer);
  ASSERT_THAT(HeadingsOf(without_groups), IsEmpty());
  layer->putref_Renderer(0, without_groups);
  // Index 0 is in range because the renderer counts, but it has no group to give, hence E_FAIL and
  // not DISP_E_BADINDEX.
  EXPECT_HR(As<ILegendInfo>(layer)->get_LegendGroup(0, group.Put()), E_FAIL);
}

TEST_F(TopologyLayer, CountsErrorsAndExceptionsWithoutPainting) {
  AddErrors();
  AddErrors();
  ShowDirtyAreas();
  const auto layer = LayerOf(topology_);
  layer->putref_Renderer(5, RendererOf(host::MakeMarker(kGreen)));
  const auto counter = As<IDynamicLegendLayer>(layer);
  const auto display = Make<RecordingDisplay>(host::View{});
  // An extent that starts at x = 25 leaves out the area errors but takes in the line and point
  // errors.
  EXPECT_OK(counter->UpdateCounts(kLegendCountAll, display, MakeBox(25, 0, 100, 100, degrees_), nullptr));
  EXPECT_FALSE(Get(counter, &IDynamicLegendLayer::get_UpdatePending));
  EXPECT_THAT(display->Drawn(), IsEmpty());

  std::vector<LONG> counts;
  // The five groups belong to categories 0, 1, 2, 5 and 6.
  for (LONG i = 0; i < 5; ++i) {
    const auto first = Get(Get(As<ILegendInfo>(layer), &ILegendInfo::get_LegendGroup, i), &ILegendGroup::get_Class, 0);
    counts.push_back(Get(As<IDynamicLegendClass>(first), &IDynamicLegendClass::get_Count));
  }
  EXPECT_THAT(counts, ElementsAre(0, 2, 2, 2, 0));
  // Each AddErrors accounts for five shapes: three errors, one point exception and one dirty area.
  EXPECT_EQ(Draw(layer)->Drawn().size(), 10U);

  EXPECT_HR(
      As<IDynamicLegendLayer>(LayerOf(nullptr))->UpdateCounts(kLegendCountAll, display, MakeBox(0, 0, 1, 1), nullptr),
      E_NOTIMPL);
}

TEST_F(TopologyLayer, ListsEachRuleTypeOnce) {
  const auto selection = As<ITopologyErrorSelection>(LayerOf(topology_));
  std::vector<RuleType> types;
  for (LONG i = 0; i < Get(selection, &ITopologyErrorSelection::get_RuleTypeCount); ++i) {
    types.push_back(Get(selection, &ITopologyErrorSelection::get_RuleType, i));
  }
  EXPECT_THAT(types, ElementsAre(RuleType::MinimumSize, RuleType::NoOverlap, RuleType::LiesWithin));
  // The index is checked before the pointer: 3 with null reports the index, 2 with null the
  // pointer.
  EXPECT_HR(selection->get_RuleType(3, nullptr), DISP_E_BADINDEX);
  EXPECT_HR(selection->get_RuleType(2, nullptr), E_POINTER);
  EXPECT_HR(selection->put_RuleTypeSelected(-1, VARIANT_TRUE), DISP_E_BADINDEX);
}

TEST_F(TopologyLayer, KeepsTheDefinitionOfTheBoundTopologyOnly) {
  const auto info_of = [](IUnknown* layer) {
    return Get(As<ITopologyLayerImpl>(layer), &ITopologyLayerImpl::get_TopologyInfo);
  };
  const auto layer = LayerOf(topology_);
  EXPECT_EQ(Get(info_of(layer), &ITopologyInfo::get_Name), L"survey");
  // The definition is read once and then handed out again.
  EXPECT_TRUE(SameObject(info_of(layer), info_of(layer)));

  const auto other = NewInfo(L"other");
  ASSERT_OK(other->Commit());
  // Loading replaces the topology under a living layer, so the definition kept for "survey" has to
  // go.
  ASSERT_OK(Load(layer, Save(LayerOf(Get(other, &ITopologyInfo::get_Topology)))));
  EXPECT_EQ(Get(info_of(layer), &ITopologyInfo::get_Name), L"other");

  const Disguise damaged{topology_, IID_ITopologyClassList,
                         Make<ClassList>(std::vector<ComPtr<IFeatureClass>>{parcels_, nullptr})->Inner()};
  // Binding again drops the definition of "other"; the next request then meets the null class in
  // the list.
  layer->putref_Topology(topology_);
  ComPtr<ITopologyInfo> info;
  // Asked twice, because a failure must not be kept as an empty success.
  for (int i = 0; i < 2; ++i) EXPECT_HR(As<ITopologyLayerImpl>(layer)->get_TopologyInfo(info.Put()), kDataErrorStorage);
  layer->putref_Topology(nullptr);
  // No topology is not an error: the call succeeds and gives null.
  EXPECT_OK(As<ITopologyLayerImpl>(layer)->get_TopologyInfo(info.Put()));
  EXPECT_FALSE(info);
}

}  // namespace
}  // namespace quor::test
