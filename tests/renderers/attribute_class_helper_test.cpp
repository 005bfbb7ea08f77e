/*
 * Drives an attribute class helper, made anew for each test, against one small table of five rows
 * and against made-up rasters. In the fixture, Classify turns a table's classes into labels, while
 * RasterBreaks and RasterValues turn a raster's results into plain numbers and also check that a
 * result comes exactly with success. Settings such as intervals, clauses and limits stay on the
 * helper between calls, so the order of steps within a test matters. One test registers classes of
 * its own to watch how the helper uses them.
 */
#include "host/classification/raster.h"
#include "host/classification/value_count_table.h"
#include "host/system/makers.h"
#include "plotra/class_breaks_renderer.h"
#include "plotra/histogram.h"
#include "plotra/host/classification.h"
#include "plotra/host/field_info.h"
#include "plotra/unique_value_renderer.h"
#include "tests/renderers/fixture.h"
#include "tests/support/registered_class.h"

namespace quor::test {
namespace {

using host::RasterContent;
using Counts = std::vector<std::pair<double, LONG>>;

struct ClassHelper : testing::Test {
  HRESULT Classify(REFCLSID method, const wchar_t* field, const wchar_t* divisor = L"", VARIANT_BOOL option = 0) {
    // Two classes are asked for, but the method may change the count, which then bounds the loop.
    // After a failure labels stays empty.
    LONG count = 2;
    ComPtr<IClassBreakInfos> infos;
    labels.clear();
    RETURN_IF_FAILED(helper->ComputeClassBreaks(table, BString{field}, BString{divisor}, quorDataNormalization::None,
                                                host::MakeUID(method), option, nullptr, nullptr, &count,
                                                ComPtr<INumberFormat>{}.Put(), infos.Put()));
    for (LONG i = 0; i < count; ++i) {
      labels.push_back(Get(Get(infos, &IClassBreakInfos::get_Element, i), &IClassBreakInfo::get_Label));
    }
    return S_OK;
  }

  /// Empty on failure.
  std::vector<double> RasterBreaks(const RasterContent& content, REFCLSID method, LONG count,
                                   const wchar_t* field = L"<value>") {
    ComPtr<IDoubleArray> array;
    const HRESULT result = helper->ComputeRasterClassBreaks(
        host::MakeRaster(content), BString{field}, BString{L"<none>"}, host::MakeUID(method), &count, array.Put());
    EXPECT_HR(result, array ? S_OK : E_FAIL);
    std::vector<double> breaks;
    // There is one break more than there are classes, hence the <=.
    for (LONG i = 0; array && i <= count; ++i) breaks.push_back(Get(array, &IDoubleArray::get_Element, i));
    return breaks;
  }

  /// Empty on failure.
  Counts RasterValues(const RasterContent& content, const wchar_t* field = L"") {
    ComPtr<IValueCountTable> values;
    const HRESULT result = helper->ComputeRasterValueTable(host::MakeRaster(content), BString{field}, values.Put());
    EXPECT_HR(result, values ? S_OK : E_FAIL);
    Counts counts;
    for (LONG row = 0; row < Get(values, &IValueCountTable::get_RowCount); ++row) {
      counts.emplace_back(*ToDouble(Get(values, &IValueCountTable::get_Value, row)),
                          Get(values, &IValueCountTable::get_Count, row));
    }
    return counts;
  }

  double DeviationInterval() const { return Get(helper, &IAttributeClassHelper::get_DeviationInterval); }

  ComPtr<IAttributeClassHelper> helper = Create<IAttributeClassHelper>(CLSID_AttributeClassHelper);
  // V divided by COUNT gives 2, 2, 2 and 6; the last row has no count and so no ratio.
  ComPtr<ITable> table = As<ITable>(PointsWith({{L"V", quorFieldType::Integer}, {L"COUNT", quorFieldType::Integer}},
                                               {{2, 1}, {4, 2}, {8, 4}, {12, 2}, {12, nullptr}}));
  StringArray labels;
};

TEST_F(ClassHelper, ClassifiesAFieldARatioOrAnExpression) {
  ASSERT_OK(Classify(CLSID_EqualIntervalMethod, L"V"));
  // The range 2 to 12 splits at 7. Without the option the second label starts just above the
  // break; with it, at the lowest value that occurs in the class, here 8.
  EXPECT_THAT(labels, ElementsAre(L"2 - 7", L"7.000001 - 12"));
  ASSERT_OK(Classify(CLSID_EqualIntervalMethod, L"V", L"", VARIANT_TRUE));
  EXPECT_THAT(labels, ElementsAre(L"2 - 7", L"8 - 12"));
  ASSERT_OK(Classify(CLSID_EqualIntervalMethod, L"V", L"COUNT", VARIANT_TRUE));
  // The ratios split at 4, and 6 is the only value above, so its label is a single number.
  EXPECT_THAT(labels, ElementsAre(L"2 - 4", L"6"));

  EXPECT_HR(Classify(CLSID_EqualIntervalMethod, L"V", L"MISSING"), E_FAIL);
  EXPECT_HR(Classify(CLSID_LegendGroup, L"V"), E_FAIL);
  EXPECT_HR(Classify(CLSID_EqualIntervalMethod, L""), E_INVALIDARG);
  // With an expression set the empty field is accepted: the values run from 20 to 120 and split at
  // 70.
  helper->put_ValueExpression(BString{L"[V] * 10"});
  ASSERT_OK(Classify(CLSID_EqualIntervalMethod, L""));
  EXPECT_EQ(labels.at(0), L"20 - 70");
}

TEST_F(ClassHelper, KeepsTheIntervalsThatWereUsed) {
  ASSERT_OK(Classify(CLSID_DefinedIntervalMethod, L"V"));
  EXPECT_EQ(Get(helper, &IAttributeClassHelper::get_IntervalSize), 2);
  // The range of 10 would need ten billion such intervals, so the method makes no classes.
  helper->put_IntervalSize(1e-9);
  ASSERT_OK(Classify(CLSID_DefinedIntervalMethod, L"V"));
  EXPECT_EQ(labels.size(), 5u) << "equal intervals stand in for a method that makes no classes";

  EXPECT_HR(helper->put_DeviationInterval(0.2), E_INVALIDARG);
  ASSERT_OK(Classify(CLSID_StandardDeviationMethod, L"V"));
  EXPECT_EQ(DeviationInterval(), 1);
  const size_t wide_classes = labels.size();
  ASSERT_OK(helper->put_DeviationInterval(0.25));
  ASSERT_OK(Classify(CLSID_StandardDeviationMethod, L"V"));
  EXPECT_GT(labels.size(), 2 * wide_classes);
}

TEST_F(ClassHelper, ReportsTheStatisticsOfTheRowsThatAreLeft) {
  // Takes out V = 4 and one of the 12s. The row with a null COUNT does not match the clause and
  // stays, so 2, 8 and 12 are left, which add up to 22.
  helper->put_ExclusionClause(BString{L"COUNT = 2"});
  ASSERT_OK(Classify(CLSID_QuantileMethod, L"V"));
  EXPECT_EQ(Get(helper, &IAttributeClassHelper::get_Count), 3);
  EXPECT_EQ(Get(helper, &IAttributeClassHelper::get_Sum), 22);

  // The selected row is among those excluded, so nothing is left, and the statistics must go to 0
  // instead of keeping the last ones.
  helper->putref_SelectionSet(SelectionOf(table, {2}));
  EXPECT_HR(Classify(CLSID_QuantileMethod, L"V"), E_FAIL);
  EXPECT_EQ(Get(helper, &IAttributeClassHelper::get_Count), 0);
  EXPECT_EQ(Get(helper, &IAttributeClassHelper::get_Mean), 0);
}

TEST_F(ClassHelper, ListsUniqueValuesWithTheirCountsAndParts) {
  const auto list = [&] {
    return Get(helper, &IAttributeClassHelper::GetUniqueValueInfos, table, Where(L"V > 2"),
               host::MakeStringArray({L"V"}), VARIANT_FALSE, nullptr);
  };
  helper->put_UniqueValuesFlag(VARIANT_TRUE);
  // Has no effect before the call to put_UseValueCountLimit below, so the first list still holds
  // 4, 8 and 12.
  helper->put_ValueCountLimit(1);
  const auto last = Get(list(), &IUniqueValueInfos::get_Element, 2);
  EXPECT_EQ(Get(last, &IUniqueValueInfo::get_Value), L"12");
  EXPECT_EQ(Get(last, &IUniqueValueInfo::get_Count), 2);
  EXPECT_EQ(Get(last, &IUniqueValueInfo::get_UserData), 2);
  EXPECT_THAT(host::TextsOf(As<IStringArray>(Get(last, &IUniqueValueInfo::get_UserObject))), ElementsAre(L"12"));

  helper->put_UseValueCountLimit(VARIANT_TRUE);
  EXPECT_EQ(Get(list(), &IUniqueValueInfos::get_Count), 1);
  helper->putref_TrackCancel(Make<CancelAfter>(0));
  // The null is refused and the earlier canceller stays in place, so the next list is still
  // cancelled.
  EXPECT_HR(helper->putref_TrackCancel(nullptr), E_INVALIDARG);
  EXPECT_FALSE(list());
}

TEST_F(ClassHelper, ClassifiesARasterFromTheBestSummaryItOffers) {
  const std::vector<double> pixels{1, 2, 2, 9};
  const auto joined =
      MakeJoin(MakeRelationship(table, L"V", MakeTable(L"more", {{L"V", quorFieldType::Integer}}), L"V"));
  // A count of 0 leaves the number of classes open, and four are made where the values spread: 1
  // to 9 goes in steps of 2, the table's 2 to 12 in steps of 2.5. A single value gives one class
  // of no width, and the one-bit type gives 0 to 1 whatever the pixels are. Nothing comes of a
  // field that the table lacks, of a raster with neither histogram nor value table, or of three
  // bands.
  const struct {
    RasterContent content;
    const wchar_t* field;
    std::vector<double> breaks;
  } cases[] = {
      {{.bands = {pixels}}, L"<value>", {1, 3, 5, 7, 9}},
      {{.bands = {pixels}, .has_statistics = false}, L"ANY", {1, 3, 5, 7, 9}},
      {{.bands = {{5, 5}}}, L"<value>", {5, 5}},
      {{.bands = {pixels}, .has_histogram = false, .has_value_table = true}, L"<value>", {1, 3, 5, 7, 9}},
      {{.bands = {pixels}, .pixel_type = quorPixelType::Unsigned1}, L"<value>", {0, 0.25, 0.5, 0.75, 1}},
      {{.bands = {pixels}, .attribute_table = table}, L"v", {2, 4.5, 7, 9.5, 12}},
      {{.bands = {pixels}, .attribute_table = joined}, L"V", {2, 4.5, 7, 9.5, 12}},
      {{.bands = {pixels}, .attribute_table = table}, L"MISSING", {}},
      {{.bands = {pixels}, .has_histogram = false}, L"<value>", {}},
      {{.bands = {pixels, pixels, pixels}}, L"<value>", {}},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(RasterBreaks(row.content, CLSID_EqualIntervalMethod, 0, row.field), row.breaks) << &row - cases;
  }
}

TEST_F(ClassHelper, EmptiesTheTableThatItBuildsAndAnswersAMethodThatFails) {
  // Notes when it is emptied, and how full it was then.
  struct Noting final : Object<Noting, IValueCountTable, IValueCountTable2> {
    HRESULT AddValue(LONG value, LONG count, LONG* row) override { return rows->AddValue(value, count, row); }
    HRESULT AddValue(double value, LONG count, LONG* row) override {
      return As<IValueCountTable2>(rows)->AddValue(value, count, row);
    }
    HRESULT RemoveAll() override {
      // Read before forwarding, as the rows are gone afterwards.
      emptied_at = Get(rows, &IValueCountTable::get_RowCount);
      return rows->RemoveAll();
    }
    HRESULT get_Value(LONG row, VARIANT* value) override { return rows->get_Value(row, value); }
    HRESULT get_Count(LONG row, LONG* count) override { return rows->get_Count(row, count); }
    HRESULT get_RowCount(LONG* count) override { return rows->get_RowCount(count); }

    ComPtr<IValueCountTable> rows = Make<host::ValueCountTable>();
    LONG emptied_at = -1;
  };
  // Makes as many classes as it is told to, and fails or makes none when told 3 or 4.
  struct Told final : Object<Told, IClassify> {
    HRESULT SetHistogramData(VARIANT values, VARIANT frequencies) override {
      return inner->SetHistogramData(values, frequencies);
    }
    HRESULT Classify(LONG* count) override {
      if (*count == 3) return E_ABORT;
      if (*count == 4) return Store(*count, 0);
      return inner->Classify(count);
    }
    HRESULT get_ClassBreaks(VARIANT* breaks) override { return inner->get_ClassBreaks(breaks); }

    ComPtr<IClassify> inner = Create<IClassify>(CLSID_QuantileMethod);
  };
  const auto noting = Make<Noting>();
  // A leftover value: had the helper not emptied the table before filling it, the breaks would
  // reach 99 instead of 12.
  noting->rows->AddValue(99, 1, nullptr);
  const RegisteredClass tables{CLSID_ValueCountTable, [&] { return As<IUnknown>(noting); }};
  EXPECT_EQ(RasterBreaks({.bands = {{1, 2}}, .attribute_table = table}, CLSID_EqualIntervalMethod, 2, L"V"),
            (std::vector<double>{2, 7, 12}));
  EXPECT_EQ(noting->emptied_at, 1);

  constexpr CLSID kTold = GuidFromText("5C0A1E55-7D2B-4F3E-9A61-0C4B8E2D7F13");
  const RegisteredClass methods{kTold, [] { return As<IUnknown>(Make<Told>()); }};
  const auto raster = host::MakeRaster({.bands = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}});
  // A failing method passes its error on and leaves the count at 3. One that makes nothing is
  // replaced, with five classes although 4 were asked for.
  for (const auto& [asked, result, made] : {std::tuple{3, E_ABORT, 3}, {4, S_OK, 5}, {2, S_OK, 2}}) {
    LONG count = asked;
    ComPtr<IDoubleArray> breaks;
    EXPECT_HR(helper->ComputeRasterClassBreaks(raster, BString{L"<value>"}, BString{L""}, host::MakeUID(kTold), &count,
                                               breaks.Put()),
              result);
    EXPECT_EQ(count, made) << asked;
  }
}

TEST_F(ClassHelper, DerivesAPositiveDeviationIntervalFromARaster) {
  const RasterContent spread{.bands = {{2, 4, 4, 4, 5, 5, 7, 9}}};
  // The spread has mean 5 and standard deviation 2. The single pixel has no deviation at all, and
  // still the interval must come out as 1 and not 0.
  const std::tuple<RasterContent, LONG, double> cases[] = {{spread, 3, 0.5}, {spread, 6, 1}, {{.bands = {{5}}}, 2, 1}};
  for (const auto& [content, count, interval] : cases) {
    // The helper keeps the interval of its last run, so each case needs a new one.
    helper = Create<IAttributeClassHelper>(CLSID_AttributeClassHelper);
    EXPECT_FALSE(RasterBreaks(content, CLSID_StandardDeviationMethod, count).empty());
    EXPECT_EQ(DeviationInterval(), interval) << count;
  }
}

TEST_F(ClassHelper, ListsTheValuesOfARaster) {
  // The counts come from the COUNT field: the two rows of 12 hold 2 and null, which make 2.
  EXPECT_EQ(RasterValues({.bands = {{1}}, .attribute_table = table}, L"V"), (Counts{{2, 1}, {4, 2}, {8, 4}, {12, 2}}));
  // With no table, each value from 0 up to the highest pixel is listed with a count of 1: three
  // values for 2, and 4000 for 3999. A band without pixels gives 256.
  EXPECT_EQ(RasterValues({.bands = {{2}}}), (Counts{{0, 1}, {1, 1}, {2, 1}}));
  EXPECT_EQ(RasterValues({.bands = {std::vector<double>{}}}).size(), 256u);
  EXPECT_EQ(RasterValues({.bands = {{3999}}, .pixel_type = quorPixelType::Unsigned16}).size(), 4000u);

  // A highest pixel of 4000 would make 4001 values, one more than the longest list above. The last
  // raster has a table, but no field is named to read from it.
  const RasterContent refused[] = {{.bands = {{4000}}, .pixel_type = quorPixelType::Unsigned16},
                                   {.bands = {{1}}, .pixel_type = quorPixelType::Signed32},
                                   {.bands = {{1}}, .pixel_type = quorPixelType{13}},
                                   {.bands = {{1}, {1}}},
                                   {.bands = {{1}}, .attribute_table = table}};
  for (const auto& content : refused) EXPECT_THAT(RasterValues(content), IsEmpty()) << &content - refused;
}

}  // namespace
}  // namespace quor::test
