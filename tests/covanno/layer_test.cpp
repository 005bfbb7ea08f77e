// The layer as an aggregate: its interfaces, its tables, its data source and its factory.

#include <filesystem>

#include "orlan/uid.h"
#include "plotra/group_layer.h"
#include "plotra/host/system.h"
#include "plotra/layer_query.h"
#include "plotra/layer_time.h"
#include "tests/covanno/fixture.h"
#include "tests/support/byte_search.h"
#include "tests/support/disguise.h"
#include "tests/support/logged_names.h"
#include "tests/support/registered_class.h"

namespace quor::test {
namespace {

ComPtr<ICorvel> NewLayer() { return Create<ICorvel>(CLSID_CoverageAnnotationLayer); }

String SearchClause(IUnknown* layer, const String& clause) {
  const auto filter = Where(clause);
  EXPECT_OK(As<IInteractiveSearch>(layer)->PrepareSearchFilter(filter));
  return Get(filter, &IQueryFilter::get_WhereClause);
}

String DetailsOf(IUnknown* layer) {
  return Get(As<IPublishLayer>(layer), &IPublishLayer::GetDataDetails, BString{L">"});
}

/// Opens the host's databases under another class ID.
struct Impostor final : Object<Impostor, IWorkspaceFactory> {
  explicit Impostor(REFCLSID id) : class_id(id) {}
  HRESULT OpenFromFile(BSTR path, OLE_HANDLE window, IWorkspace** workspace) override {
    return real->OpenFromFile(path, window, workspace);
  }
  HRESULT get_WorkspaceType(quorWorkspaceType* type) override { return real->get_WorkspaceType(type); }
  HRESULT GetClassIDObject(IUID** id) override { return Answer(id, MakeUID(class_id)); }

  CLSID class_id;
  ComPtr<IWorkspaceFactory> real = Create<IWorkspaceFactory>(CLSID_DatabaseWorkspaceFactory);
};

/// While the result lives, every database seems to come from that factory.
RegisteredClass PretendFactory(REFCLSID class_id) {
  return {CLSID_DatabaseWorkspaceFactory, [factory = Make<Impostor>(class_id)] { return As<IUnknown>(factory); }};
}

TEST(AnnotationLayer, IsOneObjectWithItsInnerLayerButHasNoRendererOrTime) {
  const auto layer = NewLayer();
  for (const IID& iid : {IID_IGeoCorvel, IID_ILegendInfo, IID_IPageDefinition, IID_ITimeData, IID_ITimeData2,
                         IID_ITimeDisplayTable2, IID_IExportSupport}) {
    void* out = layer.Get();
    EXPECT_HR(layer->QueryInterface(iid, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
  }
  const auto selection = As<IFeatureSelection>(layer);
  EXPECT_TRUE(SameObject(selection, layer));
  EXPECT_TRUE(Is<ICoverageAnnotationLayer>(selection));
  EXPECT_EQ(Get(As<IClassID>(selection), &IClassID::GetClassID), CLSID_CoverageAnnotationLayer);
  EXPECT_EQ(Get(As<ILayerPosition>(layer), &ILayerPosition::get_LayerWeight), 97);

  LayerEvents events{layer};
  layer->put_Visible(VARIANT_FALSE);
  layer->put_ScaleSymbols(VARIANT_FALSE);
  EXPECT_THAT(events.Take(), ElementsAre(L"visibility"));
  EXPECT_FALSE(Get(As<ICorvel2>(layer), &ICorvel2::get_ScaleSymbols));
}

TEST(AnnotationLayer, IsDrawnByAGroupAndSavedWithIt) {
  const auto towns = MakeAnnotationClass({RecordAt(1, 1)});
  const auto group = Create<IGroupLayer2>(CLSID_GroupLayer);
  ASSERT_OK(group->Add(AnnotationLayerOver(towns)));
  EXPECT_THAT(DrawnTexts(As<ILayer>(Reload(group))), ElementsAre(L"text"));
}

TEST(AnnotationLayer, ListsSymbolsAndLevelsInTheOrderMet) {
  const auto layer =
      AnnotationLayerOver(MakeAnnotationClass({RecordAt(2, 7), RecordAt(-1, 3), RecordAt(1, 7), RecordAt(2, -1)}));
  EXPECT_THAT(SymbolIds(layer), ElementsAre(7, 3));
  EXPECT_THAT(Levels(layer), ElementsAre(2, 1));
  EXPECT_EQ(SymbolOf(layer, 7), SymbolOf(layer, 3));
  EXPECT_EQ(Style{SymbolOf(layer, 7)}.size, 14);

  const auto tables = Tables(layer);
  EXPECT_OK(tables->putref_Symbol(7, TextSymbol(kRed)));
  EXPECT_OK(tables->putref_Symbol(7, SymbolOf(layer, 7).Get()));
  EXPECT_EQ(host::ColorOf(SymbolOf(layer, 99)), kRed) << "an unknown ID reads as the first";
  EXPECT_OK(tables->put_SymbolColor(3, host::MakeColor(kBlue)));
  EXPECT_EQ(Get(Get(tables, &ICoverageAnnotationLayer2::get_SymbolColor, 3), &IColor::get_RGB), kBlue);
  ComPtr<IFontDisp> font;
  EXPECT_OK(tables->get_SymbolFont(3, font.Put()));
  EXPECT_OK(tables->put_SymbolFont(3, nullptr));
  EXPECT_HR(tables->get_SymbolFont(3, font.Put()), E_FAIL);
  LONG id = 0;
  EXPECT_HR(tables->get_SymbolId(2, &id), E_INVALIDARG);

  EXPECT_OK(As<ICoverageAnnotationLayerWrite>(layer)->ResetLevelsAndSymbols());
  VARIANT_BOOL visible = VARIANT_TRUE;
  EXPECT_HR(tables->get_LevelVisible(2, &visible), E_INVALIDARG);
  EXPECT_FALSE(visible);
  EXPECT_HR(tables->putref_Symbol(7, TextSymbol(kRed)), E_INVALIDARG);
}

TEST(AnnotationLayer, ScansOnlyTheFirst5001Records) {
  const auto towns = MakeAnnotationClass();
  AddRow(towns, {MakePolyline({{0, 0}, {1, 1}})});  // Without a record it does not count.
  for (LONG number = 1; number <= 5002; ++number) AddAnnotation(towns, RecordAt(1, std::max<LONG>(number, 5000)));
  EXPECT_THAT(SymbolIds(AnnotationLayerOver(towns)), ElementsAre(5000, 5001));
}

TEST(AnnotationLayer, KeepsEachIdWithItsSymbolThroughRebinding) {
  const auto layer = AnnotationLayerOver(MakeAnnotationClass());
  EXPECT_TRUE(SymbolOf(layer, 1)) << "an empty class still has a symbol";
  ASSERT_OK(layer->putref_FeatureClass(MakeAnnotationClass({RecordAt(1, 4), RecordAt(2, 5)})));
  Tables(layer)->putref_Symbol(5, TextSymbol(kRed));
  Tables(layer)->put_LevelVisible(1, VARIANT_FALSE);
  ASSERT_OK(layer->putref_FeatureClass(nullptr));
  ASSERT_OK(layer->putref_FeatureClass(nullptr));

  ASSERT_OK(layer->putref_FeatureClass(MakeAnnotationClass({RecordAt(3, 6), RecordAt(2, 5), RecordAt(1, 4)})));
  Tables(layer)->putref_Symbol(6, TextSymbol(kBlue));
  EXPECT_THAT(SymbolIds(layer), ElementsAre(4, 5, 6));
  const auto calls = DrawCalls(layer);
  ASSERT_EQ(calls.size(), 2U);
  EXPECT_EQ(calls[0].Color(), kBlue);
  EXPECT_EQ(calls[1].Color(), kRed);
}

TEST(AnnotationLayer, GivesEachBindingADefaultSymbolForEveryIdItThenHas) {
  struct Case {
    std::vector<std::vector<AnnotationRecord>> classes;
    std::vector<LONG> ids;
    size_t symbols;
  };
  const Case cases[] = {
      {{{}}, {}, 1},
      {{{RecordAt(1, 4), RecordAt(2, 5)}}, {4, 5}, 2},
      {{{RecordAt(1, 4), RecordAt(2, 5)}, {RecordAt(3, 6)}}, {4, 5, 6}, 5},
  };
  for (const Case& test : cases) {
    const auto layer = Create<ICorvel>(CLSID_CoverageAnnotationLayer);
    for (const auto& records : test.classes) ASSERT_OK(layer->putref_FeatureClass(MakeAnnotationClass(records)));
    const Bytes tables = BytesOf([&](StreamWriter& out) {
      out.Long(test.ids.empty() ? 0 : test.ids.back()).Count(test.ids.size());
      for (const LONG id : test.ids) out.Long(id);
      out.Count(0).Count(0).Count(test.symbols);
    });
    EXPECT_TRUE(FindBytes(Save(layer), tables)) << test.symbols << " symbols";
  }
}

TEST(AnnotationLayer, HidesInvisibleLevelsFromSearches) {
  const auto layer = AnnotationLayerOver(MakeAnnotationClass({RecordAt(1, 1), RecordAt(2, 1), RecordAt(3, 1)}));
  const auto identified = [&] {
    return Get(Get(As<IIdentify>(layer), &IIdentify::Identify, MakeEnvelope({40, 40, 60, 60})), &IArray::get_Count);
  };
  EXPECT_EQ(SearchClause(layer, L"A=1"), L"A=1");
  EXPECT_EQ(identified(), 3);

  Tables(layer)->put_LevelVisible(2, VARIANT_FALSE);
  EXPECT_EQ(SearchClause(layer, L""), L" (NOT $LEVEL = 2) ");
  Tables(layer)->put_LevelVisible(3, VARIANT_FALSE);
  EXPECT_EQ(SearchClause(layer, L"A=1"), L"(A=1) AND ( (NOT $LEVEL = 2)  AND (NOT $LEVEL = 3) )");
  EXPECT_THAT(ShownIds(layer, Where(SearchClause(layer, L""))), ElementsAre(1));
  EXPECT_EQ(identified(), 1);
  EXPECT_EQ(SearchClause(Reload(layer), L"A=1"), L"A=1") << "only binding finds the field of levels";

  ASSERT_OK(layer->putref_FeatureClass(MakeFeatureClass(L"plain", {}, {{MakePoint(50, 50)}})));
  EXPECT_EQ(SearchClause(layer, L"A=1"), L"A=1") << "this class has no field of levels";
}

TEST(AnnotationLayer, ReportsAFailedBindingAndStaysInStepWithTheInnerLayer) {
  const auto towns = MakeAnnotationClass({RecordAt(1, 1)});
  const auto layer = AnnotationLayerOver(towns);
  const auto roads = MakeAnnotationClass({RecordAt(2, 2)});
  ASSERT_OK(PassOn(layer, &ICorvelDefinitionAdmin::putref_DefinitionSelectionSet, SelectionOf(towns, {1})));
  {
    const Disguise nameless{roads, IID_IDataset, Make<Nameless>()->Inner()};
    EXPECT_TRUE(FAILED(layer->putref_FeatureClass(roads)));
  }
  ASSERT_OK(layer->putref_FeatureClass(roads));
  EXPECT_THAT(Levels(layer), ElementsAre(1, 2));
}

TEST(AnnotationLayer, KeepsNoHighestIdOrLevelOfAnEarlierClassWhenItCannotReadTheNext) {
  const auto layer = AnnotationLayerOver(MakeAnnotationClass({RecordAt(1, 4), RecordAt(3, 6)}));
  const auto saves_highest = [&](LONG id, LONG level) {
    const Bytes saved = Save(layer);
    return FindBytes(saved, BytesOf([&](StreamWriter& out) { out.Long(id).Long(2).Long(4).Long(6); })) &&
           FindBytes(saved, BytesOf([&](StreamWriter& out) { out.Long(level).Long(2).Long(1).Long(3); }));
  };
  ASSERT_TRUE(saves_highest(6, 3));
  const auto gone = MakeAnnotationClass({RecordAt(9, 9)});
  ASSERT_OK(As<IDataset>(gone)->Delete());
  EXPECT_HR(layer->putref_FeatureClass(gone), E_FAIL);
  EXPECT_TRUE(saves_highest(0, 0)) << "the IDs and levels stay listed";
}

TEST(AnnotationLayer, FollowsItsClassWhenThatIsRenamed) {
  const auto towns = MakeAnnotationClass({RecordAt(1, 1)});
  const auto layer = AnnotationLayerOver(towns);
  ASSERT_OK(As<IDataset>(towns)->Rename(BString{L"annotation.cities"}));
  EXPECT_THAT(DrawnTexts(As<ILayer>(Reload(layer))), ElementsAre(L"text"));
}

TEST(AnnotationLayer, ReadsTextInTheCodePageOfItsKindOfWorkspace) {
  const auto database = MakeWorkspace();
  const auto roads = MakeFeatureDataset(database, L"roads");
  const auto streets = MakeAnnotationClass(database, {.name = L"annotation.streets", .feature_dataset = L"roads"},
                                           {RecordAt(1, 1, "\xC3\xA4")});
  const std::tuple<CLSID, String, String> cases[] = {
      {CLSID_CompactCoverageWorkspaceFactory, L"Double", L"\u00E4"},
      {CLSID_CompactCoverageWorkspaceFactory, L"double", L"\u251C\u00F1"},
      {CLSID_ImportedWorkspaceFactory, L"Double", L"\u00C3\u00A4"},
      {CLSID_ExternalWorkspaceFactory, L"Single", L"\u00C3\u00A4"},
      {CLSID_CoverageWorkspaceFactory, L"Single", L"\u00E4"}};
  for (const auto& [factory, precision, text] : cases) {
    const auto pretence = PretendFactory(factory);
    Get(roads, &IDataset::get_PropertySet)->SetProperty(BString{L"Precision"}, Variant{precision});
    EXPECT_THAT(DrawnTexts(AnnotationLayerOver(streets)), ElementsAre(text));
  }
}

TEST(AnnotationLayer, ConnectsAndDescribesItsData) {
  const auto database = MakeWorkspace();
  MakeFeatureDataset(database, L"roads");
  const auto streets =
      MakeAnnotationClass(database, {.name = L"annotation.streets", .feature_dataset = L"roads"}, {RecordAt(4, 9)});
  const String path = Get(database, &IWorkspace::get_Path);
  const auto layer = NewLayer();
  const auto source = As<IDataLayer>(layer);
  EXPECT_EQ(DetailsOf(layer), L">Data Type: <Invalid data source>");
  VARIANT_BOOL valid = VARIANT_FALSE;
  EXPECT_HR(As<IPublishLayer>(layer)->get_DataValid(&valid), E_FAIL);
  EXPECT_TRUE(Get(source, &IDataLayer::get_DataSourceSupported, NameOf(streets)));
  EXPECT_FALSE(Get(source, &IDataLayer::get_DataSourceSupported, NameOf(MakeFeatureClass(database, {.name = L"a"}))));

  ASSERT_OK(source->Connect(NameOf(streets)));
  EXPECT_THAT(SymbolIds(layer), ElementsAre(9));
  EXPECT_EQ(DetailsOf(layer),
            L">Data Type: Coverage\r\n>Location: " + path + L"\\roads\r\n>Feature Class: annotation.streets\r\n");

  ASSERT_OK(layer->putref_FeatureClass(nullptr));
  EXPECT_EQ(
      DetailsOf(layer),
      L">Data Type: Unknown\r\n>Feature Class: annotation.streets\r\n>Connection Details: \r\n>        DATABASE: " +
          path + L"\r\n>Feature Dataset: roads\r\n");
}

TEST(AnnotationLayer, DrawsRepairedDataInItsCodePageAndSpatialReference) {
  const TempFolder folder;
  const auto degrees = MakeSpatialReference(kWgs1984Code);
  const TableSpec spec{.name = L"annotation.towns", .spatial_reference = degrees};
  const Bytes saved = Save(AnnotationLayerOver(
      MakeAnnotationClass(MakeWorkspace(folder / L"old.db"), spec, {MakeRecord("K\xC3\xB6ln", {{1, 0}})})));
  std::filesystem::rename(folder.Path() / "old.db", folder.Path() / "new.db");
  const auto layer = NewLayer();
  ASSERT_OK(Load(layer, saved));
  ASSERT_FALSE(Get(layer, &ILayer::get_Valid));

  const auto factory = Create<IWorkspaceFactory>(CLSID_DatabaseWorkspaceFactory);
  const auto moved = Get(factory, &IWorkspaceFactory::OpenFromFile, BString{folder / L"new.db"}, 0);
  ASSERT_TRUE(Get(As<IDataLayer>(layer), &IDataLayer::ConnectStoredName, NameOf(MakeTable(moved, {.name = L"t"}))));
  const auto metres = MakeSpatialReference(kPlateCarreeCode);
  layer->putref_SpatialReference(metres);
  const auto calls = DrawCalls(layer, {.extent = {0, -1e5, 2e5, 1e5}, .reference = metres});
  ASSERT_EQ(calls.size(), 1U);
  EXPECT_EQ(calls[0].text, L"K\u00F6ln");
  EXPECT_THAT(PointsOf(calls[0].shape), ElementsAre(IsNear(111319, 0, 1)));
}

class AnnotationFactory : public testing::Test {
 protected:
  static StringArray NamesOf(IEnumLayer* layers) {
    StringArray names;
    for (const auto& layer : Drain(layers)) {
      if (Is<ICoverageAnnotationLayer>(layer) && Get(layer, &ILayer::get_Valid)) {
        names.push_back(Get(layer, &ILayer::get_Name));
      }
    }
    return names;
  }

  ComPtr<IWorkspace> database_ = MakeWorkspace();
  ComPtr<IDataset> roads_ = MakeFeatureDataset(database_, L"roads");
  ComPtr<IFeatureClass> streets_ =
      MakeAnnotationClass(database_, {.name = L"annotation.streets", .feature_dataset = L"roads"}, {RecordAt(1, 1)});
  ComPtr<IFeatureClass> arcs_ = MakeFeatureClass(database_, {.name = L"arcs", .feature_dataset = L"roads"});
  ComPtr<ILayerFactory> factory_ = Create<ILayerFactory>(CLSID_VanthCoverageAnnotationLayerFactory);
};

TEST_F(AnnotationFactory, ClaimsOnlyAnnotation) {
  const std::tuple<ComPtr<IUnknown>, HRESULT, bool> cases[] = {{streets_, S_OK, true},
                                                               {NameOf(streets_), S_OK, true},
                                                               {arcs_, S_OK, false},
                                                               {NameOf(arcs_), S_FALSE, false},
                                                               {nullptr, S_FALSE, false}};
  for (const auto& [source, result, claimed] : cases) {
    VARIANT_BOOL can = ToVariantBool(!claimed);
    EXPECT_HR(factory_->CanCreate(source, &can), result);
    EXPECT_EQ(can, ToVariantBool(claimed));
  }
  EXPECT_EQ(Get(factory_, &ILayerFactory::get_Name), L"Coverage Annotation");

  const auto external = PretendFactory(CLSID_ExternalWorkspaceFactory);
  EXPECT_FALSE(Get(factory_, &ILayerFactory::CanCreate, streets_));
  EXPECT_THAT(NamesOf(Get(factory_, &ILayerFactory::Create, NameOf(streets_))), IsEmpty());
}

TEST_F(AnnotationFactory, MakesALayerForEachAnnotationClassAlsoForTheFeatureLayerFactory) {
  const auto members = Get(roads_, &IDataset::get_SubsetNames);
  EXPECT_THAT(NamesOf(Get(factory_, &ILayerFactory::Create, members)), ElementsAre(L"annotation.streets"));
  const auto general = Create<ILayerFactory>(CLSID_CorvelFactory);
  EXPECT_FALSE(Get(general, &ILayerFactory::CanCreate, NameOf(streets_)));
  for (const auto& name : {NameOf(streets_), NameOf(roads_)}) {
    EXPECT_THAT(NamesOf(Get(general, &ILayerFactory::Create, name)), ElementsAre(L"annotation.streets"));
  }
}

TEST_F(AnnotationFactory, OpensEachNameBeforeAskingForTheNext) {
  struct Opening final : Object<Opening, IName> {
    Opening(IName* name, StringArray& entries) : real(name), log(entries) {}
    HRESULT get_NameString(BSTR*) override { return E_NOTIMPL; }
    HRESULT Open(IUnknown** object) override {
      log.push_back(L"open");
      return real->Open(object);
    }
    ComPtr<IName> real;
    StringArray& log;
  };
  StringArray log;
  const std::vector<ComPtr<IName>> names{Make<Opening>(NameOf(streets_), log), Make<Opening>(NameOf(arcs_), log)};
  EXPECT_THAT(NamesOf(Get(factory_, &ILayerFactory::Create, Make<LoggedNames>(names, log))),
              ElementsAre(L"annotation.streets"));
  EXPECT_THAT(log, ElementsAre(L"next", L"open", L"next", L"open", L"next"));
}

TEST_F(AnnotationFactory, IsAskedForACoverageThatHasNothingAboveItsAnnotation) {
  const auto pretence = PretendFactory(CLSID_CoverageWorkspaceFactory);
  const auto layers = [&] {
    return Get(Create<ILayerFactory>(CLSID_CorvelFactory), &ILayerFactory::Create, NameOf(roads_));
  };
  EXPECT_EQ(Drain(layers()).size(), 2U);

  struct Mark final : Object<Mark, ICoverageWorkspace> {};
  const Disguise coverages{database_, IID_ICoverageWorkspace, Make<Mark>()};
  EXPECT_EQ(Drain(layers()).size(), 1U);
  EXPECT_THAT(NamesOf(layers()), ElementsAre(L"annotation.streets"));
}

TEST_F(AnnotationFactory, FindsAClassByItsName) {
  const auto factory = As<ICoverageAnnotationLayerFactory>(factory_);
  ComPtr<ILayer> layer;
  EXPECT_OK(factory->CreateLayerFromDataset(database_, roads_, BString{L"streets"}, layer.Put()));
  EXPECT_HR(factory->CreateLayerFromDataset(database_, roads_, BString{L"arcs"}, layer.Put()), E_FAIL);
  EXPECT_OK(factory->CreateLayerFromName(database_, roads_, BString{L"streets"}, layer.Put()));
  EXPECT_HR(factory->CreateLayerFromName(database_, nullptr, BString{L"streets"}, layer.Put()), E_FAIL);
  ASSERT_OK(factory->CreateLayerFromName(database_, nullptr, BString{L"annotation.streets"}, layer.Put()));
  EXPECT_THAT(DrawnTexts(layer), ElementsAre(L"text"));
}

}  // namespace
}  // namespace quor::test
