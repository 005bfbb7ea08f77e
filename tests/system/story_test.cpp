// One map with every kind of layer, from its first draw to its repair after the data has moved.
#include <algorithm>
#include <filesystem>

#include "host/data/layer_file.h"
#include "host/elements/makers.h"
#include "plotra/class_breaks_renderer.h"
#include "plotra/graphics_layer.h"
#include "plotra/group_layer.h"
#include "plotra/identify.h"
#include "plotra/layer_query.h"
#include "tests/support/annotation.h"
#include "tests/support/byte_search.h"
#include "tests/support/export_records.h"
#include "tests/support/layer_files.h"
#include "tests/topology/fixture.h"

namespace quor::test {
namespace {

// The view's 400 by 240 pixels cover 100 by 60 map units, which is 4 pixels to the unit on both
// axes. The tests give PixelAt map coordinates.
const host::View kView{400, 240, {0, 0, 100, 60}};
constexpr COLORREF kSelected = RGB(0, 255, 255);

// The base class has already built a topology elsewhere. MakeMap builds it again in a file, since
// the story needs a database that can be moved.
class Story : public TopologyTest {
 protected:
  /// Top first: graphics, annotation, towns by population, and the topology's errors.
  ComPtr<IGroupLayer> MakeMap() {
    // The database gets a folder of its own, so that renaming the folder moves the data while the
    // layer file beside it stays put.
    create_directory(folder_.Path() / "old");
    Build(MakeWorkspace(folder_ / L"old/data.db"), L"land");
    AddErrors();

    const auto graphics = Create<IGraphicsContainer>(CLSID_CompositeGraphicsLayer);
    graphics->AddElement(host::MakeShapeElement(MakePoint(90, 10), host::MakeMarker(kBlue)), 0);
    const auto labels = MakeAnnotationClass(workspace_, {.name = L"labels", .spatial_reference = degrees_},
                                            {MakeRecord("Ash", {{62, 25}})});

    const auto map = Create<IGroupLayer>(CLSID_GroupLayer);
    // This order fixes the indices that the test relies on: graphics 0, annotation 1, towns 2,
    // topology 3.
    for (const auto& layer : {As<ILayer>(graphics), As<ILayer>(AnnotationLayerOver(labels)), As<ILayer>(MakeTowns()),
                              As<ILayer>(LayerOf(topology_))}) {
      EXPECT_OK(map->Add(layer));
    }
    // From here only the layers hold the database, so releasing the map is enough to let go of the
    // file before its folder is renamed.
    Close();
    return map;
  }

  ComPtr<IGeoCorvel> MakeTowns() {
    const auto towns = MakeFeatureClass(workspace_, {L"towns", {{L"NAME"}}},
                                        {{MakePoint(10, 50, degrees_), L"Ash"},
                                         {MakePoint(30, 50, degrees_), L"Elm"},
                                         {MakePoint(50, 50, degrees_), L"Fir"}});
    const auto census = MakeTable(workspace_, {L"census", {{L"TOWN"}, {L"POP", quorFieldType::Integer}}},
                                  {{L"Ash", 5}, {L"Elm", 50}, {L"Fir", 5}});
    const auto layer = LayerOver(towns);
    layer->put_Name(BString{L"Towns"});
    // The join comes before the renderer, because census.POP exists only in the joined rows. It
    // also makes field names qualified, hence towns.NAME in SelectFir.
    EXPECT_OK(As<IDisplayRelationshipClass>(layer)->DisplayRelationshipClass(
        MakeRelationship(towns, L"NAME", census, L"TOWN"), quorJoinOption::Outer));

    EXPECT_OK(layer->putref_Renderer(MakeTwoBreaks(L"census.POP")));
    return layer;
  }

  static ComPtr<ILayer> Child(IUnknown* map, LONG index) {
    return Get(As<ICompositeLayer>(map), &ICompositeLayer::get_Layer, index);
  }

  static void SelectFir(IUnknown* map) {
    EXPECT_OK(As<IFeatureSelection>(Child(map, 2))
                  ->SelectFeatures(Where(L"towns.NAME = 'Fir'"), quorSelectionMethod::Replace, VARIANT_FALSE));
  }

  // Draws all phases on one display, with the selection last so that it covers the symbols beneath
  // it.
  template <class Display>
  static ComPtr<Display> DrawOn(ILayer* map) {
    const auto display = Make<Display>(kView);
    for (const auto phase : {quorDrawPhase::Geography, quorDrawPhase::Annotation, quorDrawPhase::Selection}) {
      EXPECT_OK(map->Draw(phase, display, nullptr));
    }
    return display;
  }

  TempFolder folder_;
  RecordedServices services_;
};

TEST_F(Story, AMapIsDrawnAskedExportedSavedAndRepairedToTheSamePixels) {
  ComPtr<ILayer> map = MakeMap();
  SelectFir(map);
  const auto before = DrawOn<host::ImageDisplay>(map);
  // Ash has 5 people and falls in the red class, Elm has 50 and falls in the green one. Fir also
  // has 5 but shows the selection colour instead.
  EXPECT_EQ(before->PixelAt({10, 50}), kRed);
  EXPECT_EQ(before->PixelAt({30, 50}), kGreen);
  EXPECT_EQ(before->PixelAt({50, 50}), kSelected);
  EXPECT_EQ(before->PixelAt({90, 10}), kBlue);
  EXPECT_GT(CountPixels(before, kErrorColor), 0U);
  // The one text comes from the annotation. The town called Ash is drawn as a marker without a
  // label.
  EXPECT_EQ(std::ranges::count(DrawOn<RecordingDisplay>(map)->Drawn(), L"Ash", &DisplayCall::text), 1);

  // The box reaches 1 unit around Elm at (30, 50), and the nearest towns are 20 units away.
  auto found = Get(As<IIdentify>(map), &IIdentify::Identify, MakeEnvelope({29, 49, 31, 51}));
  ASSERT_EQ(Get(found, &IArray::get_Count), 1);
  EXPECT_EQ(Get(As<IIdentifyObj>(Get(found, &IArray::get_Element, 0)), &IIdentifyObj::get_Name), L"Elm");
  // The found objects must not keep the database in use when its folder is renamed.
  found.Reset();

  {
    const Exporting exporting{{.layers = true, .attributes = true}};
    const auto comments = DrawOn<host::MetafileDisplay>(map)->TakeComments();
    const auto holds = [&](const Bytes& wanted) {
      return std::ranges::any_of(comments, [&](const auto& comment) { return FindBytes(comment, wanted).has_value(); });
    };
    EXPECT_TRUE(holds(Record({}, {u"Towns"})));
    // 50 is Elm's population, so the exported attributes include those of the joined table.
    EXPECT_TRUE(holds(Record({}, {u"50"})));
  }

  ASSERT_OK(host::SaveLayerFile(map, folder_ / L"map.lyr"));
  map.Reset();
  std::filesystem::rename(folder_.Path() / "old", folder_.Path() / "new");
  map = OpenLayer(folder_ / L"map.lyr");
  ASSERT_TRUE(map);

  const auto factory = Create<IWorkspaceFactory>(CLSID_DatabaseWorkspaceFactory);
  const auto database = Get(factory, &IWorkspaceFactory::OpenFromFile, BString{folder_ / L"new/data.db"}, 0);
  // Any name from the moved database can serve as the context. No layer here draws parcels by
  // itself; the name only shows where the data is now.
  const auto context =
      NameOf(Get(As<IFeatureWorkspace>(database), &IFeatureWorkspace::OpenFeatureClass, BString{L"parcels"}));
  // Layer 0 holds its graphics itself and needs no repair.
  for (const LONG index : {1, 2, 3}) {
    const auto child = Child(map, index);
    EXPECT_FALSE(Get(child, &ILayer::get_Valid)) << index;
    EXPECT_TRUE(Get(As<IDataLayer>(child), &IDataLayer::ConnectStoredName, context)) << index;
    EXPECT_TRUE(Get(child, &ILayer::get_Valid)) << index;
  }
  // The first image was drawn with Fir selected, so the reopened map needs the same selection
  // before the two are compared.
  SelectFir(map);
  EXPECT_TRUE(SamePixels(DrawOn<host::ImageDisplay>(map), before));
  EXPECT_THAT(services_.messages, IsEmpty());
}

}  // namespace
}  // namespace quor::test
