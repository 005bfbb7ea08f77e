/*
 * Joins a layer of cities to other tables, hangs relates on it and checks what the layer then
 * shows, draws, selects, names and saves. The joins fixture sends a relationship class to the
 * layer and reads the outcome back through the layer's interfaces; the relates fixture builds on
 * it, since a relate has to follow the table that a join changes. Both share one layer, and the
 * steps within a test build on each other, so their order matters. A join or relate that cannot be
 * opened stays with the layer by name, and several tests move one between the two states.
 */
#include "host/system/arrays.h"
#include "plotra/display_expression.h"
#include "plotra/field_info_set.h"
#include "plotra/host/expression.h"
#include "plotra/identify.h"
#include "plotra/layer_links.h"
#include "plotra/layer_query.h"
#include "plotra/layer_time.h"
#include "qvcore/enumerator.h"
#include "tests/support/display.h"
#include "tests/support/layers.h"
#include "tests/support/registered_class.h"

namespace quor::test {
namespace {

using Ids = std::vector<ObjectID>;

class CorvelJoins : public CityLayerTest {
 protected:
  // A null relationship takes the layer's joins away again, whether they are open or only kept by
  // name.
  HRESULT JoinTo(IRelationshipClass* relationship, quorJoinOption option = quorJoinOption::Outer) {
    return Layer<IDisplayRelationshipClass>()->DisplayRelationshipClass(relationship, option);
  }
  // Without a join this is the layer's own feature class. With one it is the joined table, whose
  // fields carry the name of their table, as in "census.MAYOR".
  ComPtr<ITable> Shown() const { return Get(Layer<IDisplayTable>(), &IDisplayTable::get_DisplayTable); }
  String DisplayField() const { return Get(layer_, &ICorvel::get_DisplayField); }
  bool HasJoins() const { return Get(Layer<IDataSourceHelperJoins>(), &IDataSourceHelperJoins::get_HasJoins); }

  /// The features are told apart by their x.
  Ids Drawn(quorDrawPhase phase) const {
    const auto display = Make<RecordingDisplay>(host::View{100, 50});
    EXPECT_OK(layer_->Draw(phase, display, nullptr));
    Ids ids;
    // An x of 10 means feature 1 and 20 means feature 2. Whatever else is drawn counts as 3, the
    // city at 60.
    for (const auto& call : display->Drawn())
      ids.push_back(call.Bounds().xmin == 10 ? 1 : call.Bounds().xmin == 20 ? 2 : 3);
    return ids;
  }

  Ids Identified() const {
    // The box has the size of the view in Drawn, so drawing and identifying cover the same ground
    // and can be held against the same list of IDs.
    const auto results = Get(Layer<IIdentify>(), &IIdentify::Identify, MakeBox(0, 0, 100, 50));
    Ids ids;
    for (LONG i = 0; i < Get(results, &IArray::get_Count); ++i) {
      const auto result = As<IRowIdentifyObject>(Get(results, &IArray::get_Element, i));
      ids.push_back(Get(Get(result, &IRowIdentifyObject::get_Row), &IRow::get_ObjectID));
    }
    return ids;
  }

  /// The name of a relationship to a table that is not there.
  ComPtr<IRelationshipClassName> BrokenName() {
    // The name is taken from a real relationship and only its destination is renamed. It is
    // therefore complete and can be kept and saved, but opening it fails.
    const auto name = As<IRelationshipClassName>(NameOf(RelateToCensus(cities_)));
    As<IDatasetName>(Get(name, &IRelationshipClassName::get_DestinationName))->put_Name(BString{L"gone"});
    return name;
  }

  // The one member, Cole, is also a mayor in the census, which is what lets a second join continue
  // from the first.
  ComPtr<ITable> parties_ = MakeTable(database_, {L"parties", {{L"MEMBER"}, {L"PARTY"}}}, {{L"Cole", L"Green"}});
};

TEST_F(CorvelJoins, DrawsSelectsAndIdentifiesJustTheRowsOfTheJoin) {
  // The cases run on one layer and build on each other. An empty restriction leaves the earlier
  // one in place, so a case without one cannot follow a case that has one. In the third case the
  // join leaves 1 and 3, the restriction 2 and 3, and so just 3 remains.
  const struct {
    quorJoinOption option;
    Ids restriction;
    Ids rows;
  } cases[] = {{quorJoinOption::Outer, {}, {1, 2, 3}},
               {quorJoinOption::Inner, {}, {1, 3}},
               {quorJoinOption::Inner, {2, 3}, {3}},
               {quorJoinOption::Outer, {2, 3}, {2, 3}}};
  for (const auto& c : cases) {
    ASSERT_OK(JoinCensus(c.option));
    if (!c.restriction.empty()) RestrictTo(c.restriction);
    EXPECT_EQ(Get(Layer<ITable>(), &ITable::RowCount, nullptr), std::ssize(c.rows));
    EXPECT_EQ(Drawn(quorDrawPhase::Geography), c.rows);
    EXPECT_EQ(Identified(), c.rows);
    // An empty clause selects every row the layer shows. Selecting comes after the join and the
    // restriction so that the selection reflects both.
    ASSERT_OK(Select(L""));
    EXPECT_EQ(SelectedIds(layer_), c.rows);
    EXPECT_EQ(Drawn(quorDrawPhase::Selection), c.rows);
  }
}

TEST_F(CorvelJoins, JoinsFromEitherSideAndInChains) {
  // Here the cities are the destination of the relationship and not its origin. The layer has to
  // recognise its own side and join the other one.
  ASSERT_OK(JoinTo(MakeRelationship(census_, L"CITY", cities_, L"NAME")));
  EXPECT_THAT(ShownIds(layer_, Where(L"census.MAYOR = 'Cole'")), ElementsAre(3));
  // The second join starts from the table already joined, so its key needs the full name
  // "census.MAYOR". Cedar leads to Cole and Cole to Green, which gives feature 3.
  ASSERT_OK(JoinTo(MakeRelationship(Shown(), L"census.MAYOR", parties_, L"MEMBER")));
  EXPECT_THAT(ShownIds(layer_, Where(L"parties.PARTY = 'Green'")), ElementsAre(3));

  // Another feature class takes the place of the cities under both joins. They are built again on
  // it, and its fields now go by "towns".
  ASSERT_OK(layer_->putref_FeatureClass(MakeCities(L"towns")));
  EXPECT_THAT(ShownIds(layer_, Where(L"parties.PARTY = 'Green' AND towns.POP = 12")), ElementsAre(3));
  EXPECT_THAT(ShownIds(Reload(layer_), Where(L"parties.PARTY = 'Green' AND towns.POP = 12")), ElementsAre(3));
}

TEST_F(CorvelJoins, FieldSettingsAndReferencesFollowTheJoin) {
  const auto time = Layer<ITimeTableDefinition>();
  const auto hotlink = Layer<IHotlinkContainer>();
  const auto expression = Get(Layer<IDisplayString>(), &IDisplayString::get_ExpressionProperties);
  ComPtr<ILabelClass> label_class;
  Get(layer_, &IGeoCorvel::get_AnnotationProperties)->QueryItem(0, label_class.Put(), nullptr, nullptr);
  const auto label = As<ILabelExpressionClass>(label_class);
  // The values are read afresh at each call and in a fixed order: display field, start time,
  // hotlink, display expression, label expression. The lists compared below depend on that order.
  const auto references = [&] {
    return StringArray{DisplayField(), Get(time, &ITimeTableDefinition::get_StartTimeFieldName),
                       Get(hotlink, &IHotlinkContainer::get_HotlinkField),
                       Get(expression, &IDisplayExpressionProperties::get_Expression),
                       Get(label, &ILabelExpressionClass::get_Expression)};
  };
  time->put_StartTimeFieldName(BString{L"FOUNDED"});
  hotlink->put_HotlinkField(BString{L"SHEET"});
  expression->put_Expression(BString{L"[NAME] & [POP]"});
  const auto name_info = FieldInfoOf(layer_, L"NAME");
  name_info->put_Alias(BString{L"City"});
  const auto infos = Get(Layer<IOrderedLayerFields>(), &IOrderedLayerFields::get_FieldInfos);
  // Removing the field and adding it again moves it to the end of the layer's order. The join has
  // to keep that place as well as the alias.
  infos->Remove(BString{L"NAME"});
  infos->Add(BString{L"NAME"}, name_info);
  // Both lists are taken before the join, so that removing it can be shown to bring back exactly
  // this state.
  const StringArray plain = references();
  const StringArray plain_aliases = AliasesOf(layer_);

  ASSERT_OK(JoinCensus());
  // Each reference gains the name of its table, and so do the fields inside the brackets of an
  // expression.
  EXPECT_THAT(references(), ElementsAre(L"cities.NAME", L"cities.FOUNDED", L"cities.SHEET",
                                        L"[cities.NAME] & [cities.POP]", L"[cities.NAME]"));
  // The index counts from 0, so this is the sixth field and the last one of the cities, where it
  // was moved above.
  EXPECT_EQ(FieldNamesOf(layer_)[5], L"cities.NAME");
  EXPECT_THAT(AliasesOf(layer_), ElementsAre(L"OBJECTID", L"Shape", L"POP", L"SHEET", L"FOUNDED", L"City", L"OBJECTID",
                                             L"CITY", L"MAYOR"));
  ASSERT_OK(JoinTo(nullptr));
  EXPECT_EQ(references(), plain);
  EXPECT_EQ(AliasesOf(layer_), plain_aliases);

  // What names a field of the other table falls back.
  ASSERT_OK(JoinCensus());
  time->put_StartTimeFieldName(BString{L"census.CITY"});
  hotlink->put_HotlinkField(BString{L"census.MAYOR"});
  expression->put_Expression(BString{L"[cities.POP] & [census.MAYOR]"});
  label->put_Expression(BString{L"[census.MAYOR]"});
  ASSERT_OK(JoinTo(nullptr));
  // An expression falls back as a whole: "[cities.POP]" could have stayed, but the other half
  // named a census field. Both expressions return to the name field, while the time and hotlink
  // fields become empty.
  EXPECT_THAT(references(), ElementsAre(L"NAME", L"", L"", L"[NAME]", L"[NAME]"));
}

TEST_F(CorvelJoins, RebuildsOnlyForAnotherJoinOptionOrDefinition) {
  // The selection set has to belong to the very table the layer shows. The test compares the two
  // again after the definition has changed.
  const auto selection_target = [&] {
    return Get(Get(Layer<IDisplayTable>(), &IDisplayTable::get_DisplaySelectionSet), &ISelectionSet::get_Target);
  };
  quorJoinOption option{};
  // Without a join the call succeeds with S_FALSE, so a caller has to tell that from S_OK before
  // using the option.
  EXPECT_HR(Layer<IDisplayRelationshipClass>()->get_JoinType(&option), S_FALSE);
  ASSERT_OK(JoinCensus());
  const auto first = Shown();
  EXPECT_EQ(selection_target(), first);
  ASSERT_OK(JoinCensus());
  // Joining again in the same way keeps the same table object, so what refers to it stays valid.
  EXPECT_EQ(Shown(), first);

  // The alias is set on a field of the other table to see whether it outlives the two rebuilds
  // that follow.
  FieldInfoOf(layer_, L"census.MAYOR")->put_Alias(BString{L"Head"});
  ASSERT_OK(Define(L"cities.POP > 5"));
  const auto filter = Get(As<IJoinedTableSource>(Shown()), &IJoinedTableSource::get_SourceFilter);
  // The definition becomes the source filter of the new joined table, with the field names as they
  // were given.
  EXPECT_EQ(Get(filter, &IQueryFilter::get_WhereClause), L"cities.POP > 5");
  EXPECT_EQ(selection_target(), Shown());

  ASSERT_OK(JoinCensus(quorJoinOption::Inner));
  EXPECT_OK(Layer<IDisplayRelationshipClass>()->get_JoinType(&option));
  EXPECT_EQ(option, quorJoinOption::Inner);
  EXPECT_EQ(AliasesOf(layer_).back(), L"Head");
  const auto extent = Get(Layer<ICorvelDefinitionAdmin>(), &ICorvelDefinitionAdmin::GetDefinitionExtent);
  // The definition leaves Birch and Cedar, and the inner join then drops Birch. Only Cedar at x =
  // 60 is left; with Birch the extent would begin at 20.
  EXPECT_EQ(Get(extent, &IGeometry::QueryBounds).xmin, 60);
}

TEST_F(CorvelJoins, AJoinThatGivesNoFeaturesLeavesTheLayerUnjoined) {
  ASSERT_OK(JoinCensus());
  FieldInfoOf(layer_, L"cities.NAME")->put_Alias(BString{L"City"});
  // Neither end of this relationship is the layer's table, so the join fails. The earlier join is
  // gone afterwards as well, while the names return to their plain form and the alias is kept.
  EXPECT_HR(JoinTo(MakeRelationship(census_, L"MAYOR", parties_, L"MEMBER")), E_FAIL);
  EXPECT_FALSE(HasJoins());
  EXPECT_TRUE(SameObject(Shown(), cities_));
  EXPECT_EQ(DisplayField(), L"NAME");
  EXPECT_EQ(Get(FieldInfoOf(layer_, L"NAME"), &IFieldInfo::get_Alias), L"City");

  // A new layer without a feature class has nothing to join to.
  layer_ = Create<IGeoCorvel>(CLSID_Corvel);
  EXPECT_HR(JoinCensus(), E_FAIL);
}

TEST_F(CorvelJoins, KeepsAJoinByNameUntilItIsRepairedOrRemoved) {
  const auto joins = Layer<IDataSourceHelperJoins>();
  ComPtr<IRelationshipClassName> name;
  EXPECT_HR(joins->get_JoinName(name.Put()), E_FAIL);
  EXPECT_HR(joins->RepairJoin(nullptr), E_INVALIDARG);
  ASSERT_OK(JoinCensus(quorJoinOption::Inner));
  const auto time = Layer<ITimeTableDefinition>();
  // One time field comes from each side of the join, to see that both references survive while the
  // join cannot be opened.
  time->put_StartTimeFieldName(BString{L"cities.FOUNDED"});
  time->put_EndTimeFieldName(BString{L"census.CITY"});

  // Repairing with a name that does not open still succeeds: the layer keeps the name and counts
  // as joined. It shows all three cities meanwhile, although the join is an inner one.
  ASSERT_OK(joins->RepairJoin(BrokenName()));
  EXPECT_TRUE(HasJoins());
  EXPECT_THAT(ShownIds(layer_), ElementsAre(1, 2, 3));
  EXPECT_EQ(Get(time, &ITimeTableDefinition::get_StartTimeFieldName), L"cities.FOUNDED");
  EXPECT_EQ(Get(time, &ITimeTableDefinition::get_EndTimeFieldName), L"census.CITY");
  ASSERT_OK(joins->get_JoinName(name.Put()));
  As<IDatasetName>(Get(name, &IRelationshipClassName::get_DestinationName))->put_Name(BString{L"census"});
  // The destination was changed in the name handed out, and the layer's own still differs, so
  // editing the one does not affect the other.
  EXPECT_FALSE(SaveAlike(name, Get(joins, &IDataSourceHelperJoins::get_JoinName))) << "the name is a copy";
  ASSERT_OK(joins->RepairJoin(name));
  // The join option was kept along with the name: once the relationship opens, the rows are again
  // those of an inner join.
  EXPECT_THAT(ShownIds(layer_), ElementsAre(1, 3));
  EXPECT_EQ(DisplayField(), L"cities.NAME");

  ASSERT_OK(joins->RepairJoin(BrokenName()));
  ASSERT_OK(JoinTo(nullptr));
  EXPECT_FALSE(HasJoins());
}

/// A join's name, but for what it opens.
class MisleadingName final : public Object<MisleadingName, IName, IRelateName, IRelationshipClassName> {
 public:
  explicit MisleadingName(IUnknown* object) : object_(object) {}

  // Opening succeeds whatever the object is, so the check for its type is left to the layer.
  HRESULT Open(IUnknown** object) override { return Answer(object, object_); }

  HRESULT get_NameString(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_ContainerName(IDatasetName**) override { return E_NOTIMPL; }
  HRESULT putref_ContainerName(IDatasetName*) override { return E_NOTIMPL; }
  HRESULT get_OriginName(IName**) override { return E_NOTIMPL; }
  HRESULT putref_OriginName(IName*) override { return E_NOTIMPL; }
  HRESULT get_DestinationName(IName**) override { return E_NOTIMPL; }
  HRESULT putref_DestinationName(IName*) override { return E_NOTIMPL; }
  HRESULT get_ForwardLabel(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_ForwardLabel(BSTR) override { return E_NOTIMPL; }
  HRESULT get_BackwardLabel(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_BackwardLabel(BSTR) override { return E_NOTIMPL; }
  HRESULT get_OriginKey(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_OriginKey(BSTR) override { return E_NOTIMPL; }
  HRESULT get_DestinationKey(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_DestinationKey(BSTR) override { return E_NOTIMPL; }

 private:
  ComPtr<IUnknown> object_;
};

TEST_F(CorvelJoins, RefusesToRepairAJoinWithWhatIsNoRelationship) {
  ASSERT_OK(JoinCensus(quorJoinOption::Inner));
  // The name opens, but what comes out is a table. The repair is refused and the join that works
  // stays as it was.
  EXPECT_HR(Layer<IDataSourceHelperJoins>()->RepairJoin(Make<MisleadingName>(census_)), E_FAIL);
  EXPECT_THAT(ShownIds(layer_), ElementsAre(1, 3));
}

// Relates.

/// A relationship class that has no name to be saved by.
class NamelessRelationship final : public Object<NamelessRelationship, IRelationshipClass> {
 public:
  HRESULT get_OriginKey(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_DestinationKey(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_OriginClass(IAliasedClass**) override { return E_NOTIMPL; }
  HRESULT get_DestinationClass(IAliasedClass**) override { return E_NOTIMPL; }
  HRESULT get_ForwardLabel(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_BackwardLabel(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_Cardinality(quorCardinality*) override { return E_NOTIMPL; }
};

// Works on relates through the layer's collection and helper interfaces. It inherits the join
// helpers because joining changes the table and the key names that a relate refers to.
class CorvelRelates : public CorvelJoins {
 protected:
  HRESULT Add(IRelationshipClass* relationship) {
    return Layer<IRelationshipClassCollectionEdit>()->AddRelationshipClass(relationship);
  }
  HRESULT Repair(LONG index, IUnknown* name) {
    return Layer<IDataSourceHelperRelates>()->RepairRelate(index, As<IRelateName>(name));
  }
  // This counts the relates kept by name too, while Open gives just those whose relationship class
  // is open. After a repair with a broken name the two differ.
  LONG Count() const { return Get(Layer<IDataSourceHelperRelates>(), &IDataSourceHelperRelates::get_RelateCount); }
  std::vector<ComPtr<IRelationshipClass>> Open() const {
    return Drain(Get(Layer<IRelationshipClassCollection>(), &IRelationshipClassCollection::get_RelationshipClasses));
  }
  std::vector<ComPtr<IRelationshipClass>> Found(IUnknown* table, quorRelationshipRole role) const {
    return Drain(Get(Layer<IRelationshipClassCollection>(), &IRelationshipClassCollection::FindRelationshipClasses,
                     As<IAliasedClass>(table), role));
  }
  // Each relate becomes "origin key=destination key", so one list shows which relates are open, in
  // what order and under which field names.
  StringArray Keys() const {
    StringArray keys;
    for (const auto& relate : Open()) {
      keys.push_back(Get(relate, &IRelationshipClass::get_OriginKey) + L"=" +
                     Get(relate, &IRelationshipClass::get_DestinationKey));
    }
    return keys;
  }
};

TEST_F(CorvelRelates, AddsFindsAndRemovesRelates) {
  const auto outward = RelateToCensus(cities_);
  const auto inward = MakeRelationship(parties_, L"MEMBER", cities_, L"NAME");
  // Both ends of this one are the cities, which tests how the search by role treats a class that
  // fits twice.
  const auto circular = MakeRelationship(cities_, L"SHEET", cities_, L"NAME");
  for (const auto& relate : {outward, inward, circular}) ASSERT_OK(Add(relate));
  // Adding the same relationship again is no error, but the answer tells the caller that nothing
  // was added.
  EXPECT_HR(Add(inward), S_FALSE);
  EXPECT_HR(Add(nullptr), E_POINTER);
  // A relate has to be saved by its name, so one without a name is refused at once.
  EXPECT_HR(Add(Make<NamelessRelationship>()), E_FAIL);

  EXPECT_THAT(Found(cities_, quorRelationshipRole::Either), ElementsAre(outward, inward, circular));
  EXPECT_THAT(Found(cities_, quorRelationshipRole::Origin), ElementsAre(outward, circular));
  // The circular relate is found as an origin and is not listed here, although the cities are its
  // destination as well.
  EXPECT_THAT(Found(cities_, quorRelationshipRole::Destination), ElementsAre(inward));
  // The census is only ever a destination here. With nothing to list the layer gives no enumerator
  // at all, so callers have to check for null.
  EXPECT_FALSE(Get(Layer<IRelationshipClassCollection>(), &IRelationshipClassCollection::FindRelationshipClasses,
                   As<IAliasedClass>(census_), quorRelationshipRole::Origin));

  const auto edit = Layer<IRelationshipClassCollectionEdit>();
  EXPECT_OK(edit->RemoveRelationshipClass(inward));
  EXPECT_HR(edit->RemoveRelationshipClass(inward), E_FAIL);
  EXPECT_THAT(Open(), ElementsAre(outward, circular));
  EXPECT_OK(edit->RemoveAllRelationshipClasses());
  EXPECT_FALSE(Get(Layer<IDataSourceHelperRelates>(), &IDataSourceHelperRelates::get_HasRelates));
}

TEST_F(CorvelRelates, FollowTheShownTableOrGoWithTheirKey) {
  ASSERT_OK(Add(MakeRelationship(cities_, L"NAME", parties_, L"MEMBER")));
  ASSERT_OK(Add(MakeRelationship(parties_, L"PARTY", cities_, L"SHEET")));
  ASSERT_OK(Add(MakeRelationship(census_, L"CITY", parties_, L"PARTY")));
  ASSERT_OK(JoinCensus());
  ASSERT_OK(Add(MakeRelationship(Shown(), L"census.MAYOR", parties_, L"MEMBER")));
  EXPECT_THAT(Keys(), ElementsAre(L"cities.NAME=MEMBER", L"PARTY=cities.SHEET", L"CITY=PARTY", L"census.MAYOR=MEMBER"));
  // Of the four relates, the one between the census and the parties does not touch the shown table
  // and is not found.
  EXPECT_EQ(Found(Shown(), quorRelationshipRole::Either).size(), 3u);

  layer_ = As<IGeoCorvel>(Reload(layer_));
  ASSERT_OK(JoinTo(nullptr));
  // The relate that began at "census.MAYOR" goes with the join, since its key no longer exists.
  // Two others return to their plain keys, and the one that never touched the layer's table is
  // unchanged.
  EXPECT_THAT(Keys(), ElementsAre(L"NAME=MEMBER", L"PARTY=SHEET", L"CITY=PARTY"));
  const auto towns = MakeCities(L"towns");
  ASSERT_OK(layer_->putref_FeatureClass(towns));
  // The two relates with an end in the layer's table have moved to the new feature class.
  EXPECT_EQ(Found(towns, quorRelationshipRole::Either).size(), 2u);
}

TEST_F(CorvelRelates, MoveBetweenOpenAndKeptByName) {
  ASSERT_OK(Add(RelateToCensus(cities_)));
  ASSERT_OK(Add(MakeRelationship(cities_, L"SHEET", parties_, L"PARTY")));
  // There are two relates, so 1 is the last valid index.
  EXPECT_HR(Repair(2, BrokenName()), E_INVALIDARG);
  const auto broken = BrokenName();
  ASSERT_OK(Repair(0, broken));
  EXPECT_THAT(Keys(), ElementsAre(L"SHEET=PARTY"));
  // A relate kept by name comes after the open ones. The first relate has therefore moved from
  // index 0 to 1 and left index 0 to the other.
  EXPECT_TRUE(SameObject(Get(Layer<IDataSourceHelperRelates>(), &IDataSourceHelperRelates::GetRelateName, 1), broken));

  layer_ = As<IGeoCorvel>(Reload(layer_));
  // The name opens and even gives a relationship class, but one without a name of its own. The
  // repair is refused and the relate stays in the list.
  EXPECT_HR(Repair(1, As<IName>(Make<MisleadingName>(Make<NamelessRelationship>()))), E_FAIL);
  EXPECT_EQ(Count(), 2);
  ASSERT_OK(Repair(1, NameOf(RelateToCensus(cities_))));
  ASSERT_OK(Repair(0, NameOf(MakeRelationship(cities_, L"NAME", parties_, L"MEMBER"))));
  // Repairing an open relate replaces it in its place. Repairing one kept by name puts it at the
  // end of the open ones.
  EXPECT_THAT(Keys(), ElementsAre(L"NAME=MEMBER", L"NAME=CITY"));
  EXPECT_EQ(Count(), 2);
}

/// An array that notes in `log` what is done to it.
class LoggedArray final : public Object<LoggedArray, IArray> {
 public:
  explicit LoggedArray(StringArray& log) : log_(log) {}

  // Reads are passed on without a note, so the log holds just the calls meant to change the array.
  HRESULT get_Count(LONG* count) override { return real_->get_Count(count); }
  HRESULT get_Element(LONG index, IUnknown** element) override { return real_->get_Element(index, element); }
  HRESULT Add(IUnknown* element) override { return Note(L"Add", real_->Add(element)); }
  HRESULT Insert(LONG index, IUnknown* element) override {
    return Note(String::Format(L"Insert %d", index), real_->Insert(index, element));
  }
  HRESULT Remove(LONG index) override { return Note(String::Format(L"Remove %d", index), real_->Remove(index)); }
  HRESULT RemoveAll() override { return Note(L"RemoveAll", real_->RemoveAll()); }

 private:
  // The real call is made while the arguments are evaluated, before the note. A call that fails is
  // noted too, and its result is handed back unchanged.
  HRESULT Note(const String& call, HRESULT result) {
    log_.push_back(call);
    return result;
  }

  // The real array is made directly. Creating it through CLSID_Array would lead back to the class
  // registered in the test.
  ComPtr<IArray> real_ = Make<host::ObjectArray>();
  StringArray& log_;
};

TEST_F(CorvelRelates, KeepThoseByNameInAnArrayOfTheHosts) {
  StringArray log;
  {
    // The registration covers just the creation of the layer, so the log shows the calls on the
    // array the layer made for itself then.
    const RegisteredClass arrays{CLSID_Array, [&] { return As<IUnknown>(Make<LoggedArray>(log)); }};
    layer_ = Create<IGeoCorvel>(CLSID_Corvel);
  }
  ASSERT_OK(layer_->putref_FeatureClass(cities_));
  ASSERT_OK(Add(RelateToCensus(cities_)));
  ASSERT_OK(Repair(0, BrokenName()));
  ASSERT_OK(Repair(0, BrokenName()));
  ASSERT_OK(Repair(0, NameOf(RelateToCensus(cities_))));
  // The first repair moves the relate into the array, which is the Add. The second replaces the
  // name in its place with a Remove and an Insert, and the third opens the relate and takes its
  // name out.
  EXPECT_THAT(log, ElementsAre(L"Add", L"Remove 0", L"Insert 0", L"Remove 0"));
  EXPECT_EQ(Count(), 1);
}

}  // namespace
}  // namespace quor::test
