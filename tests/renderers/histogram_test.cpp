/*
 * Checks the table histogram, which turns a field, an expression or a list of numbers into
 * distinct values in rising order with their counts, and into statistics. The fixture asks one
 * object for several interfaces, so what a test sets through `source` or `details` shows in what
 * `histogram` and `statistics` answer. A test fills a table with Over(), changes settings and
 * compares Read() with pairs of value and count. The histogram may keep its results between reads,
 * so after some changes a test goes through ReadAgain(), which invalidates them first.
 */
#include <limits>

#include "host/system/makers.h"
#include "plotra/class_breaks_renderer.h"
#include "plotra/histogram.h"
#include "tests/renderers/fixture.h"
#include "tests/support/registered_class.h"

namespace quor::test {
namespace {

using enum quorDataNormalization;
using Counts = std::vector<std::pair<double, LONG>>;

struct Histogram : testing::Test {
  /// The rows give V and then N.
  void Over(const RowList& rows) {
    table = As<ITable>(PointsWith({{L"V", quorFieldType::Double}, {L"N", quorFieldType::Integer}}, rows));
    source->putref_Table(table);
    source->put_Field(BString{L"V"});
  }

  // Pairs by index the two parallel arrays that GetHistogram answers, doubles for the values and
  // longs for the counts. Each call passes `more_rows` again, so the flag speaks of the latest
  // read.
  Counts Read() {
    Variant values;
    Variant frequencies;
    EXPECT_OK(histogram->GetHistogram(values.Put(), frequencies.Put(), &more_rows));
    EXPECT_EQ(values.vt, VT_ARRAY | VT_R8);
    const SafeArray numbers{values};
    const SafeArray times{frequencies};
    Counts counts;
    for (LONG i = 0; i < numbers.Count(); ++i) {
      counts.emplace_back(numbers.Elements<double>(VT_R8)[i], times.Elements<LONG>(VT_I4)[i]);
    }
    return counts;
  }
  Counts ReadAgain() {
    histogram->Invalidate();
    return Read();
  }
  double Median() const { return Get(As<IStatisticsResults2>(histogram), &IStatisticsResults2::get_Median); }
  LONG Skipped() const { return Get(As<ITableHistogramImpl>(histogram), &ITableHistogramImpl::get_SkippedCount); }

  ComPtr<IBasicHistogram> histogram = Create<IBasicHistogram>(CLSID_BasicTableHistogram);
  ComPtr<ITableHistogram> source = As<ITableHistogram>(histogram);
  ComPtr<ITableHistogram2> details = As<ITableHistogram2>(histogram);
  ComPtr<IDataNormalization> normalization = As<IDataNormalization>(histogram);
  ComPtr<IStatisticsResults> statistics = As<IStatisticsResults>(histogram);
  ComPtr<ITable> table;
  VARIANT_BOOL more_rows = VARIANT_FALSE;
};

TEST_F(Histogram, CountsValuesAndSummarizesThoseInItsRange) {
  // The eight values add up to 40, so their mean is 5. Their squared deviations add up to 32, and
  // 32 / 8 = 4 makes the deviation 2, that of a population and not of a sample. The middle values
  // 4 and 5 give the median 4.5.
  Over({{9}, {4}, {2}, {4}, {5}, {nullptr}, {4}, {5}, {7}});
  EXPECT_EQ(Get(statistics, &IStatisticsResults::get_Mean), 5);
  EXPECT_EQ(Get(statistics, &IStatisticsResults::get_StandardDeviation), 2);
  EXPECT_EQ(Median(), 4.5);
  EXPECT_EQ(Skipped(), 1);
  EXPECT_EQ(Read(), (Counts{{2, 1}, {4, 3}, {5, 2}, {7, 1}, {9, 1}}));

  histogram->put_Minimum(5);
  histogram->put_Maximum(7);
  EXPECT_EQ(Read(), (Counts{{5, 2}, {7, 1}}));
  EXPECT_EQ(Get(statistics, &IStatisticsResults::get_Sum), 17);
  EXPECT_EQ(Median(), 5);

  // The minimum 8 now lies above the maximum 7, so no value is left. The count is then not 0: the
  // call answers S_FALSE and the variable keeps its -1.
  histogram->put_Minimum(8);
  LONG count = -1;
  EXPECT_HR(statistics->get_Count(&count), S_FALSE);
  EXPECT_EQ(count, -1);
  histogram->ClearRange();
  EXPECT_EQ(Get(statistics, &IStatisticsResults::get_Count), 8);
}

TEST_F(Histogram, ReadsASampleOfTheSelectedRowsThatPassItsClause) {
  Over({{1}, {nullptr}, {2}, {3}});
  const auto renderer = Create<IDataSampling>(CLSID_ClassBreaksRenderer);
  // The null takes no place in the sample of two: 1 and 2 are read, and `more_rows` tells that the
  // 3 is left over.
  renderer->put_MaxSampleSize(2);
  source->putref_Sampling(renderer);
  EXPECT_EQ(Read(), (Counts{{1, 1}, {2, 1}}));
  EXPECT_TRUE(more_rows);

  // The clause states what to keep, despite its name: 2 and 3 meet it and are counted. They fill
  // the sample with nothing left over, so `more_rows` turns false.
  As<IDataExclusion>(renderer)->put_ExclusionClause(BString{L"V > 1"});
  source->putref_Exclusion(As<IDataExclusion>(renderer));
  EXPECT_EQ(Read(), (Counts{{2, 1}, {3, 1}}));
  EXPECT_FALSE(more_rows);

  details->putref_SelectionSet(SelectionOf(table, {1, 4}));
  EXPECT_EQ(Read().size(), 2u) << "until it is invalidated";
  EXPECT_EQ(ReadAgain(), (Counts{{3, 1}}));

  source->put_Field(BString{L"MISSING"});
  EXPECT_THAT(Read(), IsEmpty());
}

TEST_F(Histogram, NormalizesAndSkipsWhatItCannot) {
  Over({{100, 4}, {-20, 0}, {0, nullptr}, {std::numeric_limits<double>::infinity(), 1}});
  source->put_NormalizationField(BString{L"N"});
  // Only 100 / 4 can be used; the other rows have a zero divisor, a null divisor and an infinite
  // value.
  EXPECT_EQ(Read(), (Counts{{25, 1}}));
  // The logarithm has base 10 and takes V without N: 100 gives 2, and -20, 0 and infinity are
  // skipped.
  normalization->put_NormalizationType(Logarithm);
  EXPECT_EQ(ReadAgain(), (Counts{{2, 1}}));
  EXPECT_EQ(Skipped(), 3);
  // Infinity stays out of the total too, which is 100 - 20 + 0 = 80. So -20 becomes -25 percent
  // and 100 becomes 125.
  normalization->put_NormalizationType(PercentOfTotal);
  EXPECT_EQ(ReadAgain(), (Counts{{-25, 1}, {0, 1}, {125, 1}}));
  EXPECT_EQ(Get(normalization, &IDataNormalization::get_NormalizationTotal), 80);

  // These add up to 0, which cannot serve as a divisor, and the values come out as they are.
  Over({{3}, {-3}});
  EXPECT_EQ(Read(), (Counts{{-3, 1}, {3, 1}}));
}

TEST_F(Histogram, FillsItsFilterInOrder) {
  // Notes what it is given.
  struct Noting final : Object<Noting, IQueryFilter, IQueryFilterTime> {
    HRESULT get_FieldList(BSTR* fields) override { return Answer(fields, fields_); }
    HRESULT put_FieldList(BSTR fields) override { return Note(L"fields " + (fields_ = fields)); }
    HRESULT AddField(BSTR name) override { return Note(L"add " + String{name}); }
    HRESULT get_WhereClause(BSTR* clause) override { return Answer(clause, L""); }
    HRESULT put_WhereClause(BSTR clause) override { return Note(L"where " + String{clause}); }
    HRESULT get_FieldSpatialReference(BSTR, ISpatialReference**) override { return E_NOTIMPL; }
    HRESULT putref_FieldSpatialReference(BSTR, ISpatialReference*) override { return E_NOTIMPL; }
    HRESULT get_TimeValue(ITimeValue**) override { return E_NOTIMPL; }
    HRESULT putref_TimeValue(ITimeValue*) override { return Note(L"time"); }
    HRESULT get_TimeReference(IUnknown**) override { return E_NOTIMPL; }
    HRESULT putref_TimeReference(IUnknown*) override { return Note(L"reference"); }
    HRESULT Note(const String& what) {
      notes.push_back(what);
      return S_OK;
    }

    String fields_;
    std::vector<String> notes;
  };
  Over({{1, 1}});
  source->put_NormalizationField(BString{L"N"});
  details->put_ExclusionClause(BString{L"V > 0"});
  const auto noting = Make<Noting>();
  // Every query filter created while this lives is the one `noting` object, so its notes hold the
  // whole read in order.
  const RegisteredClass filters{CLSID_QueryFilter, [&] { return As<IUnknown>(noting); }};
  Read();
  EXPECT_THAT(noting->notes, ElementsAre(L"fields V", L"add N", L"where V > 0", L"time", L"reference"));
}

/// A selection that cannot search its rows.
class BareSelection final : public Object<BareSelection, ISelectionSet> {
 public:
  explicit BareSelection(ISelectionSet* rows) : rows_(rows) {}

  HRESULT get_Target(ITable** table) override { return rows_->get_Target(table); }
  HRESULT EnumerateIds(IEnumIDs** ids) override { return rows_->EnumerateIds(ids); }
  HRESULT get_Count(LONGLONG*) override { return E_NOTIMPL; }
  HRESULT Add(ObjectID) override { return E_NOTIMPL; }
  HRESULT AddIds(LONGLONG, const ObjectID*) override { return E_NOTIMPL; }
  HRESULT RemoveIds(LONGLONG, const ObjectID*) override { return E_NOTIMPL; }
  HRESULT Combine(ISelectionSet*, quorSetOperation, ISelectionSet**) override { return E_NOTIMPL; }
  HRESULT Search(IQueryFilter*, VARIANT_BOOL, ICursor**) override { return E_NOTIMPL; }
  HRESULT Select(IQueryFilter*, quorSelectionType, quorSelectionOption, IWorkspace*, ISelectionSet**) override {
    return E_NOTIMPL;
  }

 private:
  ComPtr<ISelectionSet> rows_;
};

TEST_F(Histogram, EvaluatesAnExpressionInItsContext) {
  Over({{1, 2}, {2, nullptr}, {3, 4}});
  details->put_ValueExpression(BString{L"[V] * [N] + offset"});
  details->putref_EvaluationContext(host::MakePropertySet({{L"offset", Variant{100}}}));
  // Row 1 gives 1 * 2 + 100 = 102 and row 3 gives 3 * 4 + 100 = 112; the null N leaves row 2
  // without a value.
  EXPECT_EQ(Read(), (Counts{{102, 1}, {112, 1}}));
  // Search fails on this selection, so rows 2 and 3 have to be reached through their IDs.
  details->putref_SelectionSet(Make<BareSelection>(SelectionOf(table, {2, 3})));
  EXPECT_EQ(ReadAgain(), (Counts{{112, 1}}));
}

TEST_F(Histogram, TakesValuesFromASourceWithoutFrequencies) {
  Over({{6}});
  EXPECT_EQ(Get(statistics, &IStatisticsResults::get_Mean), 6);
  const auto values = Create<IDoubleArray>(CLSID_DoubleArray);
  // The NaN is dropped and the second 3 merges with the first. Such values carry no frequencies,
  // so the counts and the median are 0, while the mean stays that of the table, 6.
  for (const double value : {3.0, std::numeric_limits<double>::quiet_NaN(), 1.0, 3.0}) values->Add(value);
  details->putref_ValueSource(values);
  EXPECT_EQ(ReadAgain(), (Counts{{1, 0}, {3, 0}}));
  EXPECT_EQ(Median(), 0);
  EXPECT_EQ(Get(statistics, &IStatisticsResults::get_Mean), 6);
}

}  // namespace
}  // namespace quor::test
