// Saving a topology layer, finding its topology again, and describing where that is.

#include "host/system/makers.h"
#include "qvcore/file_system_path.h"
#include "tests/topology/fixture.h"

namespace quor::test {
namespace {

using TopologySource = TopologyTest;

// A layer counts as valid while it has a topology, whether or not it has a stored name.
bool IsBound(IUnknown* layer) { return Get(As<ILayer>(layer), &ILayer::get_Valid); }

// Null if the layer has no stored name. Otherwise this is the name that the layer itself uses: a
// workspace put into it shows up in the layer's description.
ComPtr<IDatasetName> StoredNameOf(IUnknown* layer) {
  return As<IDatasetName>(Get(As<IDataLayer>(layer), &IDataLayer::get_DataSourceName));
}

// Needs a layer with a stored name, as the path is reached through it.
String StoredPathOf(IUnknown* layer) {
  return Get(Get(StoredNameOf(layer), &IDatasetName::get_WorkspaceName), &IWorkspaceName::get_PathName);
}

// The text passed in is the prefix that starts each line of the description.
String DetailsOf(IUnknown* layer) {
  return Get(As<IPublishLayer>(layer), &IPublishLayer::GetDataDetails, BString{L"> "});
}

/// The fields that every version has.
StreamWriter& WriteStart(StreamWriter& out, SHORT version, IName* name) {
  // The order is that of the stream. The 5000 returns as the minimum scale, and the name comes
  // last, so the renderers of version 2 and later follow it directly.
  return out.Short(version).Text(L"Checks").Bool(true).Bool(true).Short(7).Double(5000).Double(10).Object(name);
}

TEST_F(TopologySource, WritesVersion5ForEveryDocument) {
  const auto name = NameOf(topology_);
  const auto renderer = RendererOf(host::MakeLine(kGreen));
  // Builds both the stream to load and the one expected from saving. They differ in the second
  // rule type alone.
  const auto bytes_at = [&](quorTelvarVersion document, bool with_unknown_type) {
    return BytesOf(
        [&](StreamWriter& out) {
          WriteStart(out, 5, name);
          // Seven slots, one for each category, with null where there is no renderer.
          for (int category = 0; category < 7; ++category) out.Object(category == 4 ? renderer.Get() : nullptr);
          // After the reserved object come the transparency, two unequal flags, so that a swap
          // would show, and the number of rule types that follow.
          out.Object(nullptr).Short(25).Bool(false).Bool(true).Long(3);
          out.Long(RuleType::MinimumSize).Bool(true);
          out.Long(with_unknown_type ? RuleType::NoGaps : RuleType::NoOverlap).Bool(!with_unknown_type);
          // Written as 1 and not as VARIANT_TRUE, which is -1; saving has to return the value
          // unchanged.
          out.Long(RuleType::LiesWithin).Short(1);
        },
        document);
  };

  // The topology has no NoGaps rule, and NoOverlap stays selected when the stream is silent.
  const auto layer = LayerOf(nullptr);
  ASSERT_OK(Load(layer, bytes_at(quorTelvarVersionCurrent, true)));
  EXPECT_TRUE(SameObject(Get(layer, &ITopologyLayer::get_Topology), topology_));
  EXPECT_EQ(Get(As<ILayer>(layer), &ILayer::get_MinimumScale), 5000);
  EXPECT_TRUE(Get(As<ITopologyErrorSelection>(layer), &ITopologyErrorSelection::get_SelectionFlagA));
  EXPECT_FALSE(Get(As<ITopologyErrorSelection>(layer), &ITopologyErrorSelection::get_SelectionFlagB));
  // The document's version does not alter the layer's own version number, which stays 5.
  for (const auto document : {quorTelvarVersion0, quorTelvarVersionCurrent}) {
    // NoGaps was loaded but is not written back. NoOverlap takes its place as selected, since
    // nothing in the stream had cleared it.
    EXPECT_EQ(Save(layer, document), bytes_at(document, false));
  }
  ExpectStreamFailuresReported(layer);
}

TEST_F(TopologySource, ReadsOlderVersions) {
  struct Case {
    SHORT version;
    std::vector<LONG> shown;
    SHORT transparency;
  };
  // Version 1 has no renderers, so the default categories stay. Versions 1 and 2 leave the
  // transparency of 60 alone, version 3 resets it to 0, and version 4 brings its own 25.
  for (const Case& test : {Case{1, {0, 1, 2}, 60}, Case{2, {5}, 60}, Case{3, {5}, 0}, Case{4, {5}, 25}}) {
    SCOPED_TRACE(test.version);
    const auto layer = LayerOf(topology_);
    // Set before loading, to tell a value that was left alone from one that was reset.
    As<ILayerEffects>(layer)->put_Transparency(60);
    const auto renderer = RendererOf(host::MakeMarker(kGreen));
    ASSERT_OK(Load(layer, BytesOf([&](StreamWriter& out) {
                     WriteStart(out, test.version, NameOf(topology_));
                     for (int i = 0; i < 7 && test.version >= 2; ++i) out.Object(i == 5 ? renderer.Get() : nullptr);
                     // This slot holds a colour here and null in version 5; loading has to read
                     // past it in either case.
                     if (test.version >= 3) out.Object(host::MakeColor(kRed));
                     if (test.version >= 4) out.Short(25);
                   })));
    EXPECT_EQ(ShownCategories(layer), test.shown);
    EXPECT_EQ(Get(As<ILayerEffects>(layer), &ILayerEffects::get_Transparency), test.transparency);
    // The filter follows the percentage: none at 0, one at any of the other values.
    EXPECT_EQ(Get(As<IDisplayFilterManager>(layer), &IDisplayFilterManager::get_DisplayFilter) != nullptr,
              test.transparency != 0);
  }
  // A version above 5 is refused.
  EXPECT_HR(Load(LayerOf(nullptr), BytesOf([](StreamWriter& out) { WriteStart(out, 6, nullptr); })), E_FAIL);
}

TEST_F(TopologySource, AStreamThatEndsBeforeItsTransparencyLeavesNone) {
  const auto layer = LayerOf(topology_);
  As<ILayerEffects>(layer)->put_Transparency(60);
  EXPECT_TRUE(FAILED(Load(layer, BytesOf([&](StreamWriter& out) {
                            WriteStart(out, 4, NameOf(topology_));
                            for (int i = 0; i < 8; ++i) out.Object(nullptr);  // the renderers and the reserved object
                          }))));
  // The failed load does not bring the earlier 60 back, and the filter goes with it.
  EXPECT_EQ(Get(As<ILayerEffects>(layer), &ILayerEffects::get_Transparency), 0);
  EXPECT_FALSE(Get(As<IDisplayFilterManager>(layer), &IDisplayFilterManager::get_DisplayFilter));
}

TEST_F(TopologySource, LoadsANewLayerAsUnbound) {
  const auto layer = LayerOf(topology_);
  // A stream without a name also removes the topology that the layer had before.
  ASSERT_OK(Load(layer, Save(LayerOf(nullptr))));
  EXPECT_FALSE(IsBound(layer));
  EXPECT_FALSE(StoredNameOf(layer));
  // Starts as true, to show that the failing call still writes false.
  VARIANT_BOOL connected = VARIANT_TRUE;
  EXPECT_HR(As<IDataLayer>(layer)->ConnectStoredName(NameOf(parcels_), &connected), E_FAIL);
  EXPECT_FALSE(connected);
}

TEST_F(TopologySource, KeepsItsLookWhileTheWorkspaceIsGone) {
  auto layer = LayerOf(topology_);
  layer->putref_Renderer(0, RendererOf(host::MakeFill(kBlue)));
  layer->putref_Renderer(1, nullptr);
  layer->putref_Renderer(5, RendererOf(host::MakeMarker(kGreen)));
  As<ILayerEffects>(layer)->put_Transparency(40);
  const Bytes saved = Save(layer);
  // Lets go of the bound layer before the workspace is closed.
  layer = LayerOf(nullptr);
  Close();

  // Loading succeeds although the topology can't be found; the look is restored without it.
  ASSERT_OK(Load(layer, saved));
  EXPECT_FALSE(IsBound(layer));
  EXPECT_THAT(ShownCategories(layer), ElementsAre(0, 2, 5));
  EXPECT_EQ(Get(As<ILayerEffects>(layer), &ILayerEffects::get_Transparency), 40);

  Build(MakeWorkspace(), L"land");
  AddErrors();
  // The new feature dataset tells the layer where to search for the topology it has stored.
  ASSERT_TRUE(Get(As<IDataLayer>(layer), &IDataLayer::ConnectStoredName, NameOf(dataset_)));
  const auto display = Draw(layer);
  // Categories 0, 2 and 5, in that order; category 1 is still without a renderer.
  EXPECT_THAT(display->DrawnColors(), ElementsAre(kBlue, kErrorColor, kGreen));
  EXPECT_THAT(display->Drawn(), testing::Each(testing::Field(&DisplayCall::alpha, 153)));
}

TEST_F(TopologySource, LooksForItsTopologyWhereTheContextIs) {
  const auto layer = As<IDataLayer2>(LayerOf(topology_));
  const auto old_workspace = workspace_;
  const auto reconnect = [&](IName* context) {
    // Unbinds first, so that the result depends on this search and not on an earlier one.
    EXPECT_OK(layer->Disconnect());
    // The 1 is neither VARIANT_TRUE nor VARIANT_FALSE, so a call that left it unwritten would fail
    // the comparison below.
    VARIANT_BOOL connected = 1;
    EXPECT_OK(layer->ConnectStoredName(context, &connected));
    EXPECT_EQ(connected, ToVariantBool(IsBound(layer)));
    return connected;
  };
  // From here on the fixture's members belong to the new workspace, while the layer is still bound
  // to the old one.
  Build(MakeWorkspace(), L"moved");
  const auto other = NewInfo(L"other");
  ASSERT_OK(other->Commit());

  // A layer that is already bound answers yes and stays where it is, whatever the context.
  EXPECT_TRUE(Get(layer, &IDataLayer::ConnectStoredName, NameOf(parcels_)));
  EXPECT_TRUE(Get(layer, &IDataLayer2::InWorkspace, old_workspace));
  EXPECT_FALSE(reconnect(nullptr));
  // A lone table is no help, even in the workspace that holds the topology; a class beside the
  // topology is, as the next call shows.
  EXPECT_FALSE(reconnect(NameOf(MakeTable(workspace_, {L"alone"}))));
  EXPECT_TRUE(reconnect(NameOf(parcels_)));
  EXPECT_TRUE(Get(layer, &IDataLayer2::InWorkspace, workspace_));
  EXPECT_FALSE(Get(layer, &IDataLayer2::InWorkspace, old_workspace));
  EXPECT_TRUE(IsBound(Reload(layer)));
  // If the context is itself a topology it is taken as it is, even under another name, and its
  // name becomes the stored one.
  EXPECT_TRUE(reconnect(NameOf(Get(other, &ITopologyInfo::get_Topology))));
  EXPECT_EQ(Get(StoredNameOf(layer), &IDatasetName::get_Name), L"other");
}

TEST_F(TopologySource, ConnectsOnlyToATopology) {
  const auto layer = As<IDataLayer>(LayerOf(nullptr));
  VARIANT_BOOL supported = VARIANT_FALSE;
  EXPECT_HR(layer->get_DataSourceSupported(nullptr, &supported), E_POINTER);
  EXPECT_TRUE(Get(layer, &IDataLayer::get_DataSourceSupported, NameOf(topology_)));
  EXPECT_FALSE(Get(layer, &IDataLayer::get_DataSourceSupported, NameOf(parcels_)));
  EXPECT_OK(layer->Connect(NameOf(topology_)));
  // A refused source leaves the previous one in place, so the name is still "survey".
  EXPECT_HR(layer->Connect(NameOf(parcels_)), E_FAIL);
  EXPECT_EQ(Get(StoredNameOf(layer), &IDatasetName::get_Name), L"survey");
  // Null clears the stored name but doesn't unbind the layer.
  EXPECT_OK(layer->Connect(nullptr));
  EXPECT_TRUE(IsBound(layer));
  EXPECT_FALSE(StoredNameOf(layer));
}

TEST_F(TopologySource, SavesARelativePathAndKeepsTheFullOne) {
  const TempFolder folder;
  Build(MakeWorkspace(folder / L"land.db"), L"land");
  const auto layer = LayerOf(topology_);
  As<IDataLayer>(layer)->put_RelativeBasePath(BString{PathText(folder.Path())});
  const Bytes saved = Save(layer);
  ExpectStreamFailuresReported(layer);
  // The relative path goes into the stream only; the layer's own name keeps the full one.
  EXPECT_EQ(StoredPathOf(layer), folder / L"land.db");

  const TempFolder moved;
  // Both files exist while loading, so the path found afterwards tells which of them was used.
  copy_file(folder.Path() / "land.db", moved.Path() / "land.db");
  const auto earlier = std::filesystem::current_path();
  current_path(moved.Path());
  EXPECT_OK(Load(layer, saved));
  // The current directory belongs to the whole process, so it is put back before anything is
  // checked.
  current_path(earlier);
  EXPECT_TRUE(IsBound(layer));
  EXPECT_EQ(StoredPathOf(layer), moved / L"land.db");
}

TEST_F(TopologySource, DescribesItsSourceAndTolerance) {
  EXPECT_EQ(DetailsOf(LayerOf(nullptr)), L"> <Invalid data source>");
  const String start =
      L"> Data Type: Personal Dorbank Topology\r\n> Topology: survey\r\n> Feature Dataset: land\r\n"
      L"> Database: " +
      Get(workspace_, &IWorkspace::get_Path) + L"\r\n> Cluster Tolerance: ";
  // Written without an exponent or trailing zeros; 1e-11 is too small for the digits shown and
  // becomes 0.
  const std::pair<double, const wchar_t*> cases[] = {{0.001, L"0.001"}, {100, L"100"}, {0, L"0"}, {1e-11, L"0"}};
  for (const auto& [tolerance, text] : cases) {
    const auto info = InfoOf(topology_);
    info->put_ClusterTolerance(tolerance);
    // The tolerance has to be committed before the new layer is made to describe it.
    ASSERT_OK(info->Commit());
    EXPECT_EQ(DetailsOf(LayerOf(topology_)), String{start + text + L"\r\n"});
  }
}

/// The name of a remote workspace, which is its own connection properties.
class RemoteName final : public Object<RemoteName, IWorkspaceName, IPropertySet> {
 public:
  HRESULT get_Type(quorWorkspaceType* type) override { return Answer(type, quorWorkspaceType::RemoteDatabase); }
  HRESULT get_ConnectionProperties(IPropertySet** properties) override { return Answer(properties, this); }
  // Pairs the test's keys with the values of source by position and drops the names that source
  // has. The two lists may differ in length.
  HRESULT GetAllProperties(VARIANT* names, VARIANT* values) override {
    Answer(names, MakeVariantArray(keys));
    return source->GetAllProperties(Variant{}.Put(), values);
  }

  // The methods from here on refuse, so the description must manage with the type and the full
  // list of properties.
  HRESULT get_PathName(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_PathName(BSTR) override { return E_NOTIMPL; }
  HRESULT put_WorkspaceFactoryID(REFCLSID) override { return E_NOTIMPL; }
  HRESULT get_WorkspaceFactory(IWorkspaceFactory**) override { return E_NOTIMPL; }
  HRESULT putref_ConnectionProperties(IPropertySet*) override { return E_NOTIMPL; }
  HRESULT get_Count(LONG*) override { return E_NOTIMPL; }
  HRESULT GetProperty(BSTR, VARIANT*) override { return E_NOTIMPL; }
  HRESULT SetProperty(BSTR, VARIANT) override { return E_NOTIMPL; }
  HRESULT RemoveProperty(BSTR) override { return E_NOTIMPL; }

  StringArray keys;
  /// Gives the values.
  ComPtr<IPropertySet> source;
};

TEST_F(TopologySource, NeverPublishesThePassword) {
  const auto layer = LayerOf(topology_);
  // Unbinding keeps the stored name, and the description is then drawn from that name.
  layer->putref_Topology(nullptr);
  const auto workspace = Make<RemoteName>();
  StoredNameOf(layer)->putref_WorkspaceName(workspace);
  // The names a to d serve only to order the values; the second value falls to the password key.
  workspace->source = host::MakePropertySet(
      {{L"a", Variant{5151}}, {L"b", Variant{L"secret"}}, {L"c", Variant{L"{0}"}}, {L"d", Variant{L"Ann"}}});
  const String start = L"> Data Type: Enterprise Dorbank Topology\r\n> Topology: survey\r\n> Feature Dataset: land\r\n";
  for (const wchar_t* key : {L"PASSWORD", L"password", L"PassWord"}) {
    // Each label keeps its first letter and lowers the rest: INSTANCE gives "Instance", uSER gives
    // "user". The password is left out in any case of letters, and so are ProviderClsid and the
    // fifth key, which has no value.
    workspace->keys = {L"INSTANCE", key, L"ProviderClsid", L"uSER", L"WITHOUT_VALUE"};
    EXPECT_EQ(DetailsOf(layer), String{start + L"> Instance: 5151\r\n> user: Ann\r\n"});
  }
  // One key against four values: the surplus values are ignored.
  workspace->keys = {L"INSTANCE"};
  EXPECT_EQ(DetailsOf(layer), String{start + L"> Instance: 5151\r\n"});
  // With no workspace name the type falls back to Personal, and the lines about the database are
  // left out.
  StoredNameOf(layer)->putref_WorkspaceName(nullptr);
  EXPECT_EQ(DetailsOf(layer),
            L"> Data Type: Personal Dorbank Topology\r\n> Topology: survey\r\n> Feature Dataset: land\r\n");
}

}  // namespace
}  // namespace quor::test
