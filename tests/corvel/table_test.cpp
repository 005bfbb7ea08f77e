/*
 * Tests the layer as a table: which rows it gives when a definition, a restriction to given ids
 * and a join act together, and what becomes of them when the class, its fields or its connection
 * change. A row has to pass whatever filters are in force. JoinCensus starts the joined tests, and
 * after it the conditions name fields with their table. Restrictions and definitions stay until
 * they are replaced, so the order of calls within a test matters.
 */
#include "plotra/field_info_set.h"
#include "plotra/host/field_info.h"
#include "plotra/layer_source.h"
#include "plotra/layer_time.h"
#include "tests/support/disguise.h"
#include "tests/support/layers.h"

namespace quor::test {
namespace {

class CorvelTable : public CityLayerTest {
 protected:
  LONGLONG Count(const String& where = {}) { return Get(Layer<ITable>(), &ITable::RowCount, Where(where)); }

  std::vector<ObjectID> RowsOf(const Variant& ids) {
    return IdsOf(Get(Layer<ITable>(), &ITable::GetRowsByIds, ids, VARIANT_TRUE));
  }

  // Works for ITable and IDisplayTable alike, as their select methods share this signature; the
  // interface asked of the layer follows from the method passed in.
  template <class I>
  std::vector<ObjectID> Picked(HRESULT (I::*select)(IQueryFilter*, quorSelectionType, quorSelectionOption, IWorkspace*,
                                                    ISelectionSet**),
                               quorSelectionOption option = quorSelectionOption::All) {
    return IdsOf(Get(Layer<I>(), select, nullptr, quorSelectionType::IdSet, option, nullptr));
  }
};

using CorvelJoinedTable = CorvelTable;

TEST_F(CorvelTable, GivesOnlyTheRowsOfItsDefinitionAndRestriction) {
  ASSERT_OK(Define(L"POP > 5"));
  EXPECT_EQ(Count(), 2);
  RestrictTo({1, 2});
  EXPECT_EQ(Count(), 1);
  EXPECT_THAT(IdsOf(Get(Layer<ITable>(), &ITable::SearchForUpdate, nullptr, VARIANT_TRUE)), ElementsAre(2));
  EXPECT_THAT(Picked(&IDisplayTable::SelectDisplayTable), ElementsAre(2));
  ASSERT_OK(Define(L""));
  // The restriction to 1 and 2 outlives the definition. Row 1 must be the one with POP 3, since
  // row 2 passed POP > 5, so the next condition leaves one row.
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Count(L"POP <> 3"), 1);
}

TEST_F(CorvelTable, FetchesRowsByIdsOfEitherWidth) {
  const LONG narrow[] = {2, 3};
  const LONGLONG wide[] = {1, 3};
  EXPECT_THAT(RowsOf(MakeVariantArray(narrow)), ElementsAre(2, 3));
  RestrictTo({1, 2});
  EXPECT_THAT(RowsOf(MakeVariantArray(narrow)), ElementsAre(2));
  Variant wide_ids;
  SafeArray{VT_I8, wide, std::size(wide)}.CopyToVariant(&wide_ids);
  EXPECT_THAT(RowsOf(wide_ids), ElementsAre(1));
  // Row 1 is within the restriction, but a single number is not an array of ids and gives no rows.
  EXPECT_THAT(RowsOf(Variant{1}), IsEmpty());
}

TEST_F(CorvelTable, WhileUnboundItsNameAnswersForItsDataset) {
  struct Refusing final : Object<Refusing, IDatasetName> {
    HRESULT get_Name(BSTR*) override { return E_FAIL; }
    HRESULT put_Name(BSTR) override { return E_FAIL; }
    HRESULT get_Type(quorDatasetType*) override { return E_FAIL; }
    HRESULT get_Category(BSTR*) override { return E_FAIL; }
    HRESULT get_WorkspaceName(IWorkspaceName**) override { return E_FAIL; }
    HRESULT putref_WorkspaceName(IWorkspaceName*) override { return E_FAIL; }
    HRESULT get_SubsetNames(IEnumName**) override { return E_FAIL; }
  };
  const auto dataset = Layer<IDataset>();
  ASSERT_OK(Layer<IDataLayer2>()->Disconnect());
  const auto name = Get(dataset, &IDataset::get_NameObject);
  ASSERT_TRUE(name);
  BString text;
  quorDatasetType type{};
  {
    // The name now fails each call made through IDatasetName, and the layer must still report
    // success.
    const Disguise refusing{name, IID_IDatasetName, Make<Refusing>()};
    EXPECT_OK(dataset->get_SourceName(text.Put()));
    EXPECT_OK(dataset->get_Type(&type));
    EXPECT_OK(dataset->get_TypeDescription(text.Put()));
  }
  // With no replacement given, the interface is missing altogether, and that the layer does report
  // as a failure. The block above ends the first disguise before this one begins.
  const Disguise nameless{name, IID_IDatasetName};
  EXPECT_HR(dataset->get_Type(&type), E_FAIL);
  EXPECT_HR(dataset->get_SourceName(text.Put()), E_FAIL);
}

TEST_F(CorvelTable, NeverRecyclesTheRowsOfASearch) {
  // Asks for recycling, which the layer must not grant. Holding the first row keeps its address in
  // use, so a new row cannot land there and look like a recycled one.
  const auto cursor = Get(Layer<ITable>(), &ITable::Search, nullptr, VARIANT_TRUE);
  const auto first = Get(cursor, &ICursor::NextRow);
  EXPECT_NE(Get(cursor, &ICursor::NextRow), first);
}

TEST_F(CorvelTable, ShowsARowThatWasMadeThroughItPlainAndJoined) {
  RestrictTo({1});
  // The new row gets id 4 and has to join the restriction, or it would be hidden as soon as it was
  // made. Rows 2 and 3 stay hidden.
  ASSERT_OK(Layer<ITable>()->CreateRow(ComPtr<IRow>{}.Put()));
  ASSERT_OK(JoinCensus());
  EXPECT_THAT(ShownIds(layer_), ElementsAre(1, 4));
  ASSERT_OK(Layer<ITable>()->CreateRow(ComPtr<IRow>{}.Put()));
  EXPECT_THAT(ShownIds(layer_), ElementsAre(1, 4, 5));
}

TEST_F(CorvelJoinedTable, HonoursTheJoinTheDefinitionAndTheRestrictionTogether) {
  // City 2 has no match in the census, so the inner join leaves 3 alone, and the default join
  // further down brings 2 back.
  ASSERT_OK(JoinCensus(quorJoinOption::Inner));
  RestrictTo({2, 3});
  EXPECT_THAT(ShownIds(layer_), ElementsAre(3));
  EXPECT_EQ(Count(), 1);
  ASSERT_OK(JoinCensus());
  EXPECT_EQ(Count(), 2);

  ASSERT_OK(Define(L"census.MAYOR IS NOT NULL"));
  EXPECT_EQ(Count(), 1);
  EXPECT_THAT(Picked(&ITable::Select), ElementsAre(3));
  const auto restricted =
      Get(Layer<ITable>(), &ITable::Select, nullptr, quorSelectionType::IdSet, quorSelectionOption::All, nullptr);
  // A selection made through the table belongs to the joined class, while the layer's own
  // selection, checked below, belongs to the plain class.
  EXPECT_TRUE(
      SameObject(Get(restricted, &ISelectionSet::get_Target), Get(layer_, &IGeoCorvel::get_DisplayFeatureClass)));
  EXPECT_THAT(Picked(&IDisplayTable::SelectDisplayTable), ElementsAre(3));
  ASSERT_OK(Select(L""));
  const auto selected = Get(Layer<IFeatureSelection>(), &IFeatureSelection::get_SelectionSet);
  EXPECT_TRUE(SameObject(Get(selected, &ISelectionSet::get_Target), cities_));

  // Starts from the selection just made. The condition on census.MAYOR can work in the new layer
  // only if the join comes along.
  const auto picked = Get(Layer<ICorvelDefinition>(), &ICorvelDefinition::CreateSelectionLayer, nullptr, VARIANT_TRUE,
                          nullptr, nullptr);
  EXPECT_THAT(ShownIds(picked, Where(L"census.MAYOR LIKE '%'")), ElementsAre(3));
}

TEST_F(CorvelJoinedTable, SelectsJustOneFromWithinItsRestriction) {
  ASSERT_OK(JoinCensus());
  RestrictTo({2, 3});
  ASSERT_OK(Layer<IFeatureSelection>()->SelectFeatures(nullptr, quorSelectionMethod::Replace, VARIANT_TRUE));
  // Row 1 lies outside the restriction, so the limit to one row must not use itself up on it.
  EXPECT_THAT(SelectedIds(layer_), ElementsAre(2));
  EXPECT_THAT(Picked(&IDisplayTable::SelectDisplayTable, quorSelectionOption::OnlyOne), ElementsAre(2));
}

TEST_F(CorvelJoinedTable, ShowsItsLastTableSelectionAndAfterAFailedOneItsOwn) {
  ASSERT_OK(JoinCensus());
  ASSERT_OK(Select(L"cities.POP < 10"));
  const auto shown = [&] { return IdsOf(Get(Layer<IDisplayTable>(), &IDisplayTable::get_DisplaySelectionSet)); };
  const auto select = [&](const wchar_t* where) {
    ComPtr<ISelectionSet> picked;
    return Layer<ITable>()->Select(Where(where), quorSelectionType::IdSet, quorSelectionOption::All, nullptr,
                                   picked.Put());
  };
  ASSERT_OK(select(L"cities.POP > 5"));
  EXPECT_THAT(shown(), ElementsAre(2, 3));
  EXPECT_HR(select(L"NOWHERE = 1"), kDataErrorInvalidClause);
  // The failed call also discards the table selection made before it, so the layer's own {1, 2}
  // shows again. That one was not touched by either call.
  EXPECT_THAT(shown(), ElementsAre(1, 2));
  EXPECT_THAT(SelectedIds(layer_), ElementsAre(1, 2));
}

TEST_F(CorvelJoinedTable, FollowsTheSchemaOfItsClassUnderTheNamesThatItIsTold) {
  const auto infos = Get(Layer<IOrderedLayerFields>(), &IOrderedLayerFields::get_FieldInfos);
  const auto names = [&] {
    StringArray all;
    for (LONG i = 0; i < Get(infos, &IFieldInfoSet::get_Count); ++i) {
      all.push_back(Get(infos, &IFieldInfoSet::get_FieldName, i));
    }
    return all;
  };
  const auto events = Layer<IObjectClassSchemaEvents>();
  ASSERT_OK(infos->Remove(BString{L"POP"}));
  // The event is sent by hand, and the set must list the name as the event spells it, not as the
  // class does.
  ASSERT_OK(events->OnFieldAdded(BString{L"pop"}));
  EXPECT_EQ(names().back(), L"pop");

  ASSERT_OK(JoinCensus());
  AddField(cities_, {L"MAYOR"});
  EXPECT_TRUE(FieldInfoOf(layer_, L"cities.MAYOR"));
  ASSERT_TRUE(FieldInfoOf(layer_, L"cities.SHEET"));
  // The field itself is still in the class, as this is the event alone. After the join the entry
  // goes by its qualified name, so the short one must not match it.
  ASSERT_OK(events->OnFieldDeleted(BString{L"SHEET"}));
  EXPECT_TRUE(FieldInfoOf(layer_, L"cities.SHEET")) << "only the name given goes";
  ASSERT_OK(events->OnFieldDeleted(BString{L"cities.SHEET"}));
  EXPECT_FALSE(FieldInfoOf(layer_, L"cities.SHEET"));
}

TEST_F(CorvelJoinedTable, CarriesItsJoinAndFieldReferencesOverToANewClass) {
  // Set before the join and without a table name. The change of class has to turn it into
  // towns.FOUNDED, while census.MAYOR keeps its table because that side of the join stays.
  Layer<ITimeTableDefinition>()->put_StartTimeFieldName(BString{L"FOUNDED"});
  ASSERT_OK(JoinCensus(quorJoinOption::Inner));
  ASSERT_OK(layer_->put_DisplayField(BString{L"census.MAYOR"}));
  const auto towns = MakeCities(L"towns");
  ASSERT_OK(As<ITable>(towns)->DeleteRows(Where(L"NAME = 'Alder'")));

  ASSERT_OK(layer_->putref_FeatureClass(towns));
  EXPECT_THAT(ShownIds(layer_), ElementsAre(3));
  EXPECT_TRUE(FieldInfoOf(layer_, L"towns.NAME"));
  EXPECT_FALSE(FieldInfoOf(layer_, L"cities.NAME"));
  EXPECT_EQ(Get(layer_, &ICorvel::get_DisplayField), L"census.MAYOR");
  EXPECT_EQ(Get(Layer<ITimeTableDefinition>(), &ITimeTableDefinition::get_StartTimeFieldName), L"towns.FOUNDED");
}

TEST_F(CorvelJoinedTable, CarriesAChainOfJoinsOverWhicheverWayEachPoints) {
  const auto parties =
      MakeTable(database_, {L"parties", {{L"MEMBER"}, {L"PARTY"}}}, {{L"Ames", L"Oak"}, {L"Cole", L"Oak"}});
  ASSERT_OK(JoinCensus());
  // This relationship ends at the joined class, not at cities, so the census join has to exist
  // first. For a new class, too, that join must be rebuilt before this one can be.
  const auto outer =
      MakeRelationship(parties, L"MEMBER", Get(layer_, &IGeoCorvel::get_DisplayFeatureClass), L"census.MAYOR");
  ASSERT_OK(Layer<IDisplayRelationshipClass>()->DisplayRelationshipClass(outer, quorJoinOption::Outer));
  const auto towns = MakeCities(L"towns");
  ASSERT_OK(As<ITable>(towns)->DeleteRows(Where(L"NAME = 'Alder'")));

  ASSERT_OK(layer_->putref_FeatureClass(towns));
  // The condition names both the new class and the far end of the chain, so a row passes only when
  // both joins hold.
  EXPECT_THAT(ShownIds(layer_, Where(L"towns.POP > 0 AND parties.PARTY = 'Oak'")), ElementsAre(3));
}

TEST_F(CorvelJoinedTable, DropsItsJoinForAClassWithoutTheKey) {
  ASSERT_OK(JoinCensus());
  const auto wells = MakeFeatureClass(database_, {L"wells", {{L"LABEL"}}, quorGeometryType::Point});
  ASSERT_OK(layer_->putref_FeatureClass(wells));
  // Without the key there is nothing to join on, so the display class is wells itself, the census
  // fields are gone and the display field is one of its own.
  EXPECT_EQ(Get(layer_, &IGeoCorvel::get_DisplayFeatureClass), wells);
  EXPECT_THAT(FieldNamesOf(layer_), ElementsAre(L"OBJECTID", L"Shape", L"LABEL"));
  EXPECT_EQ(Get(layer_, &ICorvel::get_DisplayField), L"LABEL");
}

}  // namespace
}  // namespace quor::test
