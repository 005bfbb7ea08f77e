// The classes of the class-breaks renderer, and how it draws them.
#include <functional>

#include "plotra/feature_id_set.h"
#include "tests/renderers/class_breaks_fixture.h"

namespace quor::test {
namespace {

using host::AtLevel;
using host::MakeMarker;
using enum quorDataNormalization;

// Draws rows and reads where clauses for the tests below. A clause depends on the fields of the
// table and not on its rows, so Clause passes an empty one.
struct ClassBreaks : ClassBreaksTest {
  std::vector<COLORREF> ColorsDrawn(const RowList& rows) { return Rendered(breaks, Points(rows))->DrawnColors(); }
  String Clause(LONG index) {
    return Get(As<IRendererClasses>(breaks), &IRendererClasses::get_WhereClause, index, As<ITable>(Points({})));
  }

  RecordedServices services;
};

/// A cancel tracker that always goes on, and lets its host act each time it is asked.
class Meanwhile final : public host::CancelTracker {
 public:
  explicit Meanwhile(std::function<void(int asked)> action) : action_(std::move(action)) {}

  HRESULT Continue(VARIANT_BOOL* go_on) override {
    // The action runs before the answer, with 1 for the first question, so its edits are in force
    // when the renderer goes on to the feature it asked about.
    action_(++asked_);
    return CancelTracker::Continue(go_on);
  }

 private:
  std::function<void(int)> action_;
  int asked_ = 0;
};

TEST_F(ClassBreaks, CopiesSymbolsAndChecksIndexes) {
  const auto symbol = MakeMarker(kWhite, 3);
  ASSERT_OK(breaks->put_Symbol(0, symbol));
  As<IMarkerSymbol>(symbol)->put_Size(4);
  As<IMarkerSymbol>(Get(breaks, &IClassBreaksRenderer::get_Symbol, 0))->put_Size(5);
  // Neither the symbol that was handed in, now of size 4, nor the one that was read, now of size
  // 5, is the one the class holds. That one keeps the 3 it had when it was set.
  EXPECT_THAT(Sizes(), ElementsAre(3, 8, 8));

  ASSERT_OK(breaks->put_BreakCount(4));
  EXPECT_THAT(Each(&IClassBreaksRenderer::get_Break), ElementsAre(10, 20, 30, 0));
  // Index 3 is within the four classes, but the new class has no symbol yet, and that is refused
  // like a bad index.
  EXPECT_HR(breaks->get_Symbol(3, ComPtr<ISymbol>{}.Put()), E_INVALIDARG);
  EXPECT_HR(breaks->put_Symbol(0, nullptr), E_INVALIDARG);
  EXPECT_HR(breaks->put_Break(4, 1), E_INVALIDARG);
  EXPECT_HR(breaks->put_Label(-1, nullptr), E_INVALIDARG);
  EXPECT_HR(breaks->put_BreakCount(-1), E_INVALIDARG);
  EXPECT_HR(settings->put_DeviationInterval(1.5), E_INVALIDARG);
  EXPECT_HR(normalization->put_NormalizationTotal(0), E_INVALIDARG);
}

TEST_F(ClassBreaks, OutlivesAHostThatEditsItsLegend) {
  // The legend group now has two classes while the renderer still counts three breaks, so methods
  // that go through the legend must allow for a missing class.
  Group()->RemoveClass(2);
  EXPECT_HR(breaks->get_Label(2, BString{}.Put()), E_FAIL);
  // The missing pointer is reported before the missing class, which would give E_FAIL as for the
  // label.
  EXPECT_HR(breaks->get_Symbol(2, nullptr), E_POINTER);
  // The value 25 belongs to the class that is gone, so its feature is passed over and the drawing
  // goes on to 5.
  EXPECT_THAT(ColorsDrawn({{25}, {5}}), ElementsAre(kRed));
  ASSERT_OK(breaks->put_BreakCount(4));
  // The group is filled from two classes up to the new count. Adding only the difference between
  // the counts, 4 - 3, would leave it at three.
  EXPECT_EQ(Get(Group(), &ILegendGroup::get_ClassCount), 4);
}

TEST_F(ClassBreaks, DrawsEachFeatureAsItsClassStandsWhenItsTurnComes) {
  // While the second feature is fetched, the host recolours the lowest class and takes the highest away.
  const auto host_edits = Make<Meanwhile>([&](int asked) {
    if (asked != 2) return;
    breaks->put_Symbol(0, MakeMarker(kWhite));
    Group()->RemoveClass(2);
  });
  const auto display = Make<RecordingDisplay>();
  const auto points = Points({{5}, {5}, {25}, {15}});
  ASSERT_OK(renderer->Draw(CursorFor(breaks, points), quorDrawPhase::Geography, display, host_edits));
  // The first 5 is drawn red before the edit and the second one white after it. The 25 has lost
  // its class and is skipped, and 15 is still green. Symbols looked up once before the loop would
  // give red, red, blue and green.
  EXPECT_THAT(display->DrawnColors(), ElementsAre(kRed, kWhite, kGreen));
}

/// A legend class of a host whose texts answer `result`, as one may answer S_FALSE for an empty text.
class AnsweringClass final : public Object<AnsweringClass, ILegendClass> {
 public:
  explicit AnsweringClass(HRESULT result) : result_(result) {}

  HRESULT get_Symbol(ISymbol** symbol) override { return Answer(symbol, nullptr); }
  HRESULT putref_Symbol(ISymbol* /*symbol*/) override { return S_OK; }
  HRESULT get_Label(BSTR* label) override { return Text(label); }
  HRESULT put_Label(BSTR /*label*/) override { return result_; }
  HRESULT get_Description(BSTR* text) override { return Text(text); }
  HRESULT put_Description(BSTR /*text*/) override { return result_; }

 private:
  // The text is written even when the result is a failure, so a caller has to go by the result and
  // not by the text. A null pointer gives E_POINTER whatever the result is.
  HRESULT Text(BSTR* text) const { return FAILED(Answer(text, String{})) ? E_POINTER : result_; }

  HRESULT result_;
};

TEST(ClassBreaksTexts, AnswerSOkWhenTheLegendClassSucceedsInAnyWayAndPassOnItsFailure) {
  const struct {
    HRESULT answered;
    HRESULT expected;
  } cases[] = {{S_FALSE, S_OK}, {E_FAIL, E_FAIL}};
  for (const auto& [answered, expected] : cases) {
    const HRESULT result = answered;
    const RegisteredClass classes{CLSID_LegendClass, [result] { return As<IUnknown>(Make<AnsweringClass>(result)); }};
    const auto breaks = Create<IClassBreaksRenderer>(CLSID_ClassBreaksRenderer);
    // The legend class comes into being here, which is why the class has to be registered before.
    ASSERT_OK(breaks->put_BreakCount(1));
    BString text;
    // S_FALSE from the legend class counts as success and becomes S_OK, while E_FAIL comes through
    // unchanged. The same holds for both directions of label and description and for get_Class.
    EXPECT_HR(breaks->get_Label(0, text.Put()), expected);
    EXPECT_HR(breaks->put_Label(0, BString{L"low"}), expected);
    EXPECT_HR(breaks->get_Description(0, text.Put()), expected);
    EXPECT_HR(breaks->put_Description(0, BString{L"low"}), expected);
    EXPECT_HR(As<IRendererClasses>(breaks)->get_Class(0, text.Put()), expected);
  }
}

TEST_F(ClassBreaks, SpreadsGraduatedSizesOverANewNumberOfClasses) {
  Graduate();
  breaks->put_Symbol(0, MakeMarker(kRed, 4));
  breaks->put_Symbol(2, MakeMarker(kBlue, 18));
  ASSERT_OK(breaks->put_BreakCount(5));
  // The first and the last size stay and the rest are spread evenly between them: (18 - 4) / 4
  // gives steps of 3.5. The last size has to be read before the count changes, since class 2 ends
  // up with 11.
  EXPECT_THAT(Sizes(), ElementsAre(4, 7.5, 11, 14.5, 18));
  // The classes that are added take the colour of the first class, not that of the one before
  // them.
  EXPECT_THAT(Colors(), ElementsAre(kRed, kGreen, kBlue, kRed, kRed));
  ASSERT_OK(breaks->put_BreakCount(2));
  // The largest size moves to the new last class. Just dropping classes would leave 4 and 7.5.
  EXPECT_THAT(Sizes(), ElementsAre(4, 18));
}

TEST_F(ClassBreaks, LabelsEachBreakAndHeadsTheLegendWithItsFields) {
  breaks->put_Break(1, 25);
  // Setting a break rewrites the label of its own class alone, so the third label still starts at
  // 20 although the second break is now 25.
  EXPECT_THAT(Labels(),
              ElementsAre(L"<= 10.000000", L"> 10.000000 AND V <= 25.000000", L"> 20.000000 AND V <= 30.000000"));

  // Set through this interface the field leaves the type at None, whereas the property of the same
  // name on the renderer turns it to ByField.
  normalization->put_NormalizationField(BString{L"N"});
  EXPECT_EQ(Get(normalization, &IDataNormalization::get_NormalizationType), None);
  for (const auto type : {Logarithm, Logarithm, PercentOfTotal}) normalization->put_NormalizationType(type);
  // Each change of type adds its words to the heading that is there, even when the type stays the
  // same, so Logarithm set twice gives two prefixes.
  EXPECT_EQ(Heading(), L"Log Log V / N as percent of total");
  breaks->put_NormalizationField(nullptr);
  EXPECT_EQ(Get(normalization, &IDataNormalization::get_NormalizationType), ByField);
  // Setting the field through the renderer builds the heading anew from the field names, which
  // drops the words that had piled up.
  EXPECT_EQ(Heading(), L"V");
}

TEST_F(ClassBreaks, AsksItsLegendWhatEachEditNeedsAndNoMore) {
  HostLog host;
  // Created after the log, so that its legend classes are logged ones. The renderer of the fixture
  // existed before.
  breaks = Create<IClassBreaksRenderer>(CLSID_ClassBreaksRenderer);  // c0 is the class of the excluded features
  breaks->put_Field(BString{L"V"});
  breaks->put_BreakCount(2);
  breaks->put_Symbol(0, MakeMarker(kRed, 4));
  host.calls.clear();
  ASSERT_OK(breaks->put_BreakCount(3));
  EXPECT_THAT(host.calls, ElementsAre(L"InsertClass(2)")) << "sizes are read only when they are graduated";

  breaks->put_Symbol(2, MakeMarker(kRed, 18));
  Graduate();
  host.calls.clear();
  ASSERT_OK(breaks->put_BreakCount(4));
  // The sizes of the first and the last class are read before the new class is inserted, as the
  // last class would be a different one afterwards.
  EXPECT_THAT(StringArray(host.calls.begin(), host.calls.begin() + 3),
              ElementsAre(L"c1.get_Symbol", L"c3.get_Symbol", L"InsertClass(3)"));
  // c2 was never given a symbol and c4 is new, so these two receive one. c1 and c3 already have a
  // symbol and get no other.
  EXPECT_THAT(host.Only({L"putref_Symbol"}), ElementsAre(L"c2.putref_Symbol", L"c4.putref_Symbol"));

  host.calls.clear();
  As<IDataNormalization>(breaks)->put_NormalizationField(BString{L"N"});
  // One read and one write of the heading are enough, and no class is touched.
  EXPECT_THAT(host.calls, ElementsAre(L"get_Heading", L"put_Heading(V / N)"));
}

TEST_F(ClassBreaks, WritesClausesInTheUnitsOfTheField) {
  // The lowest class includes its minimum with >=. The other classes exclude their lower bound, as
  // a value on a break belongs to the class below it.
  EXPECT_EQ(Clause(0), L"[V] >= 0.000000  AND [V] <= 10.000000 ");
  breaks->put_ClassesAscending(VARIANT_FALSE);
  // In a descending legend index 0 stands for the highest class, so the clause has to follow the
  // legend and not the order of the breaks.
  EXPECT_EQ(Clause(0), L"[V] > 20.000000  AND [V] <= 30.000000 ");
  breaks->put_NormalizationField(BString{L"N"});
  // The ratio is compared by multiplying the breaks by the field, as in V <= 20 * N, so the clause
  // needs no division.
  EXPECT_EQ(Clause(1), L"[V] > 10.000000 *[N] AND [V] <= 20.000000 *[N]");
  normalization->put_NormalizationType(PercentOfTotal);
  normalization->put_NormalizationTotal(200);
  // The breaks are percentages here, and 10 and 20 percent of the total of 200 are 20 and 40.
  EXPECT_EQ(Clause(1), L"[V] > 20.000000  AND [V] <= 40.000000 ");

  breaks->put_MinimumValue(-1.7e308);
  // Scaling the minimum by 200 / 100 would go past the range of a double, yet the clause has to
  // find -1e300. The value 21 lies above 10 percent of 200 and stays out.
  EXPECT_THAT(IdsOf(Points({{-1e300}, {21}}), Where(Clause(2))), ElementsAre(1));
  normalization->put_NormalizationType(Logarithm);
  breaks->put_Break(0, 2);
  // The break 2 becomes 10 to the power of 2, and the huge negative minimum becomes 0. The bound
  // is strict here, since 0 has no logarithm.
  EXPECT_EQ(Clause(2), L"[V] > 0.000000  AND [V] <= 100.000000 ");
  breaks->put_Break(2, 400);
  // The upper bound would be 10 to the power of 400, more than a double holds, but 1e300 still has
  // to be found. The value 1 has the logarithm 0 and belongs lower.
  EXPECT_THAT(IdsOf(Points({{1e300}, {1}}), Where(Clause(0))), ElementsAre(1));

  const auto classes = As<IRendererClasses>(breaks);
  // A table without the field V is answered with S_FALSE and not with a failure.
  EXPECT_HR(classes->get_WhereClause(0, MakeTable(L"other", {{L"W"}}), BString{}.Put()), S_FALSE);
  EXPECT_HR(classes->get_WhereClause(3, As<ITable>(Points({})), BString{}.Put()), E_INVALIDARG);
}

TEST_F(ClassBreaks, DrawsAValueOnABreakInTheLowerClass) {
  const RowList rows{{-1}, {0}, {10}, {10.5}, {nullptr}, {30}, {30.1}};
  // 0 lies on the minimum and 10 on a break, and both are red. 10.5 is green and 30 blue, while
  // -1, the null and 30.1 have no class and are skipped.
  EXPECT_THAT(ColorsDrawn(rows), ElementsAre(kRed, kRed, kGreen, kBlue));
  ASSERT_EQ(services.log.size(), 1u);
  EXPECT_EQ(services.log[0].source, L"ClassBreaksRenderer.Draw");
  // Four features were drawn, so the logged count is not the number of drawn ones.
  EXPECT_EQ(services.log[0].text, L"Feature count:  6");

  breaks->put_ClassesAscending(VARIANT_FALSE);
  // The values fall in the same classes as before, and only the symbols are taken from the other
  // end of the legend.
  EXPECT_THAT(ColorsDrawn(rows), ElementsAre(kBlue, kBlue, kGreen, kRed));
  breaks->put_Break(0, 40);
  // The breaks now run 40, 20, 30. The search stops at the first break that is not below the
  // value, so 15 and 35 both end in the first class, which has the last symbol in this legend.
  EXPECT_THAT(ColorsDrawn({{15}, {35}}), ElementsAre(kBlue, kBlue));
}

TEST_F(ClassBreaks, NormalizesBeforeItClassifies) {
  // With so low a minimum, a feature that is not drawn below is left out for want of a normalized
  // value and not for being too small.
  breaks->put_MinimumValue(-1.7e308);
  breaks->put_NormalizationField(BString{L"N"});
  // 50 / 2 is 25 and so blue. A divisor of 0 or null gives no value to classify.
  EXPECT_THAT(ColorsDrawn({{50, 2}, {5, 0}, {5, nullptr}}), ElementsAre(kBlue));
  normalization->put_NormalizationType(Logarithm);
  // The logarithm of 1e15 is 15, hence green. The field N plays no part, as 1e15 / 1e10 would give
  // 5 and red. Neither 0 nor -5 has a logarithm.
  EXPECT_THAT(ColorsDrawn({{1e15, 1e10}, {0}, {-5}}), ElementsAre(kGreen));
  normalization->put_NormalizationType(PercentOfTotal);
  normalization->put_NormalizationTotal(200);
  // 50 is 25 percent of the total of 200 and 20 is 10 percent, which lies on the first break and
  // stays in the lower class.
  EXPECT_THAT(ColorsDrawn({{50}, {20}}), ElementsAre(kBlue, kRed));

  breaks->put_NormalizationField(BString{L"MISSING"});
  EXPECT_HR(renderer->PrepareFilter(Points({}), Where(L"")), E_FAIL);
  EXPECT_FALSE(Get(renderer, &IFeatureRenderer::CanRender, Points({}), nullptr));
}

TEST_F(ClassBreaks, LooksUpOneFeature) {
  const auto points = Points({{15, 90}, {31}, {-1}});
  As<IRotationRenderer>(breaks)->put_RotationField(BString{L"N"});
  ASSERT_OK(renderer->PrepareFilter(points, nullptr));
  const auto angle = [](ISymbol* symbol) { return Get(As<IMarkerSymbol>(symbol), &IMarkerSymbol::get_Angle); };
  const auto own = Get(LegendClassAt(Group(), 1), &ILegendClass::get_Symbol);
  // The symbol is turned to -90 on a copy, since the angle of the one in the legend is still 0
  // afterwards.
  EXPECT_EQ(angle(Get(renderer, &IFeatureRenderer::get_SymbolByFeature, FeatureOf(points, 1))), -90);
  EXPECT_EQ(angle(own), 0);
  // LookupSymbol hands out the symbol of the legend itself and turns that one in place, so a
  // caller who wants the legend unchanged has to use get_SymbolByFeature.
  EXPECT_EQ(Get(As<ILookupSymbol>(breaks), &ILookupSymbol::LookupSymbol, VARIANT_TRUE, FeatureOf(points, 1)), own);
  EXPECT_EQ(angle(own), -90);
  EXPECT_HR(renderer->get_SymbolByFeature(FeatureOf(points, 2), ComPtr<ISymbol>{}.Put()), E_FAIL);

  const auto legend = As<ILookupLegendClass>(breaks);
  // Both start at 7, a value no lookup here gives, so that an output left alone can be told from
  // one that was written.
  LONG group = 7;
  LONG index = 7;
  // A value below the minimum fails. One above the last break succeeds with group 0 and leaves the
  // index as it was, so success alone does not mean that a class was found.
  EXPECT_HR(legend->LookupLegendClass(FeatureOf(points, 3), &group, &index), E_FAIL);
  EXPECT_OK(legend->LookupLegendClass(FeatureOf(points, 2), &group, &index));
  EXPECT_EQ(std::pair(group, index), (std::pair<LONG, LONG>{0, 7}));
  EXPECT_OK(legend->LookupLegendClass(FeatureOf(points, 1), &group, &index));
  EXPECT_EQ(index, 1);
  normalization->put_NormalizationType(Logarithm);  // -1 has none, so it lies above every break
  EXPECT_OK(legend->LookupLegendClass(FeatureOf(points, 3), &group, &index));
  EXPECT_EQ(index, 1);
}

TEST_F(ClassBreaks, SkipsTheExclusionSetAndStopsQuietlyAtAFailingCursor) {
  const auto points = Points({{5}, {15}, {25}, {25}});
  // This id needs more than 32 bits. The feature is not drawn either, although the set holds only
  // 1: drawn, its value of 5 would add a red marker.
  AddRow(points, {MakePoint(0, 0), 5}, LONGLONG{1} << 40);
  const auto ids = Create<IFeatureIDSet>(CLSID_FeatureIDSet);
  ids->Add(1);
  renderer->putref_ExclusionSet(ids);
  EXPECT_THAT(Rendered(breaks, points)->DrawnColors(), ElementsAre(kGreen, kBlue, kBlue));

  const auto display = Make<RecordingDisplay>();
  const std::map<int, HRESULT> faults{{1, kDataErrorUnreadableRow}, {3, kDataErrorGeometryFirst}};
  const auto cursor = Make<FaultyCursor>(CursorFor(breaks, points), faults);
  EXPECT_OK(renderer->Draw(cursor, quorDrawPhase::Geography, display, nullptr));
  // The unreadable row is passed over, and the drawing goes on to the green feature. The second
  // fault ends it with success, so the blue ones are missing and what was drawn before stays.
  EXPECT_THAT(display->DrawnColors(), ElementsAre(kGreen));
}

TEST_F(ClassBreaks, AnswersItsTransparencyFieldUnderAnIdOfItsOwn) {
  EXPECT_FALSE(Is<ITransparencyRenderer>(breaks));
  ComPtr<ITransparencyRenderer> transparency;
  // The usual interface id is refused, so callers have to ask with this one to reach the
  // transparency field.
  ASSERT_OK(breaks->QueryInterface(IID_ITransparencyRendererImpl, transparency.PutVoid()));
  transparency->put_TransparencyField(BString{L"N"});
  const auto display = Rendered(breaks, Points({{5, 100}}));
  // The field holds a percentage of transparency, so 100 gives an alpha of 0.
  EXPECT_EQ(display->Drawn().at(0).alpha, 0);
  // The filter is taken off again at the end, so that it does not act on what is drawn next on the
  // same display.
  EXPECT_EQ(display->calls.back().alpha, DisplayCall::kNoFilter);
}

TEST_F(ClassBreaks, MakesItsTransparencyFilterOpaqueAtEachDrawAndAsksItBeforeEachFeature) {
  StringArray told;
  const auto registration = LoggedTransparency::Register(told);
  ComPtr<ITransparencyRenderer> transparency;
  ASSERT_OK(breaks->QueryInterface(IID_ITransparencyRendererImpl, transparency.PutVoid()));
  transparency->put_TransparencyField(BString{L"N"});
  const auto points = Points({{5, 50}, {15, 50}, {99, 0}, {25, 20}});

  const auto display = Rendered(breaks, points);
  // The filter is set to 255 once and asked before each feature that has a class. 50 percent gives
  // 128, the second feature needs the same and sets nothing, 99 has no class and is not asked for,
  // and 20 percent gives 204.
  EXPECT_THAT(told, ElementsAre(L"255", L"?", L"128", L"?", L"?", L"204"));
  const auto installs = FiltersSetOn(display);
  // One for each of the two alphas, and the last to remove the filter.
  ASSERT_EQ(installs.size(), 3u);
  EXPECT_EQ(installs.back(), DisplayCall::kNoFilter);

  told.clear();
  transparency->put_TransparencyField(nullptr);
  EXPECT_THAT(FiltersSetOn(Rendered(breaks, points)), IsEmpty());
  // Without a field the filter is still reset and then asked for the three features that have a
  // class, but it is never put on the display.
  EXPECT_THAT(told, ElementsAre(L"255", L"?", L"?", L"?"));
}

TEST_F(ClassBreaks, DrawsAndCountsTheExcludedFeaturesApart) {
  const auto points = Points({{5, 1}, {15, nullptr}, {15, 2}, {nullptr, 1}});
  Exclude(L"N = 1");
  // The excluded features come after the others, although the first row is one of them. The clause
  // goes before the classes, so the row without a value for V is drawn black as well.
  EXPECT_THAT(Rendered(breaks, points)->DrawnColors(), ElementsAre(kGreen, kGreen, kBlack, kBlack));
  // Red and blue have no feature left, as the only 5 is excluded, and answer -1 and not 0. The
  // count of the excluded class comes last.
  EXPECT_THAT(CountsIn(breaks, points, kLegendCountAll, MakeEnvelope({0, 0, 33, 20})), ElementsAre(-1, 2, -1, 1));

  exclusion->put_ShowExclusionClass(VARIANT_FALSE);
  // When their class is hidden, the excluded features are not drawn at all and do not fall back to
  // their usual classes.
  EXPECT_THAT(Rendered(breaks, points)->DrawnColors(), ElementsAre(kGreen, kGreen));
  EXPECT_FALSE(Group(1));
}

TEST_F(ClassBreaks, DrawsOneLevelAtATime) {
  breaks->put_Symbol(0, host::MakeLayered({AtLevel(0, MakeMarker(kRed)), AtLevel(2, MakeMarker(kWhite))}));
  Exclude(L"V = 25");
  exclusion->putref_ExclusionSymbol(AtLevel(9, MakeMarker(kBlack)));
  // The excluded features are listed under -3, whatever level their symbol has, so the 9 given
  // above does not appear.
  ASSERT_THAT(LevelsListedBy(breaks), ElementsAre(-3, 0, 2));

  // A pass draws just the layers of its level: red and white belong to the same class but come in
  // different passes, and level 1 has nothing to draw.
  const std::map<LONG, std::vector<COLORREF>> expected{{-3, {kBlack}}, {0, {kRed, kGreen}}, {1, {}}, {2, {kWhite}}};
  for (const auto& [level, colors] : expected) {
    As<ILevelRenderer>(breaks)->put_CurrentDrawLevel(level);
    EXPECT_EQ(ColorsDrawn({{5}, {15}, {25}}), colors) << level;
  }
  EXPECT_EQ(services.log.size(), 2u);
}

TEST_F(ClassBreaks, DrawsItsSymbolsOverABackgroundAndReportsThemAsBarriers) {
  const auto areas =
      MakeFeatureClass(L"areas", {{L"V", quorFieldType::Double}},
                       {{MakeBox(0, 0, 20, 20), 5}, {MakeBox(20, 0, 40, 20), 99}, {MakeBox(40, 0, 60, 20), nullptr}});
  const auto annotate = [&](IDisplay* display) {
    return renderer->Draw(CursorFor(breaks, areas), quorDrawPhase::Annotation, display, nullptr);
  };
  const auto display = Make<RecordingImage>();
  // Without a background symbol there is nothing to draw in the annotation phase, and the call
  // fails.
  EXPECT_HR(annotate(display), E_FAIL);
  Graduate();
  EXPECT_TRUE(Get(As<IFeatureSortRenderer>(breaks), &IFeatureSortRenderer::get_SortFeatures));

  // Has to be taken before the background is set, as the renderer no longer answers to this
  // interface afterwards. The pointer stays usable and lists the level -2.
  const auto levels = As<ILevelRenderer>(breaks);
  SetBackground();
  EXPECT_FALSE(Is<ILevelRenderer>(breaks));
  EXPECT_FALSE(Get(As<IFeatureSortRenderer>(breaks), &IFeatureSortRenderer::get_SortFeatures));
  EXPECT_EQ(Get(As<IDynamicLegendRenderer>(breaks), &IDynamicLegendRenderer::get_DynamicLegendFlags), 3);
  EXPECT_THAT(LevelArrayOf(levels), ElementsAre(-2));
  // The geography phase draws the background alone. Two areas get it although only the one with 5
  // has a class.
  EXPECT_THAT(Rendered(breaks, areas)->DrawnColors(), ElementsAre(kWhite, kWhite));

  const auto barriers = As<IBarrierProperties2>(breaks);
  barriers->put_BarrierProperty(1);
  ASSERT_OK(annotate(display));
  // The annotation phase adds the symbol of the class, so the area with 99 gets none.
  EXPECT_THAT(display->DrawnColors(), ElementsAre(kRed));
  const auto bag = Create<IGeometryCollection>(CLSID_GeometryBag);
  ASSERT_OK(barriers->GetBarriers(nullptr, bag, nullptr, nullptr));
  ASSERT_EQ(Get(bag, &IGeometryCollection::get_GeometryCount), 1);
  const WKSEnvelope bounds = Get(Get(bag, &IGeometryCollection::get_Geometry, 0), &IGeometry::QueryBounds);
  // The barrier is the marker and not the area: the first box has its centre at 10, and a marker
  // of size 8 reaches from 6 to 14.
  EXPECT_NEAR(bounds.xmin, 6, 1);
  EXPECT_NEAR(bounds.xmax, 14, 1);

  As<IDataExclusion2>(breaks)->Disconnect();
  EXPECT_HR(barriers->GetBarriers(nullptr, bag, nullptr, nullptr), E_POINTER);
}

}  // namespace
}  // namespace quor::test
