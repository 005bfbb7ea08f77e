#include "plotra/layer_plugins.h"
#include "qvcore/enumerator.h"
#include "tests/support/layer_files.h"
#include "tests/support/layers.h"
#include "tests/support/logged_names.h"
#include "tests/support/registered_class.h"

namespace quor::test {
namespace {

bool Claims(IUnknown* source) { return Get(LayerFactory(), &ILayerFactory::CanCreate, source); }

StringArray LayerNamesFrom(IUnknown* source) {
  StringArray names;
  for (const auto& layer : LayersFrom(source)) names.push_back(Get(layer, &ILayer::get_Name));
  return names;
}

ComPtr<IEnumName> Listing(const std::vector<ComPtr<IName>>& names) {
  ComPtr<IEnumName> listing;
  AnswerEnumerator(listing.Put(), names);
  return listing;
}

/// Stands in for another name.
struct Proxy final : Object<Proxy, IName, IProxyName> {
  explicit Proxy(IName* name) : target(name) {}
  HRESULT get_NameString(BSTR*) override { return E_NOTIMPL; }
  HRESULT Open(IUnknown**) override { return E_NOTIMPL; }
  HRESULT get_TargetName(IName** name) override { return Answer(name, target); }

  ComPtr<IName> target;
};

/// The classes of a feature dataset as a collection, which is its own name and workspace.
struct Collection final : Object<Collection, IName, IClassCollectionName, IDataset, IWorkspace, ICoverageWorkspace> {
  Collection(IUnknown* dataset, bool coverage) : classes(As<IFeatureClassContainer>(dataset)), is_coverage(coverage) {}

  IUnknown* FindInterface(REFIID iid) override {
    if (iid == IID_ICoverageWorkspace && !is_coverage) return nullptr;
    return iid == IID_IFeatureClassContainer ? classes.Get() : Object::FindInterface(iid);
  }
  HRESULT Open(IUnknown** object) override { return classes ? AnswerAs(object, this) : E_FAIL; }
  HRESULT get_Workspace(IWorkspace** workspace) override { return Answer(workspace, this); }

  HRESULT get_NameString(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_Name(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_NameObject(IName**) override { return E_NOTIMPL; }
  HRESULT get_SourceName(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_SourceName(BSTR) override { return E_NOTIMPL; }
  HRESULT get_Type(quorDatasetType*) override { return E_NOTIMPL; }
  HRESULT get_TypeDescription(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_SubsetNames(IEnumName**) override { return E_NOTIMPL; }
  HRESULT get_PropertySet(IPropertySet**) override { return E_NOTIMPL; }
  HRESULT CanRefresh(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT Refresh() override { return E_NOTIMPL; }
  HRESULT CanDelete(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT Delete() override { return E_NOTIMPL; }
  HRESULT CanRename(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT Rename(BSTR) override { return E_NOTIMPL; }
  HRESULT get_ConnectionProperties(IPropertySet**) override { return E_NOTIMPL; }
  HRESULT get_WorkspaceFactory(IWorkspaceFactory**) override { return E_NOTIMPL; }
  HRESULT get_Path(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_Type(quorWorkspaceType*) override { return E_NOTIMPL; }

  ComPtr<IFeatureClassContainer> classes;
  bool is_coverage;
};

/// The name of a class whose container has `subset` as a part that the host shows itself. It is that container too.
struct MemberName final : Object<MemberName, IName, IDatasetName, IFeatureClassName, INumberedName, ITypedSubsetNames> {
  MemberName(IUnknown* feature_class, IUnknown* part) : own(NameOf(feature_class)), subset(NameOf(part)) {}

  HRESULT Open(IUnknown** object) override { return own->Open(object); }
  HRESULT get_Type(quorDatasetType* type) override { return Answer(type, quorDatasetType::FeatureClass); }
  HRESULT get_WorkspaceName(IWorkspaceName** name) override { return As<IDatasetName>(own)->get_WorkspaceName(name); }
  HRESULT get_Number(LONG* number) override { return As<INumberedName>(own)->get_Number(number); }
  HRESULT get_ContainerName(IDatasetName** container) override { return Answer(container, this); }
  HRESULT GetNamesOfType(quorDatasetType type, IEnumName** names) override {
    return Answer(names, type == quorDatasetType::ExtensionDataset ? Listing({subset}) : nullptr);
  }

  HRESULT get_NameString(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_Name(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_Name(BSTR) override { return E_NOTIMPL; }
  HRESULT get_Category(BSTR*) override { return E_NOTIMPL; }
  HRESULT putref_WorkspaceName(IWorkspaceName*) override { return E_NOTIMPL; }
  HRESULT get_SubsetNames(IEnumName**) override { return E_NOTIMPL; }
  HRESULT putref_ContainerName(IDatasetName*) override { return E_NOTIMPL; }
  HRESULT get_FeatureKind(quorFeatureKind*) override { return E_NOTIMPL; }

  ComPtr<IName> own;
  ComPtr<IName> subset;
};

class CorvelFactory : public testing::Test {
 protected:
  ComPtr<IFeatureClass> AddClass(TableSpec spec) { return MakeFeatureClass(database_, std::move(spec)); }
  ComPtr<IFeatureClass> AddMember(const String& name, quorGeometryType shape_type) {
    return AddClass({.name = name, .shape_type = shape_type, .feature_dataset = L"roads"});
  }

  RecordedServices services_;
  ComPtr<IWorkspace> database_ = MakeWorkspace();
  ComPtr<IDataset> roads_ = MakeFeatureDataset(database_, L"roads");
};

TEST_F(CorvelFactory, ClaimsFeatureDataAndItsTwoKindsOfFile) {
  const auto towns = NameOf(AddClass({L"towns"}));
  const auto auxiliary = NameOf(AddClass({.name = L"aux", .kind = quorFeatureKind::Auxiliary}));
  EXPECT_TRUE(Claims(towns));
  EXPECT_TRUE(Claims(Make<Proxy>(towns)->Inner()));
  EXPECT_TRUE(Claims(NameOf(roads_)));
  EXPECT_TRUE(Claims(Listing({auxiliary})));
  EXPECT_TRUE(Claims(MakeFileName(L"a/B.SHP")));
  EXPECT_TRUE(Claims(MakeFileName(L"b.lyr")));

  EXPECT_FALSE(Claims(MakeFileName(L"b.shx")));
  EXPECT_FALSE(Claims(auxiliary));
  EXPECT_FALSE(Claims(NameOf(AddClass({.name = L"text", .kind = quorFeatureKind::CoverageAnnotation}))));
  EXPECT_FALSE(Claims(NameOf(MakeTable(database_, {L"census"}))));
  EXPECT_FALSE(Claims(Create<IName>(CLSID_FeatureClassName)));
  EXPECT_FALSE(Claims(database_));
  EXPECT_FALSE(Claims(nullptr));

  EXPECT_THAT(LayerNamesFrom(auxiliary), ElementsAre(L"aux"));
  EXPECT_THAT(LayersFrom(database_), IsEmpty());
  EXPECT_HR(LayerFactory()->CanCreate(towns, nullptr), E_POINTER);
  EXPECT_HR(LayerFactory()->Create(towns, nullptr), E_POINTER);
  EXPECT_EQ(Get(LayerFactory(), &ILayerFactory::get_Name), L"Corvel");
  EXPECT_EQ(Get(LayerFactory(), &ILayerFactory::get_Category), L"Feature");
}

TEST_F(CorvelFactory, MakesLayersInOrderAndReportsWhatDoesNotOpen) {
  AddMember(L"lanes", quorGeometryType::Polyline);
  AddMember(L"signs", quorGeometryType::Point);
  const auto towns = AddClass({.name = L"towns", .alias = L"Market towns"});
  const auto missing = NameOf(towns);
  As<IDatasetName>(missing)->put_Name(BString{L"gone"});

  const auto source = Listing({missing, Make<Proxy>(NameOf(towns)), Make<Collection>(nullptr, false), NameOf(roads_)});
  EXPECT_THAT(LayerNamesFrom(source), ElementsAre(L"Market towns", L"lanes", L"signs"));
  ASSERT_EQ(services_.messages.size(), 2u);
  EXPECT_EQ(services_.messages[0].text, L"Error opening feature class");
  EXPECT_EQ(services_.messages[1].text, L"Error opening dataset");
  EXPECT_EQ(services_.messages[1].caption, L"Open Failed");

  const auto layer = As<ICorvel>(LayersFrom(NameOf(towns)).at(0));
  EXPECT_TRUE(SameObject(Get(layer, &ICorvel::get_FeatureClass), towns));
  EXPECT_EQ(Get(layer, &ICorvel::get_DataSourceType), L"Database Feature Class");
}

/// Notes in `log` each message that the user sees.
struct ReportLog final : RecordedServices {
  explicit ReportLog(StringArray& entries) : log(entries) {}
  int ShowMessage(HWND owner, const String& text, const String& caption, UINT flags) override {
    log.push_back(text);
    return RecordedServices::ShowMessage(owner, text, caption, flags);
  }
  StringArray& log;
};

TEST_F(CorvelFactory, DealsWithEachNameBeforeAskingForTheNext) {
  const auto gone = [&](const wchar_t* name) {
    const auto missing = NameOf(AddClass({name}));
    As<IDatasetName>(missing)->put_Name(BString{L"gone"});
    return missing;
  };
  StringArray log;
  const ReportLog reports{log};
  const auto first = gone(L"a");
  const auto second = gone(L"b");
  EXPECT_THAT(LayersFrom(Make<LoggedNames>(std::vector{first, second}, log)), IsEmpty());
  EXPECT_THAT(log,
              ElementsAre(L"next", L"Error opening feature class", L"next", L"Error opening feature class", L"next"));
}

TEST_F(CorvelFactory, ShowsACoverageByItsFirstClassOfTheHighestDimension) {
  const auto coverage = As<IName>(Make<Collection>(roads_, true));
  EXPECT_THAT(LayerNamesFrom(coverage), IsEmpty());
  AddMember(L"a_nodes", quorGeometryType::Point);
  AddMember(L"b_arcs", quorGeometryType::Polyline);
  AddMember(L"c_routes", quorGeometryType::Polyline);
  EXPECT_THAT(LayerNamesFrom(coverage), ElementsAre(L"b_arcs"));
  AddMember(L"d_areas", quorGeometryType::Polygon);
  EXPECT_THAT(LayerNamesFrom(coverage), ElementsAre(L"d_areas"));
  EXPECT_THAT(LayerNamesFrom(As<IName>(Make<Collection>(roads_, false))),
              ElementsAre(L"a_nodes", L"b_arcs", L"c_routes", L"d_areas"));
}

TEST_F(CorvelFactory, LeavesTheMembersOfAHostsSubsetAlone) {
  const auto inside = As<IName>(Make<MemberName>(AddMember(L"lanes", quorGeometryType::Polyline), roads_));
  const auto outside = As<IName>(Make<MemberName>(AddClass({L"towns"}), roads_));
  EXPECT_FALSE(Claims(inside));
  EXPECT_TRUE(Claims(outside));
  EXPECT_THAT(LayerNamesFrom(Listing({inside, outside})), ElementsAre(L"towns"));
}

ComPtr<ILayer> LayerAtScale(double minimum_scale) {
  const auto layer = Create<ILayer>(CLSID_Corvel);
  layer->put_MinimumScale(minimum_scale);
  return layer;
}

struct AnnotationMaker final : Object<AnnotationMaker, IAnnotationLayerMaker> {
  HRESULT OpenAnnotationLayer(IFeatureWorkspace* workspace, IUnknown*, BSTR name, ILayer** layer) override {
    return Get(workspace, &IFeatureWorkspace::OpenFeatureClass, name) ? Answer(layer, LayerAtScale(1)) : E_FAIL;
  }
};

TEST_F(CorvelFactory, LeavesSpecialKindsOfFeatureToTheHostsLayers) {
  const auto names =
      Listing({NameOf(AddClass({.name = L"a", .kind = quorFeatureKind::Annotation, .alias = L"Labels"})),
               NameOf(AddClass({.name = L"sizes", .kind = quorFeatureKind::Dimension})), NameOf(AddClass({L"towns"}))});
  EXPECT_THAT(LayerNamesFrom(names), ElementsAre(L"towns"));
  EXPECT_THAT(services_.messages, IsEmpty());

  // The scale tells who made a layer.
  const RegisteredClass maker{CLSID_AnnotationLayerMaker, [] { return As<IUnknown>(Make<AnnotationMaker>()); }};
  const RegisteredClass dimension{CLSID_DimensionLayer, [] { return LayerAtScale(2); }};
  const RegisteredClass preferred{CLSID_PreferredFeatureLayer, [] { return LayerAtScale(3); }};
  names->Reset();
  StringArray made;
  for (const auto& layer : LayersFrom(names)) {
    made.push_back(String::Format(L"%s %g", Get(layer, &ILayer::get_Name), Get(layer, &ILayer::get_MinimumScale)));
  }
  EXPECT_THAT(made, ElementsAre(L"Labels 1", L"sizes 2", L"towns 3"));
}

TEST_F(CorvelFactory, OpensAShapefileByARelativePathAndKeepsTheCurrentDirectory) {
  const TempFolder folder;
  create_directory(folder.Path() / "data");
  WriteShapefile(folder / L"data/old.towns.shp", {{L"NAME"}}, {{MakePoint(1, 2), L"Ash"}});
  const InDirectory inside{folder.Path()};

  const auto layer = OpenLayer(L"data/old.towns.shp");
  ASSERT_TRUE(layer);
  EXPECT_EQ(Get(layer, &ILayer::get_Name), L"old.towns");
  EXPECT_THAT(ShownIds(layer), ElementsAre(0));
  EXPECT_FALSE(OpenLayer(L"data/none.shp"));
  EXPECT_TRUE(inside.IsCurrent());
  EXPECT_THAT(services_.messages, IsEmpty());
}

}  // namespace
}  // namespace quor::test
