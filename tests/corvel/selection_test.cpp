/*
 * Checks what a layer has selected, and when listeners hear of it, after queries, direct sets and
 * changed settings. In the layer's cities 1 to 3, POP < 10 holds for 1 and 2, and POP > 5 for 2
 * and 3, so the expected ids follow from set arithmetic. LayerEvents records events and can run an
 * action inside one, which shows the state that a listener sees.
 */
#include "plotra/host/color.h"
#include "tests/support/layers.h"

namespace quor::test {
namespace {

using enum quorSelectionMethod;
using CorvelSelection = CityLayerTest;

TEST_F(CorvelSelection, CombinesByEachMethodPlainAndJoined) {
  const std::pair<quorSelectionMethod, std::vector<ObjectID>> cases[] = {
      {Replace, {2, 3}}, {Add, {1, 2, 3}}, {Remove, {1}}, {Intersect, {2}}, {Toggle, {1, 3}}};
  for (const String prefix : {L"", L"cities."}) {
    if (!prefix.empty()) {
      ASSERT_OK(JoinCensus());
    }
    for (const auto& test : cases) {
      // Puts the selection back to {1, 2}, so a case does not start from the result of the one
      // before. Combined with {2, 3}, Toggle then leaves {1, 3}. The events are recorded from
      // after this call, so the single one expected belongs to the second Select.
      ASSERT_OK(Select(prefix + L"POP < 10"));
      LayerEvents events{layer_};
      events.action = [&] {
        EXPECT_EQ(IdsOf(Get(Layer<IDisplayTable>(), &IDisplayTable::get_DisplaySelectionSet)), test.second);
      };
      ASSERT_OK(Select(prefix + L"POP > 5", test.first));
      EXPECT_EQ(SelectedIds(layer_), test.second);
      EXPECT_THAT(events.Take(), ElementsAre(L"selection"));
    }
  }
}

TEST_F(CorvelSelection, TakesOnlyWhatTheLayerShows) {
  ASSERT_OK(Define(L"POP > 5"));
  ASSERT_OK(Layer<IFeatureSelection>()->SelectFeatures(nullptr, Replace, VARIANT_TRUE));
  EXPECT_THAT(SelectedIds(layer_), ElementsAre(2));
  RestrictTo({1, 3});
  ASSERT_OK(Select(L""));
  EXPECT_THAT(SelectedIds(layer_), ElementsAre(3));
}

TEST_F(CorvelSelection, AFailedQueryChangesNothing) {
  ASSERT_OK(Select(L"POP > 5"));
  LayerEvents events{layer_};
  for (const auto method : {Replace, Add, Intersect}) {
    EXPECT_HR(Select(L"NOWHERE = 1", method), kDataErrorInvalidClause);
  }
  EXPECT_THAT(SelectedIds(layer_), ElementsAre(2, 3));
  EXPECT_THAT(events.Take(), IsEmpty());
}

TEST_F(CorvelSelection, MovesItsFlagAfterTheEvent) {
  const auto has_selection = [&] {
    return Get(Layer<IFeatureSelection2>(), &IFeatureSelection2::get_HasSelection) != 0;
  };
  const auto selection = Layer<IFeatureSelection>();
  LayerEvents events{layer_};
  std::vector<bool> seen;
  events.action = [&] { seen.push_back(has_selection()); };
  // The query matches nothing, yet the flag goes up; inside the event it still has its old value.
  ASSERT_OK(Select(L"POP > 99"));
  EXPECT_TRUE(has_selection());
  ASSERT_OK(selection->put_CombinationMethod(Add));
  ASSERT_OK(selection->put_CombinationMethod(Intersect));
  EXPECT_FALSE(has_selection());
  EXPECT_THAT(seen, ElementsAre(false, true));

  // The method is still Intersect, which would leave an empty set, but Add puts the feature in
  // regardless.
  ASSERT_OK(selection->Add(FeatureOf(cities_, 3)));
  EXPECT_THAT(SelectedIds(layer_), ElementsAre(3));
}

TEST_F(CorvelSelection, DropsASetOfAnotherTable) {
  ASSERT_OK(Layer<ITableSelection>()->putref_SelectionSet(SelectionOf(cities_, {1, 2, 3})));
  EXPECT_THAT(SelectedIds(layer_), ElementsAre(1, 2, 3));
  ASSERT_OK(Layer<ITableSelection>()->putref_SelectionSet(SelectionOf(census_, {1})));
  EXPECT_THAT(SelectedIds(layer_), IsEmpty());
}

TEST_F(CorvelSelection, ANewColourAsksForARedrawOnlyWhenSomethingIsSelected) {
  const auto selection = Layer<IFeatureSelection>();
  TakeChanged(layer_);
  ASSERT_OK(selection->putref_SelectionColor(Create<IColor>(CLSID_RgbColor)));
  EXPECT_FALSE(TakeChanged(layer_));
  ASSERT_OK(Select(L""));
  // Setting the same colour object again is no change, although features are selected by now.
  ASSERT_OK(selection->putref_SelectionColor(Get(selection, &IFeatureSelection::get_SelectionColor)));
  EXPECT_FALSE(TakeChanged(layer_));
  ASSERT_OK(selection->putref_SelectionColor(Create<IColor>(CLSID_RgbColor)));
  EXPECT_TRUE(TakeChanged(layer_));
}

}  // namespace
}  // namespace quor::test
