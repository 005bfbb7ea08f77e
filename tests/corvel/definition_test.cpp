/*
 * Checks how a layer narrows what it shows: by its definition expression, a page, a time span and
 * the caller's own filter, and how it makes new layers of a selection or a query. The fixture's
 * helpers set the layer up through its interfaces and then read the result in one of two ways.
 * Combined reads back the text that the layer writes into a filter, while ShownDuring searches the
 * layer and lists the ids that are left. A test's settings add up on the one layer, so the order
 * of its steps matters.
 */
#include "plotra/host/system.h"
#include "plotra/layer_time.h"
#include "tests/support/aggregator.h"
#include "tests/support/display.h"
#include "tests/support/layers.h"
#include "tests/support/registered_class.h"

namespace quor::test {
namespace {

/// A filter that keeps the copy last made of it: the copy is what the layer hands to its class.
class WatchedFilter final : public Aggregator<IClone> {
 public:
  // The clause is set on the aggregated filter, since that is the object that answers for
  // IQueryFilter and the one that Clone reads.
  explicit WatchedFilter(const String& where) : Aggregator(CLSID_QueryFilter) {
    As<IQueryFilter>(Aggregated())->put_WhereClause(BString{where});
  }

  // Carries over the where clause and nothing else. The object kept in copy is the same one that
  // the caller gets, so what the layer later writes into its clone can be read here after the
  // search.
  HRESULT Clone(IClone** clone) override {
    copy = Where(Get(As<IQueryFilter>(Aggregated()), &IQueryFilter::get_WhereClause));
    return AnswerAs(clone, copy);
  }
  HRESULT Assign(IClone*) override { return E_NOTIMPL; }
  HRESULT IsEqual(IClone*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT IsIdentical(IClone*, VARIANT_BOOL*) override { return E_NOTIMPL; }

  ComPtr<IQueryFilter> copy;
};

/// An outer layer whose layers of a selection are made by a class of its own.
class OuterLayer final : public Aggregator<ICorvelDefinitionAdmin> {
 public:
  explicit OuterLayer(REFCLSID makes) : Aggregator(CLSID_Corvel), makes_(makes) {}

  // Passed on unchanged, like the other methods except GetLayerClassID. The outer object answers
  // for the whole interface, so a method that did not forward would cut the layer off from its own
  // definition.
  HRESULT putref_DefinitionSelectionSet(ISelectionSet* set) override {
    return Inner()->putref_DefinitionSelectionSet(set);
  }
  HRESULT GetLayerClassID(CLSID* clsid) override { return Answer(clsid, makes_); }
  HRESULT get_DefinitionIDList(IIDList** ids) override { return Inner()->get_DefinitionIDList(ids); }
  HRESULT GetDefinitionExtent(IEnvelope** extent) override { return Inner()->GetDefinitionExtent(extent); }

 private:
  // Fetched for each call and not kept in a member: under COM aggregation an inner interface
  // counts its references on the outer object, which would then hold itself alive.
  ComPtr<ICorvelDefinitionAdmin> Inner() const { return As<ICorvelDefinitionAdmin>(Aggregated()); }

  CLSID makes_;
};

class CorvelDefinition : public CityLayerTest {
 protected:
  /// What the layer makes of a filter with that where clause.
  String Combined(const String& where, IUnknown* display = nullptr) {
    // The layer edits this filter in place, so the clause read back is the caller's text joined
    // with what the layer adds. Without a display no display time can come into it.
    const auto filter = Where(where);
    EXPECT_OK(Layer<IDisplayTableImpl>()->PrepareDisplayFilter(display, filter));
    return Get(filter, &IQueryFilter::get_WhereClause);
  }

  // Sets every part of a page at once, so a second call replaces the page before it. The clause
  // compares the field with the name, as in SHEET = 'North'.
  void TurnToPage(const wchar_t* field, const wchar_t* comparison, const wchar_t* name) {
    const auto page = Layer<IPageDefinition>();
    page->put_PageDefinitionEnabled(VARIANT_TRUE);
    page->put_PageNameField(BString{field});
    page->put_PageComparison(BString{comparison});
    EXPECT_OK(Layer<IPageDefinitionAdmin>()->putref_PageHelper(census_));
    EXPECT_OK(Layer<IPageDefinitionAdmin>()->put_PageName(BString{name}));
  }

  static ComPtr<ITimeValue> Span(DATE start, DATE end) {
    const auto time = Create<ITimeExtent>(CLSID_TimeExtent);
    time->SetExtent(start, end);
    return time;
  }

  // The filter starts empty and receives the time clause first. The search then goes through the
  // layer, so a definition or page that is set narrows the ids further.
  std::vector<ObjectID> ShownDuring(DATE start, DATE end, LONG relation = kTimeOverlaps) {
    const auto filter = Where(L"");
    EXPECT_OK(Layer<ITimeDisplayTable2>()->PrepareTimeRelationFilter(Span(start, end), relation, filter));
    return ShownIds(layer_, filter);
  }
};

TEST_F(CorvelDefinition, HandsItsClassTheFilterTheDefinitionAndThePage) {
  ASSERT_OK(Define(L"POP > 5"));
  // The blanks around the comparison are dropped in the clause, and the quote in the name is
  // doubled, as SQL needs. POP > 5 leaves cities 2 and 3, and this page then drops 3.
  TurnToPage(L"SHEET", L" <> ", L"O'Hare");
  const auto watched = Make<WatchedFilter>(L"OBJECTID > 0");
  const auto filter = As<IQueryFilter>(watched);
  EXPECT_THAT(ShownIds(layer_, filter), ElementsAre(2));
  EXPECT_EQ(Get(watched->copy, &IQueryFilter::get_WhereClause),
            L"( OBJECTID > 0 ) AND ( ( POP > 5 ) AND ( SHEET <> 'O''Hare' ) )");
  // The additions went into the clone. If the layer wrote into the caller's filter, a second
  // search with it would carry the clauses twice.
  EXPECT_EQ(Get(filter, &IQueryFilter::get_WhereClause), L"OBJECTID > 0");
  EXPECT_EQ(Combined(L"A = 1"), L"( A = 1 ) AND ( ( POP > 5 ) AND ( SHEET <> 'O''Hare' ) )");
  EXPECT_EQ(Get(Layer<ICorvelDefinition>(), &ICorvelDefinition::get_DefinitionExpression), L"POP > 5");

  // With the layer itself as the helper the page clause falls away, and the definition stands
  // alone without parentheses.
  ASSERT_OK(Layer<IPageDefinitionAdmin>()->putref_PageHelper(Layer<ITable>()));
  EXPECT_EQ(Combined(L""), L"POP > 5");
}

// An unknown comparison falls back to "=", and a field is written as the table spells it, so pop
// becomes POP. An unknown field, or text compared with a number field, gives 1 < 0: that is false
// for every row, so a bad page shows nothing instead of everything.
TEST_F(CorvelDefinition, WritesOnlyRealFieldsComparisonsAndValuesIntoThePageClause) {
  const struct {
    const wchar_t *field, *comparison, *name, *clause;
  } cases[] = {
      {L"SHEET", L"", L"a=b", L"SHEET = 'a=b'"},
      {L"SHEET", L"not like", L"N%", L"SHEET not like 'N%'"},
      {L"SHEET", L"IS NULL OR 1 <>", L"North", L"SHEET = 'North'"},
      {L"SHEET", L"=", L"' OR 1=1 --", L"SHEET = ''' OR 1=1 --'"},
      {L"pop", L">=", L"8", L"POP >= 8"},
      {L"POP", L">=", L"8 OR 1=1", L"1 < 0"},
      {L"1=1 OR SHEET", L"<>", L"North", L"1 < 0"},
  };
  for (const auto& test : cases) {
    TurnToPage(test.field, test.comparison, test.name);
    EXPECT_EQ(Combined(L""), test.clause);
  }
}

// Clauses count as equal apart from outer blanks, enclosing parentheses and the case of names.
// Quoted text keeps its case: 'a' and 'A' are different values, so there both clauses stay.
TEST_F(CorvelDefinition, LeavesOutAClauseThatTheFilterHasAlready) {
  ASSERT_OK(Define(L"NAME='A'"));
  EXPECT_EQ(Combined(L" ( name='A' ) "), L" ( name='A' ) ");
  EXPECT_EQ(Combined(L"NAME='a'"), L"( NAME='a' ) AND ( NAME='A' )");
}

// The combined clause holds the expression and the page part together. Handing it back must not
// turn the page part into a piece of the expression, which still reads POP > 5, although the layer
// goes on filtering by the whole clause.
TEST_F(CorvelDefinition, KeepsItsExpressionWhenGivenTheClauseThatItFiltersBy) {
  ASSERT_OK(Define(L"POP > 5"));
  TurnToPage(L"SHEET", L"=", L"North");
  const String clause = Combined(L"");
  Layer<IPageDefinition>()->put_PageDefinitionEnabled(VARIANT_FALSE);
  ASSERT_OK(Define(clause));
  EXPECT_EQ(Get(Layer<ICorvelDefinition>(), &ICorvelDefinition::get_DefinitionExpression), L"POP > 5");
  EXPECT_EQ(Combined(L""), clause);
}

TEST_F(CorvelDefinition, TellsOfEachChangeWithItsNewExtentReady) {
  const auto extent = [&] {
    return Get(Get(Layer<ICorvelDefinitionAdmin>(), &ICorvelDefinitionAdmin::GetDefinitionExtent),
               &IGeometry::QueryBounds);
  };
  LayerEvents events{layer_};
  std::vector<WKSEnvelope> extents;
  // The extent is read inside the event, so one left over from the old expression would show up in
  // the list.
  events.action = [&] { extents.push_back(extent()); };
  // Four calls give three events, because repeating POP > 5 changes nothing. Cities 2 and 3 span
  // 20,20 to 60,40, city 1 alone is the point 10,10, and the empty expression brings back all
  // three.
  for (const wchar_t* expression : {L"POP > 5", L"POP > 5", L"POP < 5", L""}) ASSERT_OK(Define(expression));
  EXPECT_THAT(extents,
              ElementsAre(WKSEnvelope{20, 20, 60, 40}, WKSEnvelope{10, 10, 10, 10}, WKSEnvelope{10, 10, 60, 40}));
}

// A display's time counts only while the layer uses time and also follows the display; with either
// switched off the definition is left alone. Only a start field is named here, so both ends of the
// span are compared with FOUNDED.
TEST_F(CorvelDefinition, FiltersByTheTimeOfADisplayOnlyWhenItUsesTime) {
  const auto display = Make<RecordingDisplay>(host::View{100, 50});
  As<IDisplayTime>(display)->putref_TimeValue(Span(kYear2002, kYear2003));
  Layer<ITimeTableDefinition>()->put_StartTimeFieldName(BString{L"FOUNDED"});
  ASSERT_OK(Define(L"POP > 1"));
  EXPECT_EQ(Combined(L"", display->Inner()), L"POP > 1");
  Layer<ITimeData>()->put_UseTime(VARIANT_TRUE);
  EXPECT_EQ(
      Combined(L"POP < 9", display->Inner()),
      L"( POP < 9 ) AND ( POP > 1 ) AND ( FOUNDED >= '2002-01-01 00:00:00' AND FOUNDED <= '2003-01-01 00:00:00' )");
  Layer<ITimeData2>()->put_UseDisplayTime(VARIANT_FALSE);
  EXPECT_EQ(Combined(L"", display->Inner()), L"POP > 1");
  // The census is no display, so there is no time to take from it and the call is refused.
  EXPECT_HR(Layer<ITimeDisplayTable2>()->PrepareDisplayTimeFilter(census_, Where(L"")), E_INVALIDARG);
}

TEST_F(CorvelDefinition, ShowsTheFeaturesOfATime) {
  const auto date = quorFieldType::Date;
  const auto at = [](DATE day) { return Variant::Date(kYear2001 + day); };
  // The fairs run from day 0 to 10, from day 8 to 9, and from day 20 with no end. The missing end
  // counts as open, which is why the third still shows in 2003.
  layer_ = LayerOver(MakeFeatureClass(database_, {L"fairs", {{L"FROM", date}, {L"TO", date}}, quorGeometryType::Point},
                                      {{nullptr, at(0), at(10)}, {nullptr, at(8), at(9)}, {nullptr, at(20), nullptr}}));
  Layer<ITimeData>()->put_UseTime(VARIANT_TRUE);
  Layer<ITimeTableDefinition>()->put_StartTimeFieldName(BString{L"FROM"});
  Layer<ITimeTableDefinition>()->put_EndTimeFieldName(BString{L"TO"});
  EXPECT_THAT(ShownDuring(kYear2001 + 5, kYear2001 + 15), ElementsAre(1, 2));
  EXPECT_THAT(ShownDuring(kYear2001 + 5, kYear2001 + 15, kTimeWithin), ElementsAre(2));
  EXPECT_THAT(ShownDuring(kYear2003, kYear2003), ElementsAre(3));

  const auto display = Layer<ITimeDataDisplay>();
  // An offset of 48 hours moves the time asked for back by two days. Day 12 becomes day 10, which
  // still touches the end of the first fair but not the second, over on day 9.
  display->put_TimeOffset(48);
  display->put_TimeOffsetUnits(quorTimeUnits::Hours);
  EXPECT_THAT(ShownDuring(kYear2001 + 12, kYear2001 + 12), ElementsAre(1));
  // Cumulative data shows whatever has begun by then. Day 21 becomes day 19, so the first two
  // fairs show although they are over, and the third, which begins on day 20, does not.
  display->put_TimeDataCumulative(VARIANT_TRUE);
  EXPECT_THAT(ShownDuring(kYear2001 + 21, kYear2001 + 21), ElementsAre(1, 2));
}

TEST_F(CorvelDefinition, PagesAndTimesAJoinedLayerByFieldsWithAwkwardNames) {
  // GROUP and FROM are words of SQL itself, so a clause that wrote them carelessly would not
  // parse. Alder falls outside the years asked for, and the page for group a then drops Cedar,
  // which leaves Birch, feature 2.
  const TableSpec spec{L"fairs", {{L"NAME"}, {L"GROUP"}, {L"FROM", quorFieldType::Date}}, quorGeometryType::Point};
  const auto fairs = MakeFeatureClass(database_, spec,
                                      {{nullptr, L"Alder", L"a", Variant::Date(kYear2001)},
                                       {nullptr, L"Birch", L"a", Variant::Date(kYear2002)},
                                       {nullptr, L"Cedar", L"b", Variant::Date(kYear2002)}});
  layer_ = LayerOver(fairs);
  Layer<ITimeData>()->put_UseTime(VARIANT_TRUE);
  Layer<ITimeTableDefinition>()->put_StartTimeFieldName(BString{L"FROM"});
  ASSERT_OK(Layer<IDisplayRelationshipClass>()->DisplayRelationshipClass(RelateToCensus(fairs), quorJoinOption::Outer));
  EXPECT_THAT(ShownDuring(kYear2002, kYear2003), ElementsAre(2, 3));
  TurnToPage(L"GROUP", L"=", L"a");
  EXPECT_THAT(ShownDuring(kYear2002, kYear2003), ElementsAre(2));
  // FROM was named before the join and GROUP during it. Both must still be found once the join is
  // gone.
  ASSERT_OK(Layer<IDisplayRelationshipClass>()->DisplayRelationshipClass(nullptr, quorJoinOption::Outer));
  EXPECT_THAT(ShownDuring(kYear2002, kYear2003), ElementsAre(2));
}

TEST_F(CorvelDefinition, MakesALayerOfTheSelectionOrOfAQuery) {
  const auto make = [&](VARIANT_BOOL use_selection, const wchar_t* tables, const wchar_t* expression) {
    return Get(Layer<ICorvelDefinition>(), &ICorvelDefinition::CreateSelectionLayer, BString{L"picked"}, use_selection,
               BString{tables}, BString{expression});
  };
  // With nothing selected, the layer of the selection shows every city.
  EXPECT_THAT(ShownIds(make(VARIANT_TRUE, L"", L"")), ElementsAre(1, 2, 3));
  ASSERT_OK(Select(L"POP > 5"));
  const auto picked = make(VARIANT_TRUE, L"", L"");
  // Changing the selection afterwards must not reach the layer already made: picked keeps cities 2
  // and 3 although the source now selects city 1.
  ASSERT_OK(Select(L"POP < 5"));
  EXPECT_EQ(Get(picked, &ILayer::get_Name), L"picked");
  EXPECT_THAT(ShownIds(picked), ElementsAre(2, 3));
  // A query may bring in further tables. City 2 has no matching row in the census and drops out,
  // and a table that does not exist gives no layer at all.
  EXPECT_THAT(ShownIds(make(VARIANT_FALSE, L"census", L"cities.NAME = census.CITY")), ElementsAre(1, 3));
  EXPECT_FALSE(make(VARIANT_FALSE, L"nowhere", L"1 = 1"));
}

TEST_F(CorvelDefinition, MakesTheLayerOfASelectionOfTheClassThatItsOuterObjectNames) {
  static constexpr CLSID kOuterClass{0x6f1d2a3b, 0x4c5e, 0x4f60, {0x81, 0x92, 0xa3, 0xb4, 0xc5, 0xd6, 0xe7, 0xf8}};
  int made = 0;
  // The factory makes an ordinary layer, so the result looks the same as without it. The counter
  // is what proves that the class named by GetLayerClassID was used.
  const RegisteredClass outer_class{kOuterClass, [&] {
                                      ++made;
                                      return Create<IUnknown>(CLSID_Corvel);
                                    }};
  const auto outer = Make<OuterLayer>(kOuterClass);
  ASSERT_OK(As<ICorvel>(outer)->putref_FeatureClass(cities_));
  const auto picked = Get(As<ICorvelDefinition>(outer), &ICorvelDefinition::CreateSelectionLayer, BString{L"picked"},
                          VARIANT_FALSE, BString{}, BString{});
  EXPECT_EQ(made, 1);
  EXPECT_THAT(ShownIds(picked), ElementsAre(1, 2, 3));
}

}  // namespace
}  // namespace quor::test
