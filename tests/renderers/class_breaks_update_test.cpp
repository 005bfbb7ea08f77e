// Rebuilding a class-breaks renderer from the data of a layer.
#include "host/system/makers.h"
#include "plotra/host/classification.h"
#include "plotra/host/field_info.h"
#include "tests/renderers/class_breaks_fixture.h"
#include "tests/support/layers.h"

namespace quor::test {
namespace {

using enum quorDataNormalization;

ComPtr<INumberFormat> WithDecimals(LONG decimals) {
  auto format = Create<INumberFormat>(CLSID_NumberFormat);
  As<INumberFormatOptions>(format)->put_Precision(decimals);
  return format;
}

// Gives the renderer what an update draws on: a ramp for the colours, a number format without
// decimals for the labels, and a layer of four points. No classification method is set, so Update
// alone keeps the breaks.
struct ClassBreaksUpdate : ClassBreaksTest {
  ClassBreaksUpdate() {
    ramp_settings->putref_ColorRamp(host::MakeRamp({kBlack, kRed, kWhite}));
    settings->putref_NumberFormat(WithDecimals(0));
  }

  // Not the layer's ICorvel, which the renderer has to ask for.
  HRESULT Update() const { return As<IFeatureRendererUpdate>(breaks)->Update(As<ITable>(layer)); }
  HRESULT UpdateBy(REFCLSID method) const {
    // The method stays set, so a later plain Update classifies with it again.
    settings->putref_ClassificationMethod(host::MakeUID(method));
    return Update();
  }
  std::vector<double> Breaks() const { return Each(&IClassBreaksRenderer::get_Break); }

  ComPtr<IFeatureClass> points = Points({{10, 1}, {70, 2}, {20, 4}, {100, 1}});
  ComPtr<IGeoCorvel> layer = LayerOver(points);
};

TEST_F(ClassBreaksUpdate, RelabelsItsBreaksWithoutAMethod) {
  const auto info = FieldInfoOf(layer, L"V");
  info->put_Alias(BString{L"Value"});
  info->putref_NumberFormat(WithDecimals(1));
  breaks->put_Break(0, 0);
  breaks->put_Description(1, BString{L"old"});
  ramp_settings->put_ReverseColors(VARIANT_TRUE);
  ASSERT_OK(Update());
  // The labels use the format of the renderer, without decimals, so a class starts 1 above the
  // break before it. The first break equals the minimum of 0, and a single number takes the place
  // of a range.
  EXPECT_THAT(Labels(), ElementsAre(L"0", L"1 - 20", L"21 - 30"));
  // The minimums follow the one decimal of the field's own format: 0 + 0.1 and 20 + 0.1.
  EXPECT_THAT(Each(&IClassBreaksUIProperties::get_ClassMinimum), ElementsAre(0, 0.1, testing::DoubleEq(20.1)));
  EXPECT_THAT(Each(&IClassBreaksRenderer::get_Description), testing::Each(L""));
  EXPECT_THAT(Colors(), ElementsAre(kWhite, kRed, kBlack));
  EXPECT_EQ(Heading(), L"Value");
}

TEST_F(ClassBreaksUpdate, ClassifiesWhatDrawingWillSee) {
  breaks->put_NormalizationField(BString{L"N"});
  Exclude(L"V = 100");
  ASSERT_OK(UpdateBy(CLSID_EqualIntervalMethod));
  // The ratios are 10, 35 and 5, as the row with 100 is excluded. The range from 5 to 35 is cut
  // into three steps of 10.
  EXPECT_THAT(Labels(), ElementsAre(L"5 - 15", L"16 - 25", L"26 - 35"));
  EXPECT_EQ(Get(breaks, &IClassBreaksRenderer::get_MinimumValue), 5);
  EXPECT_EQ(Heading(), L"V / N");

  // The normalization field is still set, but no longer in use.
  Exclude(L"");
  normalization->put_NormalizationType(PercentOfTotal);
  ASSERT_OK(Update());
  // All four rows count again and add up to 200, so the shares are 5, 35, 10 and 50 percent. Three
  // steps of 15 from 5 give 20, 35 and 50.
  EXPECT_THAT(Labels(), ElementsAre(L"5% - 20%", L"21% - 35%", L"36% - 50%"));
  EXPECT_EQ(Heading(), L"V as percent of total");
  // 70 is exactly 35 percent and lies on the second break, so it is red and not white.
  EXPECT_THAT(Rendered(breaks, points)->DrawnColors(), ElementsAre(kBlack, kRed, kBlack, kWhite));
}

TEST_F(ClassBreaksUpdate, GraduatesFromTheSizesItHasOrFromUsualOnes) {
  Graduate();
  ASSERT_OK(Update());
  // The first and the last size are both 8, which leaves nothing to spread, so the sizes grow by 1
  // from class to class.
  EXPECT_THAT(Sizes(), ElementsAre(8, 9, 10));

  breaks->put_BreakCount(0);
  ASSERT_OK(Update());
  EXPECT_THAT(Breaks(), IsEmpty());
  ASSERT_OK(UpdateBy(CLSID_EqualIntervalMethod));
  // With no classes to go by, a method makes five: 10 to 100 in steps of 18. The sizes then run
  // from 4 to 18.
  EXPECT_THAT(Breaks(), ElementsAre(28, 46, 64, 82, 100));
  EXPECT_THAT(Sizes(), ElementsAre(4, 7.5, 11, 14.5, 18));
}

TEST_F(ClassBreaksUpdate, GivesADescendingLegendTheTextsAndSymbolsOfTheBreaksItDraws) {
  breaks->put_ClassesAscending(VARIANT_FALSE);
  Graduate();
  breaks->put_Symbol(0, host::MakeMarker(kRed, 20));
  ASSERT_OK(UpdateBy(CLSID_EqualIntervalMethod));
  EXPECT_THAT(Breaks(), ElementsAre(40, 70, 100));
  // The breaks stay ascending while the labels follow the legend, so label 0 belongs to break 2.
  // The size of 20 set at index 0 likewise goes with the highest class.
  EXPECT_THAT(Labels(), ElementsAre(L"71 - 100", L"41 - 70", L"10 - 40"));
  EXPECT_THAT(Sizes(), ElementsAre(20, 14, 8));
}

TEST_F(ClassBreaksUpdate, CentresADivergingRampOnTheClassOfTheMean) {
  layer = LayerOver(Points({{0}, {1}, {1}, {1}, {1}, {2}, {2}, {3}, {7}}));
  ramp_settings->putref_ColorRamp(host::MakeDivergingRamp(kBlue, kWhite, kRed));
  for (const VARIANT_BOOL reverse : {VARIANT_FALSE, VARIANT_TRUE}) {
    ramp_settings->put_ReverseColors(reverse);
    ASSERT_OK(UpdateBy(CLSID_StandardDeviationMethod));
    ASSERT_EQ(Breaks().size(), 5u);
    // The nine values add up to 18, so their mean is 2 and lies in the second of five classes.
    // Spreading the ramp evenly would put white in the third. Reversing swaps the outer colours
    // and leaves the middle where it is.
    EXPECT_EQ(Colors()[1], kWhite);
  }
  EXPECT_EQ(Get(settings, &IClassBreaksUIProperties::get_DeviationInterval), 1);
}

TEST_F(ClassBreaksUpdate, WritesItsClassesBackAsAnEditWould) {
  HostLog host;
  breaks = Create<IClassBreaksRenderer>(CLSID_ClassBreaksRenderer);
  breaks->put_Field(BString{L"V"});
  breaks->put_BreakCount(2);
  const auto normalized = As<IDataNormalization>(breaks);
  normalized->put_NormalizationType(PercentOfTotal);
  As<IClassBreaksUIProperties2>(breaks)->putref_ColorRamp(host.Logged(host::MakeRamp({kBlack, kWhite})));
  As<IClassBreaksUIProperties>(breaks)->putref_ClassificationMethod(host::MakeUID(CLSID_EqualIntervalMethod));
  // Drops the calls of the set-up, so that the list below holds those of the update alone.
  host.calls.clear();
  ASSERT_OK(Update());
  // c0 is the class of the excluded features.
  EXPECT_THAT(host.calls, ElementsAre(L"put_Size(2)", L"CreateRamp", L"get_Colors", L"Reset", L"Next", L"Next",
                                      L"get_Heading", L"put_Heading(V as percent of total as percent of total)",
                                      L"put_Heading(V as percent of total)", L"c1.put_Label(<= 27.500000)",
                                      L"c1.putref_Symbol", L"c1.put_Label(5% - 27.5%)", L"c1.put_Description()",
                                      L"c2.put_Label(> 27.500000 AND V <= 50.000000)", L"c2.putref_Symbol",
                                      L"c2.put_Label(27.500001% - 50%)", L"c2.put_Description()"));
}

TEST_F(ClassBreaksUpdate, KeepsItsClassesWhenItFails) {
  settings->putref_ClassificationMethod(host::MakeUID(CLSID_QuantileMethod));
  // Taken after the method is set, so that the comparison at the end shows any trace a failed
  // update leaves.
  const Bytes before = Save(breaks);
  EXPECT_HR(As<IFeatureRendererUpdate>(breaks)->Update(nullptr), E_INVALIDARG);
  EXPECT_HR(As<IFeatureRendererUpdate>(breaks)->Update(points), E_FAIL);
  // One table lacks the field V, and the other has it with nothing but a null, which leaves no
  // value to classify.
  for (const auto& unfit : {PointsWith({{L"OTHER"}}, {}), Points({{nullptr}})}) {
    layer = LayerOver(unfit);
    EXPECT_HR(Update(), E_FAIL);
  }
  EXPECT_EQ(Save(breaks), before);

  layer = LayerOver(points);
  // The new renderer has neither a ramp nor a method. The ramp of the fixture belongs to the
  // former one, as do the members that were queried from it.
  breaks = Create<IClassBreaksRenderer>(CLSID_ClassBreaksRenderer);
  breaks->put_Field(BString{L"V"});
  EXPECT_HR(Update(), E_FAIL) << "without a ramp";
}

TEST_F(ClassBreaksUpdate, ClassifiesThePlacesOfTheWorld) {
  const auto places = OpenShapefile(kSampleData + L"10m/ne_10m_populated_places_simple.shp");
  layer = LayerOver(places);
  breaks->put_Field(BString{L"pop_max"});
  breaks->put_BreakCount(7);
  for (const CLSID& method : {CLSID_QuantileMethod, CLSID_StandardDeviationMethod}) {
    ASSERT_OK(UpdateBy(method));
    // Compares two separate paths, the where clause of a class and the classification while
    // drawing, on breaks computed from real data. The colours tell which class a feature was drawn
    // in.
    ExpectClausesFindWhatIsDrawn(breaks, places, Colors());
  }
}

}  // namespace
}  // namespace quor::test
