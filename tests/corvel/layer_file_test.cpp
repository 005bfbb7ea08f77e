/*
 * Saves layers to files, opens them again and checks that they come back whole or not at all. Each
 * test runs in a temporary folder that is also the current directory, so short relative paths lead
 * there, and the messages shown to the user are recorded for comparison. Broken files are written
 * by hand as compound files. The later tests build a layer that depends on a database, joins, time
 * and a selection, and compare its pixels or its bytes before and after the round trip.
 */
#include "host/data/layer_file.h"

#include <fstream>

#include "host/system/makers.h"
#include "plotra/class_breaks_renderer.h"
#include "plotra/group_layer.h"
#include "plotra/hyperlink.h"
#include "plotra/layer_links.h"
#include "plotra/layer_time.h"
#include "qvcore/clone.h"
#include "tests/support/display.h"
#include "tests/support/layer_files.h"
#include "tests/support/layers.h"

namespace quor::test {
namespace {

class LayerFile : public testing::Test {
 protected:
  /// A compound file with one stream.
  String WriteCompoundFile(const wchar_t* stream_name, const Bytes& content) const {
    // STGM_CREATE lets a later call in the same test replace the file of the one before. A stream
    // in a compound file can be opened only with exclusive sharing.
    constexpr DWORD kMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    const String path = folder_ / L"made.lyr";
    // Both pointers are released on return, the stream before its storage, so the file is closed
    // by the time a test opens it.
    ComPtr<IStorage> storage;
    ComPtr<IStream> stream;
    EXPECT_OK(StgCreateDocfile(path.c_str(), kMode, 0, storage.Put()));
    EXPECT_OK(storage->CreateStream(stream_name, kMode, 0, 0, stream.Put()));
    EXPECT_OK(QvStreamWrite(stream, content.data(), content.size()));
    return path;
  }

  static ComPtr<ILayer> MakeGroup(const wchar_t* name) {
    const auto group = Create<ILayer>(CLSID_GroupLayer);
    group->put_Name(BString{name});
    return group;
  }

  RecordedServices services_;
  TempFolder folder_;
  // The order of the members matters: this one needs the folder's path, and as the last member it
  // is destroyed first, so the folder is no longer current when it is removed.
  InDirectory inside_{folder_.Path()};
};

TEST_F(LayerFile, HoldsAnyKindOfLayer) {
  create_directory(folder_.Path() / "maps");
  // One path has no folder. The other has a forward slash, a letter outside ASCII and an extension
  // in capitals.
  for (const wchar_t* path : {L"bare.lyr", L"maps/Über.LYR"}) {
    ASSERT_OK(host::SaveLayerFile(MakeGroup(L"Roads"), path));
    const auto opened = OpenLayer(path);
    EXPECT_TRUE(Is<IGroupLayer>(opened));
    EXPECT_EQ(Get(opened, &ILayer::get_Name), L"Roads");
    EXPECT_TRUE(inside_.IsCurrent());
  }
}

TEST_F(LayerFile, IsReportedOnlyWhenItOpensAndGivesNoLayer) {
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before the file is opened.
  std::ofstream{"text.lyr"} << "no compound file";
  EXPECT_FALSE(OpenLayer(L"text.lyr"));
  EXPECT_FALSE(OpenLayer(L"missing/none.lyr"));
  // A file that is no compound file, or is not there, gives no layer and no message either.
  // Messages begin once the storage can be opened.
  EXPECT_THAT(services_.messages, IsEmpty());

  const auto stored = [](IUnknown* object) { return BytesOf([&](StreamWriter& out) { out.Object(object); }); };
  const Bytes group = stored(MakeGroup(L"Roads"));
  // The complete group opens, which shows that the handmade file is sound and that the failures
  // below come from the one thing changed in each.
  EXPECT_TRUE(OpenLayer(WriteCompoundFile(L"Layer", group)));
  EXPECT_FALSE(OpenLayer(WriteCompoundFile(L"Map", group)));
  // A single missing byte at the end is enough to reject the layer.
  EXPECT_FALSE(OpenLayer(WriteCompoundFile(L"Layer", {group.begin(), group.end() - 1})));
  EXPECT_FALSE(OpenLayer(WriteCompoundFile(L"Layer", stored(Create<IUnknown>(CLSID_FeatureIDSet)))));
  EXPECT_FALSE(OpenLayer(WriteCompoundFile(L"Layer", stored(nullptr))));
  // There is one message for each of the four files that opened as storage but held no usable
  // layer: wrong stream, cut short, another kind of object, and null.
  ASSERT_EQ(services_.messages.size(), 4u);
  EXPECT_EQ(services_.messages.back().caption, L"Add Layer Failed");
  EXPECT_TRUE(services_.messages.back().text.starts_with(L"Adding the selected layer file failed."));
  EXPECT_TRUE(inside_.IsCurrent());
}

/// An extension that fails to save, and its layer with it.
struct Unsavable final : Object<Unsavable, AlwaysDirty> {
  static constexpr CLSID kClassID{0x0BAD5A7E, 0x5A7E, 0x4C11, {0x9B, 1, 2, 3, 4, 5, 6, 7}};
  HRESULT Load(IStream*) override { return E_NOTIMPL; }
  // The test expects this same code from SaveLayerFile, so the cause has to reach the caller
  // unchanged.
  HRESULT Save(IStream*, BOOL) override { return STG_E_MEDIUMFULL; }
};

TEST_F(LayerFile, AFailedSaveLeavesTheOldFileAndNothingElse) {
  ASSERT_OK(host::SaveLayerFile(MakeGroup(L"first"), L"a.lyr"));
  // Saving over an existing file has to work first, so that there is an older layer the failed
  // save could damage.
  ASSERT_OK(host::SaveLayerFile(MakeGroup(L"second"), L"a.lyr"));
  const auto broken = MakeGroup(L"third");
  As<ILayerExtensions>(broken)->AddExtension(Make<Unsavable>());
  EXPECT_HR(host::SaveLayerFile(broken, L"a.lyr"), STG_E_MEDIUMFULL);
  EXPECT_TRUE(FAILED(host::SaveLayerFile(MakeGroup(L"fourth"), L"missing/a.lyr")));

  EXPECT_EQ(Get(OpenLayer(L"a.lyr"), &ILayer::get_Name), L"second");
  // Only "a.lyr" is in the folder, so neither failure left a partly written file or a new folder
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator{folder_.Path()}, {}), 1);
}

/// A layer that uses all it has, over a database in the folder "project".
class FullLayerFile : public LayerFile {
 protected:
  // The layer is painted at the early date, so a town founded at the late one does not show.
  static constexpr DATE kEarly = 30000;
  static constexpr DATE kLate = 40000;

  ComPtr<IGeoCorvel> MakeFullLayer() const {
    using enum quorFieldType;
    create_directory(folder_.Path() / "project");
    const auto database = MakeWorkspace(folder_ / L"project/data.db");
    const auto town = [](double x, const wchar_t* name, DATE founded) {
      return RowValues{MakePoint(x, 50), name, Variant::Date(founded)};
    };
    // The towns stand 15 apart and get the IDs 1 to 6 in this order. Yew alone has the late date.
    const auto towns = MakeFeatureClass(database, {L"towns", {{L"NAME"}, {L"FOUNDED", Date}}},
                                        {town(10, L"Ash", kEarly), town(25, L"Elm", kEarly), town(40, L"Fir", kEarly),
                                         town(55, L"Oak", kEarly), town(70, L"Yew", kLate), town(85, L"Bay", kEarly)});
    // Bay has no row here, so the inner join drops it. Elm alone has 50 people, which puts it in
    // the second class of the renderer.
    const auto census = MakeTable(database, {L"census", {{L"TOWN"}, {L"POP", Integer}}},
                                  {{L"Ash", 5}, {L"Elm", 50}, {L"Fir", 5}, {L"Oak", 5}, {L"Yew", 5}});
    const auto events = MakeTable(database, {L"events", {{L"PLACE"}}});

    const auto layer = LayerOver(towns);
    // The join comes first, because the renderer, the definition and the time field below use
    // names such as "census.POP" and "towns.NAME" that exist only on the joined table.
    EXPECT_OK(As<IDisplayRelationshipClass>(layer)->DisplayRelationshipClass(
        MakeRelationship(towns, L"NAME", census, L"TOWN"), quorJoinOption::Inner));
    EXPECT_OK(As<IRelationshipClassCollectionEdit>(layer)->AddRelationshipClass(
        MakeRelationship(towns, L"NAME", events, L"PLACE")));
    EXPECT_OK(layer->putref_Renderer(MakeTwoBreaks(L"census.POP")));
    EXPECT_OK(As<ICorvelDefinition>(layer)->put_DefinitionExpression(BString{L"towns.NAME <> 'Oak'"}));
    // ID 3 is Fir, which passes the join, the definition and the time, so the selection colour has
    // something to show on.
    EXPECT_OK(As<IFeatureSelection>(layer)->putref_SelectionSet(SelectionOf(towns, {3})));
    const auto link = Create<IHyperlink>(CLSID_FeatureHyperlink);
    link->put_Link(BString{L"ash.pdf"});
    EXPECT_OK(As<IHyperlinkContainer>(layer)->AddHyperlink(link));
    As<ITimeData>(layer)->put_UseTime(VARIANT_TRUE);
    As<ITimeTableDefinition>(layer)->put_StartTimeFieldName(BString{L"towns.FOUNDED"});
    FieldInfoOf(layer, L"census.POP")->put_Alias(BString{L"People"});
    Get(As<IGeoDataset>(layer), &IGeoDataset::get_Extent);
    return layer;
  }

  static ComPtr<host::ImageDisplay> Painted(ILayer* layer) {
    const auto image = Make<host::ImageDisplay>();
    image->putref_TimeValue(host::MakeTimeExtent(kEarly, kEarly));
    EXPECT_OK(layer->Draw(quorDrawPhase::Geography, image, nullptr));
    // The selection is painted last so that its colour covers that of the class beneath.
    EXPECT_OK(layer->Draw(quorDrawPhase::Selection, image, nullptr));
    return image;
  }
};

TEST_F(FullLayerFile, PaintsTheSamePixelsWhenItsFolderHasMovedAndAnotherIsCurrent) {
  auto layer = MakeFullLayer();
  const auto before = Painted(layer);
  std::vector<COLORREF> colors;
  for (const double x : {10, 25, 40, 55, 70, 85}) colors.push_back(before->PixelAt({x, 50}));
  // The two classes and the selection; then what the definition, the time and the join each leave out.
  EXPECT_THAT(colors, ElementsAre(kRed, kGreen, RGB(0, 255, 255), kWhite, kWhite, kWhite));
  const StringArray aliases = AliasesOf(layer);

  // Paths are to be stored relative to this folder, which holds both the database and the layer
  // file. They still lead to the data after the two have moved together.
  As<IDataLayer>(layer)->put_RelativeBasePath(BString{folder_ / L"project"});
  ASSERT_OK(host::SaveLayerFile(layer, L"project/towns.lyr"));
  // The layer has to let go of the database before the rename, since Windows does not move a
  // folder with open files in it.
  layer.Reset();
  std::filesystem::rename("project", "moved");

  const auto opened = OpenLayer(L"moved/towns.lyr");
  ASSERT_TRUE(opened);
  EXPECT_TRUE(inside_.IsCurrent());
  // Equal pixels cover the join, the definition, the time, the renderer and the selection at once,
  // since each of them decides the colour of at least one town.
  EXPECT_TRUE(SamePixels(Painted(opened), before));
  EXPECT_EQ(AliasesOf(opened), aliases);
  EXPECT_EQ(Drain(Get(As<IRelationshipClassCollection>(opened), &IRelationshipClassCollection::get_RelationshipClasses))
                .size(),
            1u);
  EXPECT_EQ(Get(Get(As<IHyperlinkContainer>(opened), &IHyperlinkContainer::get_Hyperlink, 0), &IHyperlink::get_Link),
            L"ash.pdf");
  EXPECT_THAT(services_.messages, IsEmpty());
}

TEST_F(FullLayerFile, SavesTheSameBytesAgainAtEveryDocumentVersion) {
  const auto layer = MakeFullLayer();
  for (LONG number = quorTelvarVersion0; number <= quorTelvarVersionCurrent; ++number) {
    const auto version = static_cast<quorTelvarVersion>(number);
    // Both sides are written at the same version. What an older version cannot hold is missing
    // from both, so just a loss or change within the round trip shows up.
    EXPECT_TRUE(Save(Reload(layer, version), version) == Save(layer, version)) << "at version " << number;
  }
}

}  // namespace
}  // namespace quor::test
