/*
 * Tests a renderer that draws each feature with the symbol of the class its field values name. A
 * test sets the fields, adds values and references, may switch on the default class, and then
 * looks at the legend, a where clause, the recorded display or the saved bytes. The classes live
 * in legend groups that a test can also edit directly, so many checks are about renderer and
 * legend staying in step. A log or filter class has to be set up before the renderer it watches,
 * which is why some tests make their own renderer.
 */
#include "plotra/unique_value_renderer.h"

#include "host/legends/legend.h"
#include "tests/renderers/fixture.h"
#include "tests/support/disguise.h"
#include "tests/support/registered_class.h"

namespace quor::test {
namespace {

using host::AtLevel;
using host::MakeMarker;
using Place = std::pair<LONG, LONG>;

struct UniqueValues : testing::Test {
  void UseFields(const StringArray& names) {
    unique->put_FieldCount(static_cast<LONG>(names.size()));
    for (LONG i = 0; HasIndex(names, i); ++i) unique->put_Field(i, BString{names[i]});
  }
  void Add(const String& value, COLORREF color = kRed, const wchar_t* heading = L"H") {
    ASSERT_OK(unique->AddValue(BString{value}, BString{heading}, MakeMarker(color)));
  }
  HRESULT Refer(const String& value, const wchar_t* target) {
    return unique->put_ReferenceValue(BString{value}, BString{target});
  }
  // The symbol goes first, since the default class is refused while there is none.
  void UseDefault() {
    unique->putref_DefaultSymbol(MakeMarker(kBlack));
    ASSERT_OK(unique->put_UseDefaultSymbol(VARIANT_TRUE));
  }

  /// Each group as "heading: label label ...".
  StringArray Legend(IUnknown* of = nullptr) const {
    const auto legend = As<ILegendInfo>(of ? of : unique.Get());
    StringArray lines;
    for (LONG i = 0; i < Get(legend, &ILegendInfo::get_LegendGroupCount); ++i) {
      const auto group = Get(legend, &ILegendInfo::get_LegendGroup, i);
      String& line = lines.emplace_back(Get(group, &ILegendGroup::get_Heading) + L":");
      for (const auto& entry : LegendClassesOf(group)) line += L" " + Get(entry, &ILegendClass::get_Label);
    }
    return lines;
  }
  Place PlaceOf(const wchar_t* value) const {
    Place place;
    EXPECT_OK(As<IUniqueValueRendererAdmin>(unique)->LookupClassIndex(BString{value}, &place.first, &place.second));
    return place;
  }
  HRESULT AskLabel(const wchar_t* value) const { return unique->get_Label(BString{value}, BString{}.Put()); }

  String Clause(LONG index, IUnknown* table = nullptr) const {
    String clause;
    const HRESULT result = classes->get_WhereClause(index, As<ITable>(table ? table : points.Get()), clause.Put());
    EXPECT_HR(result, clause.empty() ? S_FALSE : S_OK);
    return clause;
  }

  ComPtr<IFeatureClass> points = PointsWith({{L"NAME"}, {L"CODE", quorFieldType::Integer}},
                                            {{L"a", 7}, {L"b", 8}, {nullptr, 7}, {L"z", nullptr}, {L"a", -9}});
  ComPtr<IUniqueValueRenderer> unique = Create<IUniqueValueRenderer>(CLSID_UniqueValueRenderer);
  ComPtr<IFeatureRenderer> renderer = As<IFeatureRenderer>(unique);
  ComPtr<IRendererClasses> classes = As<IRendererClasses>(unique);
};

// The value table

TEST_F(UniqueValues, KeepsTheNamesOfFieldsBeyondTheCount) {
  UseFields({L"A", L"B", L"C"});
  EXPECT_HR(unique->put_FieldCount(4), E_INVALIDARG);
  EXPECT_HR(unique->put_FieldCount(-1), E_INVALIDARG);
  // Three fields are the most. Lowering the count hides the third name without forgetting it, so C
  // is back once the count is 3 again.
  unique->put_FieldCount(2);
  EXPECT_HR(unique->get_Field(2, BString{}.Put()), E_INVALIDARG);
  unique->put_FieldCount(3);
  EXPECT_EQ(Get(unique, &IUniqueValueRenderer::get_Field, 2), L"C");
}

TEST_F(UniqueValues, FollowsItsClassesAsTheyMoveThroughTheLegend) {
  for (const wchar_t* value : {L"a", L"b", L"c"}) Add(value);
  // Headings differ by case, so h is a group of its own. Adding c a second time changes its symbol
  // but leaves it under H, in spite of the heading that comes with it.
  Add(L"d", kRed, L"h");
  Add(L"c", kBlue, L"ignored");
  EXPECT_THAT(Legend(), ElementsAre(L"H: a b c", L"h: d"));

  // Moving a and removing b brings c from index 2 to 0, and the places kept for the values must
  // follow. The emptied group h stays, which is why a is found in group 2 and not 1.
  EXPECT_OK(unique->put_Heading(BString{L"a"}, BString{L"new"}));
  EXPECT_OK(unique->RemoveValue(BString{L"b"}));
  EXPECT_OK(unique->RemoveValue(BString{L"d"}));
  EXPECT_HR(unique->RemoveValue(BString{L"d"}), E_INVALIDARG);
  EXPECT_THAT(Legend(), ElementsAre(L"H: c", L"h:", L"new: a"));
  EXPECT_EQ(PlaceOf(L"a"), Place(2, 0));
  EXPECT_EQ(host::ColorOf(Get(unique, &IUniqueValueRenderer::get_Symbol, BString{L"c"})), kBlue);

  // This edit passes the renderer by. The value is still known but its class is gone, so the
  // answer is E_FAIL, not the E_INVALIDARG of an unknown value.
  Get(As<ILegendInfo>(unique), &ILegendInfo::get_LegendGroup, 0)->ClearClasses();
  EXPECT_HR(AskLabel(L"c"), E_FAIL);
  EXPECT_EQ(Get(unique, &IUniqueValueRenderer::get_Heading, BString{L"c"}), L"H") << "the group is still there";
}

/// A legend group of the host that takes no class while its heading is "full".
class FullGroup final : public Object<FullGroup, ILegendGroup> {
 public:
  HRESULT get_Heading(BSTR* heading) override { return inner_->get_Heading(heading); }
  HRESULT put_Heading(BSTR heading) override { return inner_->put_Heading(heading); }
  HRESULT get_GroupFlag(VARIANT_BOOL* flag) override { return inner_->get_GroupFlag(flag); }
  HRESULT put_GroupFlag(VARIANT_BOOL flag) override { return inner_->put_GroupFlag(flag); }
  HRESULT get_ClassCount(LONG* count) override { return inner_->get_ClassCount(count); }
  HRESULT get_Class(LONG index, ILegendClass** legend_class) override { return inner_->get_Class(index, legend_class); }
  HRESULT AddClass(ILegendClass* legend_class) override {
    // The heading is asked at each call, so the group refuses from the moment it is named full.
    return Get(inner_, &ILegendGroup::get_Heading) == L"full" ? E_FAIL : inner_->AddClass(legend_class);
  }
  HRESULT InsertClass(LONG index, ILegendClass* legend_class) override {
    return inner_->InsertClass(index, legend_class);
  }
  HRESULT RemoveClass(LONG index) override { return inner_->RemoveClass(index); }
  HRESULT ClearClasses() override { return inner_->ClearClasses(); }

 private:
  ComPtr<ILegendGroup> inner_ = Make<host::LegendGroup>();
};

TEST_F(UniqueValues, KeepsAClassInItsGroupWhenTheGroupOfTheNewHeadingRefusesIt) {
  const RegisteredClass groups{CLSID_LegendGroup, [] { return As<IUnknown>(Make<FullGroup>()); }};
  for (const wchar_t* value : {L"a", L"b", L"c"}) Add(value);
  // The class b stands between a and c when its move fails. It has to end up there again, with the
  // index of c unchanged, while the new group stays behind empty.
  EXPECT_HR(unique->put_Heading(BString{L"b"}, BString{L"full"}), E_FAIL);
  EXPECT_THAT(Legend(), ElementsAre(L"H: a b c", L"full:"));
  EXPECT_EQ(PlaceOf(L"b"), Place(0, 1));
  EXPECT_EQ(PlaceOf(L"c"), Place(0, 2));
}

TEST_F(UniqueValues, PutsTheDefaultClassFirstAndTakesOnlyThatAway) {
  Add(L"a");
  EXPECT_HR(unique->put_UseDefaultSymbol(VARIANT_TRUE), E_INVALIDARG);
  UseDefault();
  // The default class gets a group of its own in front, which moves a from group 0 to 1; the
  // stored places have to move along.
  EXPECT_EQ(PlaceOf(L"a"), Place(1, 0));
  unique->putref_DefaultSymbol(MakeMarker(kBlue));  // the legend's wins
  EXPECT_EQ(host::ColorOf(Get(unique, &IUniqueValueRenderer::get_DefaultSymbol)), kBlack);
  unique->putref_DefaultSymbol(nullptr);
  EXPECT_THAT(Legend(), ElementsAre(L"H: a"));
  EXPECT_EQ(PlaceOf(L"a"), Place(0, 0));

  UseDefault();
  // An empty heading is also that of the default group, so b joins it. Taking the default class
  // away must then leave the group to b, at (0, 0), whereas above the group went too, as it had no
  // other class.
  Add(L"b", kRed, L"");
  EXPECT_THAT(Legend(), ElementsAre(L": <all other values> b", L"H: a"));
  unique->put_UseDefaultSymbol(VARIANT_FALSE);
  EXPECT_THAT(Legend(), ElementsAre(L": b", L"H: a"));
  EXPECT_EQ(PlaceOf(L"b"), Place(0, 0));
  EXPECT_EQ(PlaceOf(L"a"), Place(1, 0));
}

TEST_F(UniqueValues, TakesNothingOverFromTheDefaultClassForANullOut) {
  UseDefault();
  const auto shown = LegendClassAt(Get(As<ILegendInfo>(unique), &ILegendInfo::get_LegendGroup, 0), 0);
  // The legend now shows another symbol and label than the renderer keeps. The two failing calls
  // must not copy them over, or blue and edited would come back once the default class is off.
  shown->putref_Symbol(MakeMarker(kBlue));
  shown->put_Label(BString{L"edited"});
  EXPECT_HR(unique->get_DefaultSymbol(nullptr), E_POINTER);
  EXPECT_HR(unique->get_DefaultLabel(nullptr), E_POINTER);
  unique->put_UseDefaultSymbol(VARIANT_FALSE);
  EXPECT_EQ(host::ColorOf(Get(unique, &IUniqueValueRenderer::get_DefaultSymbol)), kBlack);
  EXPECT_EQ(Get(unique, &IUniqueValueRenderer::get_DefaultLabel), L"<all other values>");
}

TEST_F(UniqueValues, FollowsOneReferenceToAValueThatHasAClass) {
  Add(L"a");
  Add(L"other");
  EXPECT_OK(Refer(L"b", L"a"));
  // Refused as targets are the value itself, a value that is a reference, and an unknown one, so a
  // reference is one step long when it is made.
  for (const wchar_t* target : {L"c", L"b", L"unknown"}) EXPECT_HR(Refer(L"c", target), E_INVALIDARG);
  EXPECT_EQ(Get(unique, &IUniqueValueRenderer::get_Label, BString{L"b"}), L"a");
  EXPECT_EQ(Get(unique, &IUniqueValueRenderer::get_Heading, BString{L"b"}), L"H");
  EXPECT_EQ(Get(unique, &IUniqueValueRenderer::get_Symbol, BString{L"b"}), nullptr);
  EXPECT_HR(unique->AddValue(BString{L"b"}, nullptr, nullptr), E_INVALIDARG);

  // The value a turns into a reference itself, so b now leads to a value without a class and
  // fails. The refused attempts left no trace of c, which is still unknown.
  EXPECT_OK(Refer(L"a", L"other"));
  EXPECT_HR(AskLabel(L"b"), E_FAIL);
  EXPECT_HR(AskLabel(L"c"), E_INVALIDARG);
}

TEST_F(UniqueValues, RenamesAValueButNeverOntoAnother) {
  UseFields({L"NAME"});
  Add(L"a");
  Add(L"b");
  Refer(L"r", L"a");
  EXPECT_HR(unique->put_Value(0, BString{L"b"}), E_INVALIDARG);
  EXPECT_EQ(PlaceOf(L"b"), Place(0, 1));
  const String before = Clause(0);

  // The label stays as it was. The reference r still names a, which is gone, and does not follow
  // to the new name.
  EXPECT_OK(unique->put_Value(0, BString{L"renamed"}));
  EXPECT_EQ(Get(unique, &IUniqueValueRenderer::get_Value, 0), L"renamed");
  EXPECT_EQ(Get(unique, &IUniqueValueRenderer::get_Label, BString{L"renamed"}), L"a");
  EXPECT_HR(AskLabel(L"r"), E_FAIL);
  EXPECT_NE(Clause(0), before);
}

// Where clauses

TEST_F(UniqueValues, WritesTheClauseOfEachClassAndLastThatOfAllOthers) {
  UseFields({L"code"});
  Add(L"7");
  Add(L"1.5");
  Refer(L"8", L"7");
  Refer(L"<NULL>", L"7");
  // The class of 7 gathers the values that refer to it, and null needs a term of its own since IN
  // matches no nulls.
  EXPECT_EQ(Clause(0), L"[CODE]  IN (7 , 8  ) OR [CODE]  IS NULL");
  EXPECT_EQ(Clause(1), L"([CODE]  = 1.5 )");
  EXPECT_HR(classes->get_WhereClause(2, As<ITable>(points), BString{}.Put()), E_INVALIDARG);
  UseDefault();
  // The clause for the others denies the values with classes first, 7 and 1.5, and then the
  // references, 8 and null.
  EXPECT_EQ(Clause(2), L"NOT (([CODE]  = 7 ) OR ([CODE]  = 1.5 ) OR ([CODE]  = 8 ) OR ([CODE]  IS NULL))");
  EXPECT_EQ(Get(classes, &IRendererClasses::get_Class, 2), L"<all other values>");

  unique->RemoveAllValues();
  UseDefault();
  EXPECT_EQ(Clause(0), L"1 = 1");
  UseFields({L"MISSING"});
  EXPECT_HR(classes->get_WhereClause(0, As<ITable>(points), BString{}.Put()), E_FAIL);
}

TEST_F(UniqueValues, WritesEachValueAsItsFieldNeedsOrNotAtAll) {
  const auto table =
      PointsWith({{L"T"}, {L"N", quorFieldType::Double}, {L"G", quorFieldType::Guid}, {L"D", quorFieldType::Date}}, {});
  // A value is split at comma and blank, one part to a field, and the last field takes the rest,
  // so Neil, Pat stays whole as a second part. A text field with no part left is compared to empty
  // text. A value that is no number or date for its field gives no clause, and then the default
  // class, which would have to deny it, gets none either.
  const struct {
    StringArray fields;
    const wchar_t* value;
    const wchar_t* clause;
  } cases[] = {
      {{L"T"}, L"O'Neil, Pat", L"([T]  = 'O''Neil, Pat' )"},
      {{L"G"}, L"{AB}", L"([G]  = '{AB}' )"},
      {{L"D"}, L"3/4/2021 5:06:07 PM", L"([D]  = '2021-03-04 17:06:07')"},
      {{L"D"}, L"someday", L""},
      {{L"N"}, L"1 OR 1=1", L""},
      {{L"N"}, L"1,5", L""},
      {{L"N"}, L"", L""},
      {{L"T", L"N"}, L"x, 7", L"([T]  = 'x'  AND [N]  = 7 )"},
      {{L"N", L"T"}, L"<null>, Neil, Pat", L"([N]  IS NULL AND [T]  = 'Neil, Pat' )"},
      {{L"N", L"T"}, L"7", L"([N]  = 7  AND [T]  = '' )"},
  };
  for (const auto& [fields, value, clause] : cases) {
    unique->RemoveAllValues();
    UseFields(fields);
    Add(value);
    UseDefault();
    EXPECT_EQ(Clause(0, table), clause);
    EXPECT_EQ(Clause(1, table), *clause ? String::Format(L"NOT (%s)", clause) : L"");
  }
}

TEST_F(UniqueValues, StartsANewListAfterAHundredValues) {
  UseFields({L"CODE"});
  Add(L"1");
  // With its references the class has exactly 100 values, 1 to 100, which fill one list. The next
  // one opens a second list.
  for (int code = 2; code <= 100; ++code) Refer(std::to_wstring(code), L"1");
  EXPECT_TRUE(Clause(0).ends_with(L"99 , 100  )"));
  Refer(L"101", L"1");
  EXPECT_TRUE(Clause(0).ends_with(L"99 , 100  ) OR [CODE]  IN (101  )"));
}

// Drawing and lookups

TEST_F(UniqueValues, DrawsByValueReferenceOrDefault) {
  const RecordedServices services;
  UseFields({L"NAME", L"CODE"});
  Add(L"a, 7", kRed);
  Add(L"<Null>, 7", kBlue);
  Add(L"gone");
  // The row a, -9 borrows the blue of the null class. The row b, 8 refers to a value that is
  // removed again, so it is not drawn at first, and drawn black once there is a default symbol.
  Refer(L"a, -9", L"<Null>, 7");
  Refer(L"b, 8", L"gone");
  unique->RemoveValue(BString{L"gone"});

  // The cursor comes from a plain search, without preparing the renderer. The draw succeeds but
  // neither draws nor logs.
  const auto unprepared = Make<RecordingDisplay>();
  EXPECT_OK(renderer->Draw(Get(points, &IFeatureClass::Search, nullptr, VARIANT_TRUE), quorDrawPhase::Geography,
                           unprepared, nullptr));
  EXPECT_THAT(unprepared->calls, IsEmpty());

  EXPECT_THAT(Rendered(renderer, points)->DrawnColors(), ElementsAre(kRed, kBlue, kBlue));
  ASSERT_EQ(services.log.size(), 1u);
  EXPECT_EQ(services.log[0].source, L"UniqueValueRenderer.Draw");
  EXPECT_EQ(services.log[0].text, L"Feature count:  5");
  UseDefault();
  EXPECT_THAT(Rendered(renderer, points)->DrawnColors(), ElementsAre(kRed, kBlack, kBlue, kBlack, kBlue));
}

TEST_F(UniqueValues, TakeTheSymbolsOnceADrawAndAskTheLegendForEachFeaturesClass) {
  HostLog host;
  unique = Create<IUniqueValueRenderer>(CLSID_UniqueValueRenderer);
  renderer = As<IFeatureRenderer>(unique);
  UseFields({L"NAME"});
  Add(L"a", kRed);
  Add(L"b", kBlue);
  const auto named = PointsWith({{L"NAME"}}, {{L"b"}, {L"z"}, {L"a"}, {L"b"}});
  host.logs_class_fetches = true;
  host.calls.clear();
  EXPECT_THAT(Rendered(renderer, named)->DrawnColors(), ElementsAre(kBlue, kRed, kBlue));
  // Symbols are fetched once, before the first feature; after that each feature asks for its class
  // alone, 1, 0, 1 for b, a, b. The z has no class and asks for nothing.
  EXPECT_THAT(host.Only({L"get_Class", L"get_Symbol"}),
              ElementsAre(L"get_Class(0)", L"c0.get_Symbol", L"get_Class(1)", L"c1.get_Symbol",  // the cache
                          L"get_Class(1)", L"get_Class(0)", L"get_Class(1)"));

  UseDefault();
  host.calls.clear();
  EXPECT_THAT(Rendered(renderer, named)->DrawnColors(), ElementsAre(kBlue, kBlack, kRed, kBlue));
  // The symbol of the default class is not fetched with the others but when z needs it. Index 0
  // repeats because the default class and a are each the first of their groups.
  EXPECT_THAT(host.Only({L"get_Class", L"get_Symbol"}),
              ElementsAre(L"get_Class(0)", L"c0.get_Symbol", L"get_Class(1)", L"c1.get_Symbol", L"get_Class(1)",
                          L"get_Class(0)", L"get_Class(0)", L"c2.get_Symbol",  // the default class, then its symbol
                          L"get_Class(0)", L"get_Class(1)"));
}

TEST_F(UniqueValues, MakesItsTransparencyFilterOpaqueAtEachDrawAndAsksItBeforeEachFeature) {
  StringArray told;
  const auto registration = LoggedTransparency::Register(told);
  const auto own = Create<IUniqueValueRenderer>(CLSID_UniqueValueRenderer);
  own->put_FieldCount(1);
  own->put_Field(0, BString{L"NAME"});
  own->AddValue(BString{L"a"}, nullptr, MakeMarker(kRed));
  const auto transparency = As<ITransparencyRenderer>(own);
  transparency->put_TransparencyField(BString{L"T"});
  const auto shaded = PointsWith({{L"NAME"}, {L"T", quorFieldType::Integer}}, {{L"a", 50}, {L"b", 50}, {L"a", 20}});

  const auto display = Rendered(own, shaded);
  // The filter is asked, shown as ?, once a feature. The first feature's 50 percent makes 127.5,
  // rounded to 128, and 20 makes 204; b has no symbol, so no new value follows its question.
  EXPECT_THAT(told, ElementsAre(L"255", L"?", L"128", L"?", L"?", L"204"));
  const auto installs = FiltersSetOn(display);
  ASSERT_EQ(installs.size(), 3u);
  EXPECT_EQ(installs.back(), DisplayCall::kNoFilter);

  told.clear();
  transparency->put_TransparencyField(nullptr);
  EXPECT_THAT(FiltersSetOn(Rendered(own, shaded)), IsEmpty());
  EXPECT_THAT(told, ElementsAre(L"255", L"?", L"?", L"?"));  // also for the value that has no symbol
}

TEST_F(UniqueValues, AsksForItsTransparencyFilterOnlyWhenItIsMade) {
  int asked = 0;
  // A renderer that gets no filter has to draw without one, although a transparency field is set,
  // and must not try again at the draw.
  const RegisteredClass refused{CLSID_TransparencyDisplayFilter, [&] {
                                  ++asked;
                                  return Create<IUnknown>(CLSID_LegendItem);  // no filter at all
                                }};
  const auto own = Create<IUniqueValueRenderer>(CLSID_UniqueValueRenderer);
  EXPECT_EQ(asked, 1);
  own->put_FieldCount(1);
  own->put_Field(0, BString{L"NAME"});
  own->AddValue(BString{L"a"}, nullptr, MakeMarker(kRed));
  As<ITransparencyRenderer>(own)->put_TransparencyField(BString{L"CODE"});
  EXPECT_THAT(Rendered(own, points)->DrawnColors(), ElementsAre(kRed, kRed));
  EXPECT_EQ(asked, 1);
}

TEST_F(UniqueValues, TellsManyValuesApartEvenWhenTheirHashesAgree) {
  UseFields({L"NAME"});
  // With a hash that multiplies by 33 and adds the next character these two agree: 97 * 33 + 66
  // and 98 * 33 + 33 are both 3267.
  StringArray values{L"aB", L"b!"};
  for (int number = 0; number < 200; ++number) values.push_back(std::to_wstring(number));
  for (LONG i = 0; HasIndex(values, i); ++i) Add(values[i], i);
  RowList rows;
  std::vector<COLORREF> expected;
  for (size_t i = 0; i < 2 * values.size(); ++i) {
    rows.push_back({values[expected.emplace_back(i % values.size())]});
  }
  EXPECT_EQ(Rendered(renderer, PointsWith({{L"NAME"}}, rows))->DrawnColors(), expected);
}

TEST_F(UniqueValues, CanRenderOnlyAClassThatHasItsFields) {
  const auto can_render = [&] { return Get(renderer, &IFeatureRenderer::CanRender, points, nullptr) != VARIANT_FALSE; };
  EXPECT_TRUE(can_render());
  UseFields({L"NAME", L""});
  EXPECT_TRUE(can_render());
  UseFields({L"NAME", L"MISSING"});
  EXPECT_FALSE(can_render());
  EXPECT_HR(renderer->PrepareFilter(points, nullptr), E_FAIL);

  UseFields({L""});
  EXPECT_TRUE(can_render());
  const Disguise no_table{points, IID_ITable};
  EXPECT_FALSE(can_render()) << "a class that is no table has none of the fields";
  UseFields({});
  EXPECT_TRUE(can_render());
}

TEST_F(UniqueValues, RotatesEachSymbolForItsFeatureAlone) {
  UseFields({L"NAME"});
  Add(L"a");
  As<IRotationRenderer>(unique)->put_RotationField(BString{L"CODE"});
  const auto angle = [](ISymbol* symbol) { return Get(As<IMarkerSymbol>(symbol), &IMarkerSymbol::get_Angle); };
  const auto drawn = Rendered(renderer, points)->Drawn();
  // The row with 7 turns the symbol to -7, the one with -9 to 9. Had the first turn stayed in the
  // symbol, the second would give 2. The stored symbol stays at 0.
  EXPECT_EQ(angle(drawn.at(0).symbol), -7);
  EXPECT_EQ(angle(drawn.at(1).symbol), 9);
  EXPECT_EQ(angle(Get(renderer, &IFeatureRenderer::get_SymbolByFeature, FeatureOf(points, 1))), -7);
  EXPECT_EQ(angle(Get(unique, &IUniqueValueRenderer::get_Symbol, BString{L"a"})), 0);
}

TEST_F(UniqueValues, DrawsTheVisibleLayersOfALevelOneByOne) {
  UseFields({L"CODE"});
  const auto layered = host::MakeLayered({AtLevel(2, MakeMarker(kRed)), AtLevel(1, MakeMarker(kBlack)),
                                          AtLevel(2, MakeMarker(kWhite)), AtLevel(2, MakeMarker(kGreen))});
  // Index 2 is the white layer. At level 2 the feature with 8 is thus drawn twice, red and green,
  // each layer as a symbol of its own; the black layer is at level 1 and the default symbol at
  // level 0, so both are left out.
  As<ILayerVisible>(layered)->put_LayerVisible(2, VARIANT_FALSE);
  unique->AddValue(BString{L"8"}, nullptr, layered);
  unique->AddValue(BString{L"-9"}, nullptr, AtLevel(2, MakeMarker(kBlue)));
  UseDefault();
  EXPECT_THAT(LevelsListedBy(unique), ElementsAre(0, 1, 2));
  As<ILevelRenderer>(unique)->put_CurrentDrawLevel(2);
  EXPECT_THAT(Rendered(renderer, points)->DrawnColors(), ElementsAre(kRed, kGreen, kBlue));
}

TEST_F(UniqueValues, TakesTheLayersOfASymbolOnlyThroughTheInterfaceOfItsKind) {
  UseFields({L"CODE"});
  const auto lines = host::MakeLayered({AtLevel(3, host::MakeLine(kRed)), AtLevel(4, host::MakeLine(kBlue))});
  // Makes lines answer to the marker interface too, with a green layer at level 1. Being a line
  // symbol it must be read as one, so level 1 is neither listed nor drawn.
  const Disguise also_markers{lines, IID_IMultiLayerMarkerSymbol, host::MakeLayered({AtLevel(1, MakeMarker(kGreen))})};
  unique->AddValue(BString{L"8"}, nullptr, lines);
  EXPECT_THAT(LevelsListedBy(unique), ElementsAre(3, 4));
  for (const LONG level : {1, 3}) {
    As<ILevelRenderer>(unique)->put_CurrentDrawLevel(level);
    EXPECT_EQ(Rendered(renderer, points)->DrawnColors(), level == 3 ? std::vector{kRed} : std::vector<COLORREF>{});
  }
}

TEST_F(UniqueValues, CountsEveryClass) {
  UseFields({L"NAME"});
  Add(L"a");
  Add(L"b");
  UseDefault();
  const auto area = MakeEnvelope({0, 0, 100, 100});
  EXPECT_THAT(CountsIn(unique, points, kLegendCountAll, area), ElementsAre(2, 2, 1));
  ClearCounts(As<ILegendInfo>(unique));
  EXPECT_THAT(CountsIn(unique, points, kLegendCountPresence, area), ElementsAre(1, 1, 1));
}

TEST_F(UniqueValues, LookupsSeeEveryEdit) {
  UseFields({L"NAME"});
  Add(L"b");
  Add(L"a", kRed);
  renderer->PrepareFilter(points, nullptr);
  const auto feature = FeatureOf(points, 1);
  const auto color = [&] {
    return host::ColorOf(Get(As<ILookupSymbol>(unique), &ILookupSymbol::LookupSymbol, VARIANT_FALSE, feature));
  };
  const auto place = [&] {
    // Starting from 9, 9 tells a lookup that writes nothing from one that finds a place.
    Place found{9, 9};
    EXPECT_OK(As<ILookupLegendClass>(unique)->LookupLegendClass(feature, &found.first, &found.second));
    return found;
  };
  EXPECT_EQ(color(), kRed);
  Add(L"a", kBlue);
  EXPECT_EQ(color(), kBlue);
  EXPECT_EQ(place(), Place(0, 1));
  Get(As<ILegendInfo>(unique), &ILegendInfo::get_LegendGroup, 0)->RemoveClass(1);
  EXPECT_EQ(color(), CLR_INVALID);
  EXPECT_EQ(place(), Place(9, 9));
  unique->RemoveValue(BString{L"a"});
  EXPECT_EQ(color(), CLR_INVALID);
  EXPECT_EQ(place(), Place(9, 9));
  UseDefault();
  EXPECT_EQ(color(), kBlack);
  EXPECT_EQ(place(), Place(-1, -1));
}

TEST_F(UniqueValues, KeepsTheSymbolsOfAPassOfLookupsUntilTheNextPassBegins) {
  UseFields({L"NAME"});
  Add(L"a", kRed);
  renderer->PrepareFilter(points, nullptr);
  const auto feature = FeatureOf(points, 1);
  const auto looked_up = [&](VARIANT_BOOL first_pass) {
    return host::ColorOf(Get(As<ILookupSymbol>(unique), &ILookupSymbol::LookupSymbol, first_pass, feature));
  };
  EXPECT_EQ(looked_up(VARIANT_TRUE), kRed);
  // The symbol is exchanged in the legend during a pass, which goes on with the red it took at the
  // start. The symbol by feature is read from the legend again and so is blue.
  LegendClassAt(Get(As<ILegendInfo>(unique), &ILegendInfo::get_LegendGroup, 0), 0)->putref_Symbol(MakeMarker(kBlue));
  EXPECT_EQ(looked_up(VARIANT_FALSE), kRed);
  EXPECT_EQ(host::ColorOf(Get(renderer, &IFeatureRenderer::get_SymbolByFeature, feature)), kBlue);
  EXPECT_EQ(looked_up(VARIANT_FALSE), kBlue) << "a symbol by feature ends the pass";
  EXPECT_EQ(looked_up(VARIANT_TRUE), kBlue);
}

// Persistence

/// A filled renderer, and its stream built by hand from parts that can be damaged.
struct StoredValues : UniqueValues {
  StoredValues() {
    UseFields({L"A", L"B"});
    unique->put_FieldFlag(1, VARIANT_FALSE);
    Add(L"x");
    Refer(L"y", L"x");
    unique->put_DefaultLabel(BString{L"rest"});
    UseDefault();
    unique->put_ColorSchemeName(BString{L"scheme"});
    unique->put_UserText(BString{L"user"});
    settings->putref_ColorRamp(ramp);
    settings->put_ReverseColors(VARIANT_TRUE);
    // Taken last, once the default class has its group at 0 and x is in group 1, which is where
    // place points.
    for (const LONG i : {0, 1}) groups.push_back(Get(As<ILegendInfo>(unique), &ILegendInfo::get_LegendGroup, i));
  }

  // Each version adds to the end of the one before. A test can change the members read here to
  // damage one part.
  Bytes Stream(SHORT version) const {
    return BytesOf([&](StreamWriter& out) {
      out.Short(version).Long(field_count);
      for (const wchar_t* name : {L"A", L"B"}) out.Text(name).Byte(1).Byte(0).Byte(0);
      out.Text(L", ").Object(MakeMarker(kBlack)).Count(groups.size());
      for (const auto& group : groups) out.Object(group);
      out.Object(legend_item).Long(2).Text(L"x").Long(place.first).Long(place.second).Long(0);
      out.Text(L"y").Long(-1).Long(-1).Long(1).Text(L"x");
      out.Bool(false).Text({}).Long(0).Text({}).Text(L"scheme").Text(L"user").Bool(true);
      if (version >= 2) out.Text(L"rest");
      if (version >= 3) out.Short(1).Long(0).Short(1).Long(0).Text({});
      if (version >= 4) out.Object(ramp);
      if (version >= 5) out.Bool(true).Bool(false);
    });
  }

  ComPtr<IUniqueValueRenderer2> settings = As<IUniqueValueRenderer2>(unique);
  ComPtr<IColorRamp> ramp = host::MakeRamp({kRed, kBlue});
  LONG field_count = 2;
  std::vector<ComPtr<ILegendGroup>> groups;
  ComPtr<IUnknown> legend_item;
  Place place{1, 0};
};

TEST_F(StoredValues, SaveLoadAndSaveAlikeAtEveryDocumentVersion) {
  // Indexed by document version. Stream versions 1 and 4 do not occur, so the next test loads them
  // from bytes built by hand.
  constexpr SHORT kStreamVersions[] = {2, 2, 2, 2, 3, 5, 5};
  for (const auto version : kDocumentVersions) {
    EXPECT_EQ(Save(unique, version), Stream(kStreamVersions[version]));
    EXPECT_EQ(Save(Reload(unique, version), version), Stream(kStreamVersions[version]));
  }
  ExpectStreamFailuresReported(unique);
}

TEST_F(StoredValues, LoadFromTheVersionsThatAreNeverWritten) {
  const auto loaded = Create<IUniqueValueRenderer>(CLSID_UniqueValueRenderer);
  // Version 1 holds no label, so loading must go back to the usual one and not keep this. The
  // default class is switched off below to read the renderer's own label and not that of the
  // legend.
  loaded->put_DefaultLabel(BString{L"earlier"});
  ASSERT_OK(Load(loaded, Stream(1)));
  loaded->put_UseDefaultSymbol(VARIANT_FALSE);
  EXPECT_EQ(Get(loaded, &IUniqueValueRenderer::get_DefaultLabel), L"<all other values>");

  // Version 4 lacks the two flags at the end. The direction set here has to outlast the load for
  // the save to match version 5.
  As<IUniqueValueRenderer2>(loaded)->put_ReverseColors(VARIANT_TRUE);
  ASSERT_OK(Load(loaded, Stream(4)));
  EXPECT_EQ(Save(loaded), Stream(5));
  EXPECT_HR(Load(loaded, Stream(6)), E_FAIL);
  EXPECT_EQ(Save(loaded), Stream(5));
}

TEST_F(StoredValues, RefuseCountsAndIndexesThatLeadNowhere) {
  std::vector<Bytes> damaged;
  // Swaps a wrong value into one member, builds the stream and puts the sound value back, so each
  // stream has a single fault.
  const auto with = [&](auto& part, auto wrong) {
    const auto sound = std::exchange(part, wrong);
    damaged.push_back(Stream(5));
    part = sound;
  };
  // Four fields are one too many. The legend has groups 0 and 1 with one class each, so (2, 0) and
  // (1, 1) lie outside, and x at (-1, -1) has neither class nor reference.
  with(field_count, 4);
  with(field_count, -1);
  with(place, Place(2, 0));
  with(place, Place(1, 1));
  with(place, Place(-1, -1));
  with(groups[1], nullptr);
  with(groups[0], Create<ILegendGroup>(CLSID_LegendGroup));  // no default class
  for (const Bytes& bytes : damaged) {
    // After a refused load the renderer must still be usable: the new value is drawn, and the
    // other rows get no default symbol from before.
    EXPECT_HR(Load(unique, bytes), E_FAIL);
    UseFields({L"NAME"});
    Add(L"b", kBlue);
    EXPECT_THAT(Rendered(renderer, points)->DrawnColors(), ElementsAre(kBlue));
  }
}

// Each stored object takes the place of the one held before it is read, so a stream that breaks off inside it leaves
// none.
TEST_F(StoredValues, LetGoOfEachHeldObjectBeforeTheyReadTheStoredOne) {
  legend_item = Create<IUnknown>(CLSID_LegendItem);
  const Bytes whole = Stream(5);
  // The bytes after the ramp: cutting them and one more breaks the stream off inside the ramp.
  const auto flags = 2 * sizeof(VARIANT_BOOL);
  const struct {
    const char* object;
    Bytes cut;
    std::function<bool()> is_held;
  } cases[] = {
      {"default symbol", BytesOf([](StreamWriter& out) { out.Short(5).Long(0).Text(L", "); }),
       [&] { return Get(unique, &IUniqueValueRenderer::get_DefaultSymbol) != nullptr; }},
      {"legend item", BytesOf([](StreamWriter& out) { out.Short(5).Long(0).Text(L", ").Object(nullptr).Long(0); }),
       [&] { return Get(As<ILegendInfo>(unique), &ILegendInfo::get_LegendItem) != nullptr; }},
      {"colour ramp", Bytes(whole.begin(), whole.end() - flags - 1),
       [&] { return Get(settings, &IUniqueValueRenderer2::get_ColorRamp) != nullptr; }},
  };
  for (const auto& [object, cut, is_held] : cases) {
    SCOPED_TRACE(object);
    ASSERT_OK(Load(unique, whole));
    ASSERT_TRUE(is_held());
    EXPECT_TRUE(FAILED(Load(unique, cut)));
    EXPECT_FALSE(is_held());
  }
}

TEST_F(StoredValues, LoseHeadingsReferencesAndEmptyFieldsInXml) {
  UseFields({L"A", L"", L"C"});
  // In XML a reference becomes a class of its own with the label and symbol of its target, hence x
  // twice. The empty field drops out and C moves up to index 1.
  const auto read = ThroughXml(unique);
  EXPECT_THAT(Legend(read), ElementsAre(L": rest", L": x x"));
  EXPECT_EQ(host::ColorOf(Get(read, &IUniqueValueRenderer::get_Symbol, BString{L"y"})), kRed);
  EXPECT_EQ(Get(read, &IUniqueValueRenderer::get_FieldCount), 2);
  EXPECT_EQ(Get(read, &IUniqueValueRenderer::get_Field, 1), L"C");
  EXPECT_EQ(Get(read, &IUniqueValueRenderer::get_FieldDelimiter), L", ");

  ComPtr<IUnknown> undelimited;
  ASSERT_OK(ReadXml(ReplaceAll(XmlOf(unique), L"FieldDelimiter", L"Other"), undelimited));
  EXPECT_EQ(Get(As<IUniqueValueRenderer>(undelimited), &IUniqueValueRenderer::get_FieldDelimiter), L"");
}

TEST_F(UniqueValues, ReadAllOfAClassBeforeTheyWriteItsValueToXml) {
  HostLog host;
  unique = Create<IUniqueValueRenderer>(CLSID_UniqueValueRenderer);
  UseFields({L"NAME"});
  Add(L"a");
  Add(L"b");
  Refer(L"c", L"a");
  host.calls.clear();
  XmlOf(unique);
  // The three groups of calls are for a, b and c; as a reference c reads c0, the class of a, once
  // more. Label, description and symbol are read together before the next value.
  EXPECT_THAT(host.calls, ElementsAre(L"c0.get_Label", L"c0.get_Description", L"c0.get_Symbol", L"c1.get_Label",
                                      L"c1.get_Description", L"c1.get_Symbol", L"c0.get_Label", L"c0.get_Description",
                                      L"c0.get_Symbol"));
}

}  // namespace
}  // namespace quor::test
