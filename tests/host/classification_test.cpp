/*
 * Checks class breaks, value counts and raster statistics against numbers small enough to work out
 * by hand. The classification tests go through one helper, which hands a histogram to a method,
 * has it classify and reads the breaks back, so they differ only in method, settings and data.
 * Settings stay on a method between calls, and some tests rely on that. The remaining tests fill a
 * count table directly or from database rows, and summarise a small raster with one empty pixel.
 */
#include "plotra/host/classification.h"

#include <cmath>

#include "host/classification/raster.h"
#include "host/data/data.h"
#include "plotra/host/query.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

using Numbers = std::vector<double>;

Numbers NumbersOf(const Variant& array) {
  const SafeArray elements{array};
  const auto numbers = elements.Elements<double>(VT_R8);
  return {numbers.begin(), numbers.end()};
}

/// Each value occurs once unless `frequencies` says otherwise.
Numbers BreaksOf(IUnknown* method, const Numbers& values, LONG class_count, std::vector<LONG> frequencies = {}) {
  // Missing frequencies become 1 and surplus ones are dropped, so {100} with five values means
  // 100, 1, 1, 1, 1.
  frequencies.resize(values.size(), 1);
  const auto classify = As<IClassify>(method);
  EXPECT_OK(classify->SetHistogramData(MakeVariantArray(values), MakeVariantArray(frequencies)));
  // The count goes in as a wish and comes back as the number of classes made, which may be smaller
  // or larger.
  EXPECT_OK(classify->Classify(&class_count));
  const Numbers breaks = NumbersOf(Get(classify, &IClassify::get_ClassBreaks));
  // n classes have n + 1 breaks, as both outer ends are listed; no breaks at all means no classes.
  EXPECT_EQ(class_count, breaks.empty() ? 0 : std::ssize(breaks) - 1);
  return breaks;
}

TEST(HostClassification, CutsEqualIntervals) {
  const auto method = Create<IClassify>(CLSID_EqualIntervalMethod);
  EXPECT_THAT(BreaksOf(method, {2, 3, 10}, 4), ElementsAre(2, 4, 6, 8, 10));
  // A single value gives one class of zero width, whatever number was asked for.
  EXPECT_THAT(BreaksOf(method, {7}, 4), ElementsAre(7, 7));
  EXPECT_THAT(BreaksOf(method, {}, 4), IsEmpty());
  EXPECT_HR(method->SetHistogramData(MakeVariantArray(Numbers{1, 2}), MakeVariantArray(std::vector<LONG>{1})),
            E_INVALIDARG);
}

TEST(HostClassification, SharesValuesOutByQuantile) {
  const auto method = Create<IClassify>(CLSID_QuantileMethod);
  EXPECT_THAT(BreaksOf(method, {1, 2, 3, 4, 5, 600}, 3), ElementsAre(1, 2, 4, 600));
  // The value 1 occurs 100 times and fills the first class alone. The four values left are then
  // shared between the other two classes, which end at 3 and 5.
  EXPECT_THAT(BreaksOf(method, {1, 2, 3, 4, 5}, 3, {100}), ElementsAre(1, 1, 3, 5));
  EXPECT_THAT(BreaksOf(method, {1, 2}, 5), ElementsAre(1, 1, 2));
}

TEST(HostClassification, EndsDefinedIntervalsAtMultiplesOfTheirSize) {
  const auto method = Create<IIntervalRange>(CLSID_DefinedIntervalMethod);
  EXPECT_THAT(BreaksOf(method, {3, 80}, 1), ElementsAre(3, 20, 40, 60, 80));
  method->put_IntervalSize(10);
  // The first break is the smallest value itself, and the last is the next multiple at or above
  // the greatest, here 20 for 12. The requested count of 1 plays no part.
  EXPECT_THAT(BreaksOf(method, {-5, 12}, 1), ElementsAre(-5, 0, 10, 20));
  // At size 10 this range would take 10^11 classes, so no breaks are made.
  EXPECT_THAT(BreaksOf(method, {0, 1e12}, 1), IsEmpty());
}

TEST(HostClassification, CentresDeviationClassesOnTheMean) {
  const auto method = Create<IDeviationInterval>(CLSID_StandardDeviationMethod);
  EXPECT_THAT(BreaksOf(method, {2, 9}, 5), IsEmpty());
  method->put_Mean(5);
  method->put_StandardDeviation(2);
  // The middle class is one deviation wide around the mean, 4 to 6. The outer breaks stop at the
  // data, so the last is 9 and not 10.
  EXPECT_THAT(BreaksOf(method, {2, 9}, 5), ElementsAre(2, 4, 6, 8, 9));
}

TEST(HostValueCountTable, AddsUpTheCountsOfOneValue) {
  const auto table = Create<IValueCountTable>(CLSID_ValueCountTable);
  table->AddValue(7, 2, nullptr);
  table->AddValue(3, 1, nullptr);
  // Answers the row of the value. Rows keep the order of arrival, so 3 is in row 1 behind 7, and
  // its count becomes 1 + 4.
  EXPECT_EQ(Get(As<IValueCountTable2>(table), &IValueCountTable2::AddValue, 3.0, 4), 1);
  EXPECT_EQ(Get(table, &IValueCountTable::get_RowCount), 2);
  EXPECT_EQ(Get(table, &IValueCountTable::get_Count, 1), 5);
}

TEST(HostValueCountTable, IsBuiltFromTheRowsThatHaveAValue) {
  ComPtr<IWorkspace> database;
  ComPtr<ITable> rows;
  ASSERT_OK(host::CreateDatabase({}, database.Put()));
  ASSERT_OK(host::CreateTable(
      database, {L"pixels", {{L"VALUE", quorFieldType::Double}, {L"COUNT", quorFieldType::Integer}}}, rows.Put()));
  // Positions in the finished table, where index 0 is taken by a field that is not in the list
  // above.
  constexpr LONG kValue = 1;
  constexpr LONG kCount = 2;
  for (const Variant& value : {Variant{0.5}, Variant::Null(), Variant{0.5}}) {
    const auto row = Get(rows, &ITable::CreateRow);
    row->put_Value(kValue, value);
    row->put_Value(kCount, Variant{3});
    ASSERT_OK(row->Store());
  }

  const auto table = Create<IValueCountTable>(CLSID_ValueCountTable);
  const auto builder = Create<IValueCountTableBuilder>(CLSID_ValueCountTableBuilder);
  ASSERT_OK(builder->Build(Get(rows, &ITable::Search, nullptr, VARIANT_TRUE), kValue, kCount, table));
  // The row with a null value is left out along with its count; the two rows of 0.5 become one
  // with 3 + 3.
  ASSERT_EQ(Get(table, &IValueCountTable::get_RowCount), 1);
  EXPECT_EQ(ToDouble(Get(table, &IValueCountTable::get_Value, 0)), 0.5);
  EXPECT_EQ(Get(table, &IValueCountTable::get_Count, 0), 6);
}

TEST(HostRaster, SummarisesThePixelsThatHoldData) {
  const auto raster = host::MakeRaster({.bands = {{9, 4, 4, NAN, 4, 5, 5, 7, 2}}});
  const auto band = Get(raster, &IRasterBandCollection::Item, 0);
  const auto statistics = Get(band, &IRasterBand::get_Statistics);
  EXPECT_DOUBLE_EQ(Get(statistics, &IRasterStatistics::get_Mean), 5);
  // The eight numbers have squared distances from 5 that add up to 32. Dividing by 8, not 7, gives
  // 4, whose root is 2.
  EXPECT_DOUBLE_EQ(Get(statistics, &IRasterStatistics::get_StandardDeviation), 2);

  const auto histogram = Get(band, &IRasterBand::get_Histogram);
  // One bin for each whole number from 2 to 9, with empty bins kept.
  EXPECT_THAT(NumbersOf(Get(histogram, &IRasterHistogram::get_Counts)), ElementsAre(1, 0, 3, 2, 0, 1, 0, 1));
  LONG bin = 0;
  EXPECT_HR(histogram->GetBinIndex(10, &bin), S_FALSE);

  const auto result = Create<IRasterStatisticsResult>(CLSID_RasterStatisticsResult);
  // S_FALSE is a success code, so SUCCEEDED cannot tell an empty result from a computed one.
  EXPECT_HR(result->IsValid(), S_FALSE);
  ASSERT_OK(Create<IRasterStatisticsCalculator>(CLSID_RasterStatisticsCalculator)->Compute(band, Variant{}, result));
  EXPECT_EQ(Get(result, &IRasterStatisticsResult::get_Maximum), 9);
}

}  // namespace
}  // namespace quor::test
