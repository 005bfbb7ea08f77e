/*
 * Checks how a feature cache grows a square around a point and collects the features inside it.
 * Each search needs Initialize first, for the centre and size, and then an add call. The roads lie
 * on the x axis, so one coordinate decides whether a road is found.
 */
#include "plotra/feature_cache.h"

#include <filesystem>

#include "orlan/layer_enum.h"
#include "tests/companions/roads.h"

namespace quor::test {
namespace {

class FeatureCache : public RoadsTest {
 protected:
  void AddRoadsAt(const std::vector<double>& xs) {
    for (const double x : xs) AddRoad({{L"Shape", MakePoint(x, 0)}});
  }

  /// The count after a search that starts with a square from -5 to 5.
  LONG Fill(IEnvelope* extent = nullptr) {
    EXPECT_OK(cache_->Initialize(MakePoint(0, 0), 10));
    EXPECT_OK(cache_->AddFeatures(As<IFeatureClass>(roads_), extent));
    return Get(cache_, &IFeatureCache2::get_Count);
  }

  bool Covers(double x) { return Get(cache_, &IFeatureCache2::PointInCache, MakePoint(x, 0)); }

  ComPtr<IFeatureCache2> cache_ = Create<IFeatureCache2>(CLSID_FeatureCache);
};

// With roads at 8 and 70 the first pass, up to 5, finds nothing and the square stays. With 1 and
// 15 added, the passes up to 5, 10 and 20 find one road each, and the pass up to 40 finds none and
// ends the search; 70 is not reached.
TEST_F(FeatureCache, DoublesItsSquareUntilAPassFindsNothingNew) {
  AddRoadsAt({8, 70});
  EXPECT_EQ(Fill(), 0);
  EXPECT_TRUE(Covers(5) && !Covers(6));

  AddRoadsAt({1, 15});
  EXPECT_EQ(Fill(), 3);
  EXPECT_TRUE(Covers(40) && !Covers(41));
  // The extent ends at 9 and cuts off the road at 15. The count of 2 also shows that a new search
  // starts over.
  EXPECT_EQ(Fill(MakeEnvelope({-100, -100, 9, 100})), 2);

  // The features are not recycled.
  EXPECT_FALSE(SameObject(Get(cache_, &IFeatureCache2::get_Feature, 0), Get(cache_, &IFeatureCache2::get_Feature, 1)));
  ComPtr<IFeature> none;
  for (const LONG index : {-1, 2}) EXPECT_HR(cache_->get_Feature(index, none.Put()), E_INVALIDARG);
}

// Ten features are not yet above the limit, so the square grows to 10 and takes in 8. Eleven stop
// it before 15.
TEST_F(FeatureCache, StopsGrowingAboveTenFeatures) {
  AddRoadsAt(std::vector<double>(10, 1));
  AddRoadsAt({8, 15});
  EXPECT_EQ(Fill(), 11);
}

TEST_F(FeatureCache, FailsWhenACursorDoes) {
  const TempFolder folder;
  const String path = folder / L"cut.shp";
  WriteShapefile(path, {{L"NAME"}}, {{MakePoint(1, 0), L"a"}, {MakePoint(2, 0), L"b"}});
  const auto file = folder.Path() / "cut.shp";
  // Cutting the last bytes damages the second record, so the cursor fails after one good feature,
  // which stays in the cache.
  resize_file(file, file_size(file) - 4);
  cache_->Initialize(MakePoint(0, 0), 10);
  EXPECT_HR(cache_->AddFeatures(OpenShapefile(path), nullptr), E_FAIL);
  EXPECT_EQ(Get(cache_, &IFeatureCache2::get_Count), 1);
}

// The layer without a class is skipped. The other two share one class, so its single road is
// counted twice.
TEST_F(FeatureCache, SearchesTheClassOfEveryBoundLayer) {
  AddRoadsAt({1});
  LayerEnum list;
  for (const auto& layer : std::vector<ComPtr<ICorvel>>{layer_, Create<ICorvel>(CLSID_Corvel), LayerOver(roads_)})
    list.Add(layer);
  ComPtr<IEnumLayer> layers;
  ASSERT_OK(list.Enumerate(layers.Put()));
  EXPECT_HR(cache_->AddLayerFeatures(layers, nullptr), E_FAIL) << "there is no square yet";
  cache_->Initialize(MakePoint(0, 0), 10);
  EXPECT_OK(cache_->AddLayerFeatures(layers, nullptr));
  EXPECT_EQ(Get(As<IFeatureCache>(cache_), &IFeatureCache::get_Count), 2);
  EXPECT_HR(As<IFeatureCache>(cache_)->AddFeatures(nullptr), E_UNEXPECTED);
}

}  // namespace
}  // namespace quor::test
