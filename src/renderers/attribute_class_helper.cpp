#include "renderers/attribute_class_helper.h"

#include <algorithm>
#include <cmath>

#include "orlan/features.h"
#include "orlan/unique_values.h"
#include "plotra/unique_value_renderer.h"
#include "renderers/raster_values.h"

namespace quor::plotra {
namespace {

using GenerateUniqueValuesUtil::GenerateUniqueValues;
using GenerateUniqueValuesUtil::UniqueValue;

/// The usual widths of a class in standard deviations, widest first.
constexpr double kDeviationIntervals[] = {1, 1.0 / 2, 1.0 / 3, 1.0 / 4};

HRESULT AddValueInfo(const UniqueValue& found, IUniqueValueInfos* infos) {
  ComPtr<IUniqueValueInfo> info;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_UniqueValueInfo, info));
  info->put_Value(BString{found.value});
  info->put_Label(BString{found.label});
  info->put_Description(BString{found.description});
  info->put_Count(static_cast<LONG>(found.count));
  info->put_UserData(found.count);
  if (!found.field_texts.empty()) {
    ComPtr<IStringArray> texts;
    RETURN_IF_FAILED(QvCreateInstance(CLSID_StringArray, texts));
    for (const String& text : found.field_texts) texts->Add(BString{text});
    info->putref_UserObject(texts);
  }
  return infos->Add(info);
}

/// Rows whose value is no finite number are left out.
FrequencyTable SortedRows(IValueCountTable* table) {
  std::vector<std::pair<double, LONG>> rows;
  const LONG count = Get(table, &IValueCountTable::get_RowCount);
  for (LONG row = 0; row < count; ++row) {
    const auto value = ToDouble(Get(table, &IValueCountTable::get_Value, row));
    if (value && std::isfinite(*value)) rows.emplace_back(*value, Get(table, &IValueCountTable::get_Count, row));
  }
  std::ranges::sort(rows);
  FrequencyTable histogram;
  for (const auto& [value, frequency] : rows) {
    histogram.values.push_back(value);
    histogram.frequencies.push_back(frequency);
  }
  return histogram;
}

LONG UsualClassCountFor(const FrequencyTable& histogram) {
  constexpr size_t kFewValues = 10;
  return histogram.values.size() < kFewValues ? kUsualClassCount - 1 : kUsualClassCount;
}

/// The gap below the value whose position is the number of classes, in standard deviations.
double DeriveDeviationInterval(const std::vector<double>& values, LONG class_count, double deviation) {
  constexpr double kTolerance = 0.001;
  if (!HasIndex(values, class_count - 1) || deviation == 0) return 1;
  const double interval = std::abs(values[class_count - 1] - values[class_count - 2]) / deviation;
  for (const double usual : kDeviationIntervals) {
    if (std::abs(interval - usual) <= kTolerance) return usual;
  }
  return interval;
}

}  // namespace

HRESULT AttributeClassHelper::put_DeviationInterval(double interval) {
  const auto [narrowest, widest] = std::ranges::minmax(kDeviationIntervals);
  return interval >= narrowest && interval <= widest ? Store(deviation_interval_, interval) : E_INVALIDARG;
}

// Tables

HRESULT AttributeClassHelper::ComputeClassBreaks(ITable* table, BSTR field, BSTR normalization_field,
                                                 quorDataNormalization normalization_type, IUID* method,
                                                 VARIANT_BOOL option, INumberFormat* field_format,
                                                 INumberFormat* base_format, LONG* class_count,
                                                 INumberFormat** label_format, IClassBreakInfos** breaks) try {
  HistogramSource source{.table = table,
                         .selection = selection_,
                         .field = field,
                         .normalization_field = normalization_field,
                         .normalization_type = normalization_type,
                         .exclusion_clause = exclusion_clause_,
                         .expression = expression_,
                         .sample_size = sample_size_,
                         .advanced_expression = advanced_expression_,
                         .expression_context = context_};
  if (!table || !method || (source.field.empty() && expression_.empty())) return E_INVALIDARG;
  RETURN_IF_NULL(class_count, label_format, breaks);
  *label_format = nullptr;
  *breaks = nullptr;
  for (const String& name : {source.field, source.normalization_field}) {
    if (LONG index = kNoField; !name.empty() && !GetFieldIndex(table, name, index)) return E_FAIL;
  }
  if (!source.normalization_field.empty()) source.normalization_type = quorDataNormalization::ByField;

  ComPtr<IBasicHistogram> histogram;
  if (FAILED(InitHistogram(source, histogram))) return E_FAIL;
  Variant values;
  Variant frequencies;
  RETURN_IF_FAILED(histogram->GetHistogram(values.Put(), frequencies.Put(), &more_rows_));
  KeepStatistics(histogram);

  const ClassFormats formats{field_format, UpdateNumberFormat(base_format, source.normalization_type)};
  if (!formats.label) return E_FAIL;
  ComPtr<IClassBreakInfos> infos;
  RETURN_IF_FAILED(QueryClassBreaks({.values = values,
                                     .frequencies = frequencies,
                                     .mean = statistics_.mean,
                                     .deviation = statistics_.deviation,
                                     .method = method,
                                     .begins_at_values = option != VARIANT_FALSE,
                                     .formats = formats,
                                     .class_count = *class_count,
                                     .interval_size = interval_size_,
                                     .deviation_interval = deviation_interval_},
                                    infos));
  Answer(label_format, formats.label);
  return Answer(breaks, infos);
}
CATCH_RETURN()

// An empty histogram answers none of them, which leaves zeros.
void AttributeClassHelper::KeepStatistics(IBasicHistogram* histogram) {
  total_ = Get(As<IDataNormalization>(histogram), &IDataNormalization::get_NormalizationTotal);
  const auto results = As<IStatisticsResults>(histogram);
  statistics_ = {.count = Get(results, &IStatisticsResults::get_Count),
                 .minimum = Get(results, &IStatisticsResults::get_Minimum),
                 .maximum = Get(results, &IStatisticsResults::get_Maximum),
                 .sum = Get(results, &IStatisticsResults::get_Sum),
                 .mean = Get(results, &IStatisticsResults::get_Mean),
                 .deviation = Get(results, &IStatisticsResults::get_StandardDeviation)};
}

HRESULT AttributeClassHelper::GetUniqueValueInfos(ITable* table, IQueryFilter* filter, IStringArray* fields,
                                                  VARIANT_BOOL option, BSTR field_delimiter,
                                                  IUniqueValueInfos** values) try {
  RETURN_IF_FAILED(Answer(values, nullptr));
  auto generator = expression_.empty()
                       ? GenerateUniqueValues{table, fields, filter, cancel_, keeps_partial_result_}
                       : GenerateUniqueValues{table, expression_, filter, context_, cancel_, keeps_partial_result_};
  generator.InitAdditionalProperties({.delimiter = field_delimiter,
                                      .exclusion_clause = exclusion_clause_,
                                      .selection = selection_,
                                      .labels_codes = option != VARIANT_FALSE,
                                      .row_limit = limits_rows_ ? row_limit_ : kNoRowLimit,
                                      .lists_field_texts = lists_field_texts_ != VARIANT_FALSE});
  RETURN_IF_FAILED(generator.InitializeCursor());
  std::vector<UniqueValue> found;
  bool more_values = false;
  RETURN_IF_FAILED(generator.QueryUniqueValues(max_values_, found, more_values));

  ComPtr<IUniqueValueInfos> infos;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_UniqueValueInfos, infos));
  for (const UniqueValue& value : found) RETURN_IF_FAILED(AddValueInfo(value, infos));
  return Answer(values, infos);
}
CATCH_RETURN()

// Rasters

// The normalization field only has to exist: a raster's values are classified as they are.
HRESULT AttributeClassHelper::ComputeRasterClassBreaks(IUnknown* raster, BSTR value_field, BSTR normalization_field,
                                                       IUID* method, LONG* class_count, IDoubleArray** breaks) try {
  const String field{value_field};
  if (!raster || !method || field.empty()) return E_INVALIDARG;
  RETURN_IF_NULL(class_count, breaks);
  *breaks = nullptr;
  Classifier classifier;
  RETURN_IF_FAILED(classifier.Open(method));
  RasterValues pixels{raster};
  ComPtr<IValueCountTable> table;
  if (!pixels.ValidateRasterFields(field, normalization_field) || FAILED(pixels.BuildRasterValueTable(field, table))) {
    return E_FAIL;
  }
  const FrequencyTable histogram = SortedRows(table);
  if (histogram.values.empty()) return E_FAIL;
  RETURN_IF_FAILED(
      classifier.SetHistogram(MakeVariantArray(histogram.values), MakeVariantArray(histogram.frequencies)));

  LONG count = *class_count > 0 ? *class_count : UsualClassCountFor(histogram);
  classifier.ApplyIntervalSize(interval_size_);
  ApplyBandStatistics(classifier, pixels.Band(), histogram, count);
  std::vector<double> made;
  RETURN_IF_FAILED(classifier.Classify(count, made));
  *class_count = count;
  return GetDoubleArray(made, breaks);
}
CATCH_RETURN()

void AttributeClassHelper::ApplyBandStatistics(const Classifier& classifier, IRasterBand* band,
                                               const FrequencyTable& histogram, LONG class_count) {
  if (!classifier.Deviations() || !Get(band, &IRasterBand::get_HasStatistics)) return;
  const auto statistics = Get(band, &IRasterBand::get_Statistics);
  const double deviation = Get(statistics, &IRasterStatistics::get_StandardDeviation);
  if (deviation_interval_ == 0 && class_count > 1) {
    deviation_interval_ = DeriveDeviationInterval(histogram.values, class_count, deviation);
  }
  classifier.ApplyDeviation(Get(statistics, &IRasterStatistics::get_Mean), deviation, deviation_interval_);
}

HRESULT AttributeClassHelper::ComputeRasterValueTable(IUnknown* raster, BSTR value_field,
                                                      IValueCountTable** table) try {
  if (!raster) return E_INVALIDARG;
  RETURN_IF_FAILED(Answer(table, nullptr));
  ComPtr<IValueCountTable> values;
  RETURN_IF_FAILED(RasterValues{raster}.ListValues(value_field, values));
  return Answer(table, values);
}
CATCH_RETURN()

}  // namespace quor::plotra
