/*
 * Turns histogram values and frequencies into labelled class records. QueryClassBreaks sets the
 * order: Classifier opens a method, takes the histogram, then the interval size and deviations,
 * and only then classifies, after which DescribeClasses writes one record for each pair of
 * neighbouring breaks. The class count, interval size and deviation interval are references, so
 * the caller sees what was really used. InitHistogram sets up the table histogram from which such
 * data comes, and UpdateNumberFormat makes the format for labels.
 */
#include "orlan/class_breaks.h"

#include <algorithm>

#include "orlan/data_exclusion.h"
#include "orlan/uid.h"
#include "plotra/class_ids.h"
#include "qvcore/clone.h"

namespace quor {
namespace {

constexpr std::wstring_view kPercentSign = L"%";

/// The next number that `format` shows as greater than `value`.
double JustAbove(INumberFormat* format, double value) {
  // Without INumberFormatValue, or when the adjustment fails, the value itself is answered, so the
  // class then starts at the break before it.
  double adjusted = value;
  const auto steps = As<INumberFormatValue>(format);
  return steps && SUCCEEDED(steps->AdjustValue(value, &adjusted)) ? adjusted : value;
}

/// Where a class begins, as it is kept and as its label shows it.
struct ClassStart {
  double minimum;
  double shown;
  bool is_single_value;
};

// The values must ascend, as upper_bound searches them by halves. For bounds 10 and 20, the values
// 5, 10, 12, 20 give a start of 12, since 10 belongs to the class before. The values 10, 20 give
// 20, a class of a single value.
ClassStart StartAfter(double lower, double upper, std::span<const double> values, const ClassFormats& formats) {
  const auto first = std::ranges::upper_bound(values, lower);
  if (first != values.end() && *first <= upper) return {*first, *first, *first == upper};
  // No value lies within the bounds, or none were given. The kept minimum follows the field's
  // format and the shown one the label's, so the two can differ when the formats round
  // differently.
  return {JustAbove(formats.field ? formats.field : formats.label, lower), JustAbove(formats.label, lower),
          lower == upper};
}

String LabelOf(const ClassStart& start, double upper, INumberFormat* format) {
  const String first = Get(format, &INumberFormat::ValueToString, start.shown);
  if (start.is_single_value) return first;
  return first + L" - " + Get(format, &INumberFormat::ValueToString, upper);
}

}  // namespace

HRESULT InitHistogram(const HistogramSource& source, ComPtr<IBasicHistogram>& histogram) {
  RETURN_IF_FAILED(QvCreateInstance(CLSID_BasicTableHistogram, histogram));
  const auto data = As<ITableHistogram>(histogram);
  const auto details = As<ITableHistogram2>(histogram);
  const auto normalization = As<IDataNormalization>(histogram);
  // All three are views of the one histogram, checked together before the first property is set.
  if (!data || !details || !normalization) return E_NOINTERFACE;

  data->putref_Table(source.table);
  data->put_Field(BString{source.field});
  normalization->put_NormalizationField(BString{source.normalization_field});
  normalization->put_NormalizationType(source.normalization_type);
  details->putref_SelectionSet(source.selection);
  // The histogram's clause names the rows that it reads.
  details->put_ExclusionClause(BString{WithoutExcludedRows({}, source.exclusion_clause)});
  details->put_SampleSize(source.sample_size);
  details->put_ValueExpression(BString{source.expression});
  details->put_AdvancedExpression(source.advanced_expression);
  return details->putref_EvaluationContext(source.expression_context);
}

HRESULT Classifier::Open(IUID* method) {
  const auto class_id = ClassIDIn(method);
  return class_id && SUCCEEDED(QvCreateInstance(*class_id, method_)) ? S_OK : E_FAIL;
}

// Needs a successful Open. Both arrays are also kept, because Classify may have to hand them to a
// replacement method.
HRESULT Classifier::SetHistogram(Variant values, Variant frequencies) {
  values_ = std::move(values);
  frequencies_ = std::move(frequencies);
  return method_->SetHistogramData(values_, frequencies_);
}

void Classifier::ApplyIntervalSize(double& size) const {
  const auto intervals = As<IIntervalRange>(method_);
  if (!intervals) return;
  // The method's own size is read into the caller's variable, so 0 comes back as the size in use.
  if (size == 0) intervals->get_IntervalSize(&size);
  intervals->put_IntervalSize(size);
}

void Classifier::ApplyDeviation(double mean, double deviation, double interval) const {
  const auto deviations = Deviations();
  deviations->put_Mean(mean);
  deviations->put_StandardDeviation(deviation);
  deviations->put_DeviationInterval(interval);
}

HRESULT Classifier::Classify(LONG& class_count, std::vector<double>& breaks) {
  RETURN_IF_FAILED(method_->Classify(&class_count));
  // The replacement starts without data, so it needs the kept histogram again. It gets no interval
  // size or deviations, and `class_count` goes in as 5 in place of the number that failed.
  if (class_count <= 0) {
    class_count = kUsualClassCount;
    RETURN_IF_FAILED(QvCreateInstance(CLSID_EqualIntervalMethod, method_));
    RETURN_IF_FAILED(method_->SetHistogramData(values_, frequencies_));
    RETURN_IF_FAILED(method_->Classify(&class_count));
  }
  Variant made;
  RETURN_IF_FAILED(method_->get_ClassBreaks(made.Put()));
  const SafeArray array{made};
  const auto numbers = array.Elements<double>(VT_R8);
  breaks.assign(numbers.begin(), numbers.end());
  return S_OK;
}

ComPtr<INumberFormat> UpdateNumberFormat(INumberFormat* base_format, quorDataNormalization type) {
  // A copy is changed, so that the percent sign does not appear wherever else the caller uses its
  // format.
  auto format = base_format ? CloneOf(base_format) : Create<INumberFormat>(CLSID_NumberFormat);
  const auto options = As<INumberFormatOptions>(format);
  if (options && type == quorDataNormalization::PercentOfTotal) options->put_Suffix(BString{kPercentSign});
  return format;
}

HRESULT DescribeClasses(std::span<const double> breaks, std::span<const double> values, const ClassFormats& formats,
                        ComPtr<IClassBreakInfos>& infos) {
  RETURN_IF_FAILED(QvCreateInstance(CLSID_ClassBreakInfos, infos));
  // Starts at 1 because each class needs the break before it: 0, 10, 20 make two classes, and
  // fewer than two breaks make an empty collection.
  for (size_t i = 1; i < breaks.size(); ++i) {
    const double lower = breaks[i - 1];
    const double upper = breaks[i];
    // Only the first class holds its lower bound.
    const auto start = i == 1 ? ClassStart{lower, lower, lower == upper} : StartAfter(lower, upper, values, formats);
    ComPtr<IClassBreakInfo> info;
    RETURN_IF_FAILED(QvCreateInstance(CLSID_ClassBreakInfo, info));
    info->put_ClassMinimumValue(start.minimum);
    info->put_ClassMaximumValue(upper);
    RETURN_IF_FAILED(info->put_Label(BString{LabelOf(start, upper, formats.label)}));
    RETURN_IF_FAILED(infos->Add(info));
  }
  return S_OK;
}

HRESULT QueryClassBreaks(const ClassBreakQuery& query, ComPtr<IClassBreakInfos>& infos) {
  const SafeArray array{query.values};
  const auto values = array.Elements<double>(VT_R8);
  if (values.empty()) return E_FAIL;

  Classifier classifier;
  RETURN_IF_FAILED(classifier.Open(query.method));
  RETURN_IF_FAILED(classifier.SetHistogram(query.values, query.frequencies));
  classifier.ApplyIntervalSize(query.interval_size);
  if (const auto deviations = classifier.Deviations()) {
    // Must come before ApplyDeviation, which would otherwise hand the 0 to the method.
    if (query.deviation_interval == 0) deviations->get_DeviationInterval(&query.deviation_interval);
    classifier.ApplyDeviation(query.mean, query.deviation, query.deviation_interval);
  }
  std::vector<double> breaks;
  RETURN_IF_FAILED(classifier.Classify(query.class_count, breaks));
  // The breaks include the lowest value, so 5 classes need exactly 6 breaks. Any other number
  // would give records that disagree with the count answered.
  if (query.class_count <= 0 || std::ssize(breaks) - 1 != query.class_count) return E_FAIL;
  // An empty span makes each class after the first start just above the break before it.
  return DescribeClasses(breaks, query.begins_at_values ? values : std::span<const double>{}, query.formats, infos);
}

HRESULT GetDoubleArray(std::span<const double> values, IDoubleArray** array) {
  ComPtr<IDoubleArray> made;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_DoubleArray, made));
  // A value that cannot be added ends the call before `array` is answered.
  for (const double value : values) RETURN_IF_FAILED(made->Add(value));
  return Answer(array, made);
}

}  // namespace quor
