#include "host/data/layer_file.h"

#include <fstream>

#include "plotra/group_layer.h"
#include "qvcore/clone.h"
#include "tests/corvel/layer_files.h"

namespace quor::test {
namespace {

class LayerFile : public testing::Test {
 protected:
  /// A compound file with one stream.
  String WriteCompoundFile(const wchar_t* stream_name, const Bytes& content) const {
    constexpr DWORD kMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    const String path = folder_ / L"made.lyr";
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
  InDirectory inside_{folder_.Path()};
};

TEST_F(LayerFile, HoldsAnyKindOfLayer) {
  create_directory(folder_.Path() / "maps");
  for (const wchar_t* path : {L"bare.lyr", L"maps/Über.LYR"}) {
    ASSERT_OK(host::SaveLayerFile(MakeGroup(L"Roads"), path));
    const auto opened = OpenLayer(path);
    EXPECT_TRUE(Is<IGroupLayer>(opened));
    EXPECT_EQ(Get(opened, &ILayer::get_Name), L"Roads");
    EXPECT_TRUE(inside_.IsCurrent());
  }
}

TEST_F(LayerFile, IsReportedOnlyWhenItOpensAndGivesNoLayer) {
  std::ofstream{"text.lyr"} << "no compound file";
  EXPECT_FALSE(OpenLayer(L"text.lyr"));
  EXPECT_FALSE(OpenLayer(L"missing/none.lyr"));
  EXPECT_THAT(services_.messages, IsEmpty());

  const auto stored = [](IUnknown* object) { return BytesOf([&](StreamWriter& out) { out.Object(object); }); };
  const Bytes group = stored(MakeGroup(L"Roads"));
  EXPECT_TRUE(OpenLayer(WriteCompoundFile(L"Layer", group)));
  EXPECT_FALSE(OpenLayer(WriteCompoundFile(L"Map", group)));
  EXPECT_FALSE(OpenLayer(WriteCompoundFile(L"Layer", {group.begin(), group.end() - 1})));
  EXPECT_FALSE(OpenLayer(WriteCompoundFile(L"Layer", stored(Create<IUnknown>(CLSID_FeatureIDSet)))));
  EXPECT_FALSE(OpenLayer(WriteCompoundFile(L"Layer", stored(nullptr))));
  ASSERT_EQ(services_.messages.size(), 4u);
  EXPECT_EQ(services_.messages.back().caption, L"Add Layer Failed");
  EXPECT_TRUE(services_.messages.back().text.starts_with(L"Adding the selected layer file failed."));
  EXPECT_TRUE(inside_.IsCurrent());
}

/// An extension that fails to save, and its layer with it.
struct Unsavable final : Object<Unsavable, AlwaysDirty> {
  static constexpr CLSID kClassID{0x0BAD5A7E, 0x5A7E, 0x4C11, {0x9B, 1, 2, 3, 4, 5, 6, 7}};
  HRESULT Load(IStream*) override { return E_NOTIMPL; }
  HRESULT Save(IStream*, BOOL) override { return STG_E_MEDIUMFULL; }
};

TEST_F(LayerFile, AFailedSaveLeavesTheOldFileAndNothingElse) {
  ASSERT_OK(host::SaveLayerFile(MakeGroup(L"first"), L"a.lyr"));
  ASSERT_OK(host::SaveLayerFile(MakeGroup(L"second"), L"a.lyr"));
  const auto broken = MakeGroup(L"third");
  As<ILayerExtensions>(broken)->AddExtension(Make<Unsavable>());
  EXPECT_HR(host::SaveLayerFile(broken, L"a.lyr"), STG_E_MEDIUMFULL);
  EXPECT_TRUE(FAILED(host::SaveLayerFile(MakeGroup(L"fourth"), L"missing/a.lyr")));

  EXPECT_EQ(Get(OpenLayer(L"a.lyr"), &ILayer::get_Name), L"second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator{folder_.Path()}, {}), 1);
}

}  // namespace
}  // namespace quor::test
