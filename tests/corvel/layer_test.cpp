#include <deque>

#include "orlan/internal_layer_base.h"
#include "plotra/host/color.h"
#include "plotra/host/symbol.h"
#include "plotra/host/system.h"
#include "plotra/layer_drawing.h"
#include "plotra/layer_links.h"
#include "plotra/layer_query.h"
#include "plotra/layer_time.h"
#include "tests/support/aggregator.h"
#include "tests/support/disguise.h"
#include "tests/support/layers.h"
#include "tests/support/registered_class.h"

namespace quor::test {
namespace {

using CorvelLayer = CityLayerTest;

TEST(CorvelObject, AnswersItsInterfacesUnderOneIdentityAlsoWhenAggregated) {
  const IID interfaces[] = {IID_ILayer,
                            IID_ILayer2,
                            IID_ICorvel,
                            IID_IGeoCorvel,
                            IID_IGeoDataset,
                            IID_IDisplayTable,
                            IID_IDisplayTableDataLayer,
                            IID_IAttributeTable,
                            IID_IPropertySupport,
                            IID_ILegendInfo,
                            IID_IDynamicLegendLayer,
                            IID_IPersistStream,
                            IID_IPersist,
                            IID_IDocumentVersionSupport,
                            IID_IFeatureSelection,
                            IID_IFeatureSelection2,
                            IID_ICorvelDefinition,
                            IID_ICorvelDefinition2,
                            IID_ITableDefinition,
                            IID_IPrevDefExpressionImpl,
                            IID_IDisplayRelationshipClass,
                            IID_ITableSelection,
                            IID_ITableSelection2,
                            IID_ILayerFields,
                            IID_ITableFields,
                            IID_IIdentify,
                            IID_IIdentify2,
                            IID_IFind,
                            IID_IDataLayer,
                            IID_IDataLayer2,
                            IID_ILayerDrawingProperties,
                            IID_ILayerInfo,
                            IID_IDisplayFilterManager,
                            IID_IDisplayAdmin,
                            IID_ILayerEffects,
                            IID_IHyperlinkContainer,
                            IID_IHotlinkContainer,
                            IID_IHotlinkMacro,
                            IID_IClass,
                            IID_ITable,
                            IID_IDataset,
                            IID_IRelationshipClassCollection,
                            IID_IRelationshipClassCollectionEdit,
                            IID_ILayerExtensions,
                            IID_IObjectClassSchemaEvents,
                            IID_ILayerPosition,
                            IID_IMapLevel,
                            IID_ICorvel2,
                            IID_ILayerRepair,
                            IID_ICorvelDefinitionAdmin,
                            IID_IPublishLayer,
                            IID_ISecureLayer,
                            IID_ITemporaryLayer,
                            IID_ILayerGeneralProperties,
                            IID_ISymbolLevels,
                            IID_ISymbolLevelsAdmin,
                            IID_IAdvancedLayerDrawingAdmin,
                            IID_ILayerSymbologyExtents,
                            IID_ILayerRefreshAdmin,
                            IID_ITableCapabilities,
                            IID_IFeatureSelectionBuffer,
                            IID_IHTMLPopupInfo,
                            IID_IHTMLPopupInfo2,
                            IID_IHTMLPopupIdentify,
                            IID_IHTMLPopupIdentify2,
                            IID_IOrderedLayerFields,
                            IID_IDisplayString,
                            IID_IDisplayFieldNameAdmin,
                            IID_ILayerFieldsAdmin,
                            IID_IPageDefinition,
                            IID_IPageDefinitionAdmin,
                            IID_IHotlinkExpression,
                            IID_ITimeData,
                            IID_ITimeData2,
                            IID_ITimeTableDefinition,
                            IID_ITimeDataDisplay,
                            IID_IIdentifyDisplay,
                            IID_ITimeDimensionDefinition,
                            IID_IDisplayTableImpl,
                            IID_ITimeDisplayTable,
                            IID_ITimeDisplayTable2,
                            IID_ILayerImpl,
                            IID_IDataSourceHelperJoins,
                            IID_IDataSourceHelperRelates,
                            IID_IWorkspaceEvents,
                            IID_IConnectionPointContainer};
  const auto outer = Make<Aggregator<IPersist>>(CLSID_Corvel);
  for (const IID& iid : interfaces) {
    ComPtr<IUnknown> answered;
    EXPECT_OK(outer->Aggregated()->QueryInterface(iid, answered.PutVoid())) << ToUtf8(GuidToText(iid));
    EXPECT_TRUE(SameObject(answered, outer));
  }
  EXPECT_EQ(As<ILayer>(outer).Get(), As<IGeoCorvel>(outer).Get());
  EXPECT_EQ(As<IClass>(outer).Get(), As<ITable>(outer).Get());
}

/// A class ID that notes each value that it is given.
class NotedUID final : public Object<NotedUID, IUID, IUIDValue> {
 public:
  explicit NotedUID(StringArray& notes) : notes_(notes) {}

  HRESULT get_Value(VARIANT* value) override { return Answer(value, Variant{value_}); }
  HRESULT put_Value(VARIANT value) override {
    if (value.vt != VT_BSTR) return E_INVALIDARG;
    value_ = value.bstrVal;
    notes_.push_back(L"value " + value_);
    return S_OK;
  }
  HRESULT Compare(IUID*, VARIANT_BOOL* equal) override { return Answer(equal, false); }
  HRESULT SetGuid(const GUID* guid, LONG) override {
    value_ = GuidToText(*guid);
    notes_.push_back(L"guid " + value_);
    return S_OK;
  }
  HRESULT GetGuid(GUID*, LONG*) override { return E_FAIL; }

 private:
  StringArray& notes_;
  String value_;
};

TEST(CorvelObject, MakesTheObjectsThatItNeedsInItsOwnOrder) {
  StringArray made;
  std::deque<RegisteredClass> noted;
  const auto note = [&](REFCLSID class_id, const wchar_t* name) {
    noted.emplace_back(class_id, [&made, name, object = Create<IUnknown>(class_id)] {
      made.push_back(name);
      return object;
    });
  };
  note(CLSID_Polygon, L"polygon");
  note(CLSID_FillStyleSymbol, L"fill");
  note(CLSID_FieldInfoSet, L"field infos");
  note(CLSID_FeatureIDSet, L"ID set");
  note(CLSID_ExportOptions, L"export options");
  note(CLSID_Array, L"array");
  note(CLSID_Stopwatch, L"stopwatch");
  note(CLSID_WorkspaceEventsConnector, L"connector");
  note(CLSID_RgbColor, L"colour");
  note(CLSID_LineStyleSymbol, L"line");
  noted.emplace_back(CLSID_UID, [&] {
    made.push_back(L"UID");
    return As<IUnknown>(Make<NotedUID>(made));
  });

  ASSERT_TRUE(Create<ILayer>(CLSID_Corvel));
  EXPECT_THAT(made, ElementsAre(L"polygon", L"fill", L"field infos", L"ID set", L"UID", L"export options", L"array",
                                L"stopwatch", L"connector", L"colour", L"line",
                                L"value {01004145-0D1C-11D2-A26F-080009B6F22B}"));
}

TEST_F(CorvelLayer, TellsOfItsVisibilityBeforeItChanges) {
  LayerEvents events{layer_};
  events.action = [&] { EXPECT_TRUE(Get(layer_, &ILayer::get_Visible)); };
  TakeChanged(layer_);
  layer_->put_Visible(VARIANT_TRUE);
  EXPECT_THAT(events.Take(), IsEmpty());
  EXPECT_FALSE(TakeChanged(layer_));
  layer_->put_Visible(VARIANT_FALSE);
  EXPECT_THAT(events.Take(), ElementsAre(L"visibility"));
  EXPECT_TRUE(TakeChanged(layer_));
}

TEST_F(CorvelLayer, AsksForARedrawOnlyWhenAVisibleLayerChanges) {
  const std::function<void(VARIANT_BOOL)> changes[] = {
      [&](VARIANT_BOOL on) { layer_->put_MinimumScale(on ? 5000 : 0); },
      [&](VARIANT_BOOL on) { layer_->put_MaximumScale(on ? 100 : 0); },
      [&](VARIANT_BOOL on) { layer_->put_ScaleSymbols(on ? VARIANT_FALSE : VARIANT_TRUE); },
      [&](VARIANT_BOOL on) { layer_->put_DisplayFlag36(on); },
      [&](VARIANT_BOOL on) { Define(on ? L"POP > 1" : L""); },
  };
  for (const auto& change : changes) {
    layer_->put_Visible(VARIANT_TRUE);
    TakeChanged(layer_);
    change(VARIANT_TRUE);
    EXPECT_TRUE(TakeChanged(layer_));
    change(VARIANT_TRUE);
    EXPECT_FALSE(TakeChanged(layer_));
    layer_->put_Visible(VARIANT_FALSE);
    TakeChanged(layer_);
    change(VARIANT_FALSE);
    EXPECT_FALSE(TakeChanged(layer_));
  }
  EXPECT_EQ(Get(Layer<ILayerGeneralProperties>(), &ILayerGeneralProperties::get_LastMinimumScale), 5000);
}

TEST_F(CorvelLayer, RemembersItsExtentAndKeepsACopyOfItsAreaOfInterest) {
  const auto area = [&] { return Get(Get(layer_, &ILayer::get_AreaOfInterest), &IGeometry::QueryBounds); };
  const auto envelope = MakeEnvelope({0, 0, 5, 5});
  ASSERT_OK(Layer<ILayer2>()->put_AreaOfInterest(envelope));
  envelope->Expand(1, 1, VARIANT_FALSE);
  EXPECT_EQ(area(), (WKSEnvelope{0, 0, 5, 5}));
  ASSERT_OK(Layer<ILayer2>()->put_AreaOfInterest(nullptr));
  EXPECT_EQ(area(), (WKSEnvelope{10, 10, 60, 40}));
  ASSERT_OK(layer_->putref_FeatureClass(nullptr));
  EXPECT_EQ(area(), (WKSEnvelope{10, 10, 60, 40}));
}

TEST_F(CorvelLayer, AnswersItsExtentInTheCoordinatesOfTheMap) {
  const auto degrees = MakeSpatialReference(kWgs1984Code);
  const auto layer = LayerOver(MakeFeatureClass(database_, {L"ports", {{L"NAME"}}, quorGeometryType::Point, degrees},
                                                {{MakePoint(180, 0, degrees), L"East"}}));
  const auto admin = As<ICorvelDefinitionAdmin>(layer);
  As<ICorvelDefinition>(layer)->put_DefinitionExpression(BString{L"NAME = 'East'"});
  EXPECT_EQ(Get(Get(admin, &ICorvelDefinitionAdmin::GetDefinitionExtent), &IGeometry::QueryBounds).xmax, 180);

  layer->putref_SpatialReference(MakeSpatialReference(kSphericalMercatorCode));
  EXPECT_NEAR(Get(Get(As<IGeoDataset>(layer), &IGeoDataset::get_Extent), &IGeometry::QueryBounds).xmax, 20037508, 1);
  EXPECT_NEAR(Get(Get(admin, &ICorvelDefinitionAdmin::GetDefinitionExtent), &IGeometry::QueryBounds).xmax, 20037508, 1);
}

/// A dataset that has no extent.
class Unbounded final : public Object<Unbounded, IGeoDataset> {
 public:
  HRESULT get_SpatialReference(ISpatialReference** reference) override { return Answer(reference, nullptr); }
  HRESULT get_Extent(IEnvelope**) override { return E_NOTIMPL; }
};

TEST_F(CorvelLayer, AClassWithoutAnExtentFailsAsTheFillFromItsReferenceDoes) {
  const Disguise unbounded{cities_, IID_IGeoDataset, Make<Unbounded>()->Inner()};
  ComPtr<IEnvelope> extent;
  EXPECT_HR(Layer<IGeoDataset>()->get_Extent(extent.Put()), E_POINTER);
  EXPECT_FALSE(extent);
}

TEST_F(CorvelLayer, KeepsItsTransparencyAsAFilter) {
  const auto sample = Create<IUnknown>(CLSID_TransparencyDisplayFilter);
  const auto filter = [&] {
    return As<ITransparencyDisplayFilter>(Get(Layer<IPropertySupport>(), &IPropertySupport::get_Current, sample));
  };
  for (const auto& [percent, alpha] : {std::pair<SHORT, SHORT>{50, 128}, {1, 253}, {40, 153}, {100, 0}}) {
    ASSERT_OK(Layer<ILayerEffects>()->put_Transparency(percent));
    ASSERT_TRUE(filter());
    EXPECT_EQ(Get(filter(), &ITransparencyDisplayFilter::get_Transparency), alpha) << percent;
  }
  const auto old_filter = filter();
  EXPECT_TRUE(SameObject(Get(Layer<IPropertySupport>(), &IPropertySupport::Apply, sample), old_filter));
  EXPECT_TRUE(SameObject(filter(), sample));
  ASSERT_OK(Layer<ILayerEffects>()->put_Transparency(0));
  EXPECT_FALSE(filter());
}

TEST_F(CorvelLayer, TakesItsImagesAndWeightFromItsFirstShapeType) {
  const auto image = [](IUnknown* layer) { return Get(As<ILayerInfo>(layer), &ILayerInfo::get_SmallImage); };
  const auto weight = [](IUnknown* layer) { return Get(As<ILayerPosition>(layer), &ILayerPosition::get_LayerWeight); };
  const auto roads = Create<ICorvel>(CLSID_Corvel);
  EXPECT_EQ(image(roads), 0U);
  EXPECT_EQ(weight(roads), -1);
  ASSERT_OK(roads->putref_FeatureClass(MakeFeatureClass(database_, {L"roads", {}, quorGeometryType::Polyline})));
  EXPECT_EQ(weight(roads), 99);
  EXPECT_EQ(weight(layer_), 98);
  EXPECT_NE(image(roads), 0U);
  EXPECT_EQ(image(layer_), image(LayerOver(cities_)));
  ASSERT_OK(roads->putref_FeatureClass(cities_));
  EXPECT_NE(image(roads), image(layer_));
  EXPECT_EQ(weight(roads), 99);
}

TEST_F(CorvelLayer, ListsItsExtensions) {
  const auto extensions = Layer<ILayerExtensions>();
  ASSERT_OK(extensions->AddExtension(cities_));
  ASSERT_OK(extensions->AddExtension(census_));
  ASSERT_OK(extensions->RemoveExtension(0));
  EXPECT_TRUE(SameObject(Get(extensions, &ILayerExtensions::get_Extension, 0), census_));
  for (const LONG index : {-1, 1}) {
    ComPtr<IUnknown> extension;
    EXPECT_HR(extensions->get_Extension(index, extension.Put()), DISP_E_BADINDEX);
    EXPECT_HR(extensions->RemoveExtension(index), DISP_E_BADINDEX);
  }
}

class LayerState final : public CInternalLayerBase {
  HRESULT GetDisplaySelectionSet(ISelectionSet** set) override { return Answer(set, display_selection_set); }
};

TEST_F(CorvelLayer, ExportsTheAssignmentOfItsBookkeeping) {
  const auto join = RelateToCensus(cities_);
  LayerState source;
  source.join_relationship = join;
  ASSERT_OK(source.SavePrevDefExpression(join, BString{L"POP > 1"}));
  ASSERT_OK(source.SavePrevDefExpression(join, BString{L"POP > 2"}));

  using Assignment = CInternalLayerBase&(CInternalLayerBase*, const CInternalLayerBase&);
  auto* assign = Library().Export<Assignment>("_ZN4quor18CInternalLayerBaseaSERKS0_");
  ASSERT_TRUE(assign);
  LayerState copy;
  assign(&copy, source);
  EXPECT_EQ(copy.join_relationship, join);
  EXPECT_EQ(Get(&copy, &CInternalLayerBase::RemovePrevDefExpression, join), L"POP > 2");
  EXPECT_HR(copy.GetPrevDefExpression(join, BString{}.Put()), S_FALSE);
  EXPECT_EQ(Get(&source, &CInternalLayerBase::GetPrevDefExpression, join), L"POP > 2");
}

}  // namespace
}  // namespace quor::test
