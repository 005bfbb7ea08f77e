// The ID set is tested here, since it shows on both platforms that arrays and streams come out alike.
#include "plotra/feature_id_set.h"

#include "tests/support/test.h"

namespace quor::test {
namespace {

ComPtr<IFeatureIDSet> SetOf(std::initializer_list<LONG> ids) {
  auto set = Create<IFeatureIDSet>(CLSID_FeatureIDSet);
  // Adding an ID that is already there must succeed too: the next test adds 17 twice and expects
  // to see it once.
  for (const LONG id : ids) EXPECT_OK(set->Add(id));
  return set;
}

std::vector<LONG> IdsOf(IFeatureIDSet* set) {
  const Variant ids = Get(set, &IFeatureIDSet::get_IDs);
  EXPECT_EQ(ids.vt, VT_ARRAY | VT_I4);
  const SafeArray array{ids};
  const auto elements = array.Elements<LONG>(VT_I4);
  return {elements.begin(), elements.end()};
}

TEST(FeatureIDSet, ListsAndSavesItsIdsInBucketOrder) {
  const auto set = SetOf({16, 17, -1, 35, 1, 0, 18, 17});
  // The order fits a table of 17 buckets with ascending IDs in each: 0 and 17 leave 0, then 1, 18
  // and 35 leave 1, and 16 comes last.
  EXPECT_THAT(IdsOf(set), ElementsAre(0, 17, -1, 1, 18, 35, 16));
  // Two bytes of version, four of count (7, as the second 17 is dropped), then four for each ID,
  // low byte first.
  EXPECT_EQ(Save(set), (Bytes{1,   0, 7, 0, 0, 0,  0, 0, 0, 0,  17, 0, 0, 0,  255, 255, 255,
                              255, 1, 0, 0, 0, 18, 0, 0, 0, 35, 0,  0, 0, 16, 0,   0,   0}));
  EXPECT_EQ(IdsOf(As<IFeatureIDSet>(Reload(set))), IdsOf(set));
  ExpectStreamFailuresReported(set);
}

TEST(FeatureIDSet, AFullStreamKeepsTheIdsWrittenBeforeIt) {
  const auto stream = Make<TestStream>();
  stream->FailAt(10);  // room for the version, the count and one ID
  EXPECT_HR(As<IPersistStream>(SetOf({5, 22}))->Save(stream, FALSE), STG_E_MEDIUMFULL);
  // The count goes out ahead of the IDs, so it still says 2 although only 5 follows.
  EXPECT_EQ(stream->Content(), (Bytes{1, 0, 2, 0, 0, 0, 5, 0, 0, 0}));
}

TEST(FeatureIDSet, RemovesOnlyWhatItHolds) {
  const auto set = SetOf({5, 22});
  // 5, 22 and 39 all leave 5 when divided by 17, so the search meets other IDs before it gives up.
  EXPECT_HR(set->Remove(39), S_FALSE);
  EXPECT_OK(set->Remove(5));
  EXPECT_EQ(Get(set, &IFeatureIDSet::Contains, 5), VARIANT_FALSE);
  EXPECT_EQ(Get(set, &IFeatureIDSet::Contains, 22), VARIANT_TRUE);
  EXPECT_OK(set->RemoveAll());
  // An emptied set answers with a null array, not with an array of no elements.
  EXPECT_EQ(Get(set, &IFeatureIDSet::get_IDs).parray, nullptr);
}

TEST(FeatureIDSet, RefusesANewerStreamAndIsLeftEmpty) {
  const auto set = SetOf({5});
  EXPECT_HR(Load(set, BytesOf([](StreamWriter& out) { out.Short(2).Count(0); })), E_FAIL);
  EXPECT_THAT(IdsOf(set), IsEmpty());
}

}  // namespace
}  // namespace quor::test
