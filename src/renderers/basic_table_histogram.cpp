#include "renderers/basic_table_histogram.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "orlan/data_exclusion.h"

namespace quor::plotra {

// Settings

HRESULT BasicTableHistogram::Invalidate() {
  needs_rebuild_ = statistics_dirty_ = true;
  return S_OK;
}

HRESULT BasicTableHistogram::SetRange(double minimum, double maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  statistics_dirty_ = true;
  return S_OK;
}

HRESULT BasicTableHistogram::putref_Exclusion(IDataExclusion* exclusion) try {
  if (exclusion) clause_ = Get(exclusion, &IDataExclusion::get_ExclusionClause);
  return Change(exclusion_, exclusion);
}
CATCH_RETURN()

HRESULT BasicTableHistogram::putref_Sampling(IDataSampling* sampling) {
  if (sampling) sampling->get_MaxSampleSize(&sample_size_);
  return Change(sampling_, sampling);
}

HRESULT BasicTableHistogram::putref_FilterParameters(IUnknown* first, IUnknown* second) {
  first_parameter_ = first;
  second_parameter_ = second;
  return S_OK;
}

HRESULT BasicTableHistogram::get_FilterParameters(IUnknown** first, IUnknown** second) {
  if (first) Answer(first, first_parameter_);
  if (second) Answer(second, second_parameter_);
  return S_OK;
}

// Results

HRESULT BasicTableHistogram::GetHistogram(VARIANT* values, VARIANT* frequencies, VARIANT_BOOL* more_rows) try {
  RETURN_IF_NULL(values, frequencies, more_rows);
  const FrequencyTable in_range = CopyOut();
  Variant value_array = MakeVariantArray(in_range.values);
  *frequencies = MakeVariantArray(in_range.frequencies).Detach();
  *values = value_array.Detach();
  return Answer(more_rows, more_rows_);
}
CATCH_RETURN()

bool BasicTableHistogram::ComputeStatistics() {
  const FrequencyTable in_range = CopyOut();
  if (in_range.values.empty()) return false;
  in_range.Summarize(statistics_);
  statistics_dirty_ = false;
  return true;
}

FrequencyTable BasicTableHistogram::CopyOut() {
  if (needs_rebuild_) Build();
  return histogram_.Between(minimum_, maximum_);
}

// Reading. A build that could not read is tried again by the next request.

void BasicTableHistogram::Build() {
  histogram_ = {};
  more_rows_ = false;
  if (!table_ || (field_.empty() && expression_.empty())) return;
  Sample sample = value_source_ ? ReadValueSource() : expression_.empty() ? ReadField() : ReadExpression();
  if (!sample) return;
  histogram_ = FrequencyTable::MakeHistogram(std::move(*sample));
  if (value_source_) std::ranges::fill(histogram_.frequencies, 0);
  needs_rebuild_ = false;
}

BasicTableHistogram::Sample BasicTableHistogram::ReadValueSource() const {
  const auto source = As<IDoubleArray>(value_source_);
  std::vector<double> sample;
  const LONG count = Get(source, &IDoubleArray::get_Count);
  for (LONG index = 0; index < count; ++index) sample.push_back(Get(source, &IDoubleArray::get_Element, index));
  return sample;
}

template <class ICursorKind, class IRowKind, class Read>
std::vector<double> BasicTableHistogram::Collect(ICursorKind* cursor, HRESULT (ICursorKind::*next)(IRowKind**),
                                                 Read read) {
  std::vector<double> sample;
  ComPtr<IRowKind> row;
  const auto fetch = [&] { return (cursor->*next)(row.Put()) == S_OK && row; };
  while (std::ssize(sample) < sample_size_ && fetch()) {
    if (const std::optional<double> value = read(row.Get())) sample.push_back(*value);
  }
  more_rows_ = std::ssize(sample) == sample_size_ && fetch();
  return sample;
}

BasicTableHistogram::Sample BasicTableHistogram::ReadExpression() {
  const auto evaluator = Create<IValueExpression>(CLSID_ValueExpression);
  const auto details = As<IValueExpression2>(evaluator);
  if (!details) return std::nullopt;
  // An expression that the evaluator refuses ends nothing: the rows that it cannot evaluate are left out.
  const BString text{expression_};
  if (advanced_) {
    details->put_AdvancedExpression(text);
  } else {
    evaluator->put_Expression(text);
  }
  if (!Is<IFeatureClass>(table_)) return std::nullopt;
  const StringArray fields = TextsOf(Get(details, &IValueExpression2::GetFieldNames, table_));
  const auto cursor = SearchFeatures(CreateQueryFilter(Join(fields, L",")));
  if (!cursor) return std::nullopt;

  return Collect(cursor.Get(), &IFeatureCursor::NextFeature, [&](IFeature* feature) {
    double value = 0;
    details->putref_Context(context_);
    const bool usable = SUCCEEDED(evaluator->Evaluate(feature, &value)) && std::isfinite(value);
    return usable ? std::optional{value} : std::nullopt;
  });
}

BasicTableHistogram::Sample BasicTableHistogram::ReadField() {
  const bool divides = normalization_.DividesByField();
  const auto filter = CreateQueryFilter(field_, divides ? normalization_.field : String{});
  if (!filter) return std::nullopt;
  const auto cursor = selection_ ? Get(selection_, &ISelectionSet::Search, filter, VARIANT_TRUE)
                                 : Get(table_, &ITable::Search, filter, VARIANT_TRUE);
  LONG index = kNoField;
  LONG divisor_index = kNoField;
  const auto find = [&](const String& name, LONG& found) {
    return SUCCEEDED(cursor->FindField(BString{name}, &found)) && found >= 0;
  };
  if (!cursor || !find(field_, index) || (divides && !find(normalization_.field, divisor_index))) return std::nullopt;

  skipped_ = 0;
  auto sample = Collect(cursor.Get(), &ICursor::NextRow, [&](IRow* row) {
    const auto value = ReadValue(row, index, divisor_index);
    if (!value) ++skipped_;
    return value;
  });
  const bool sums = normalization_.type == quorDataNormalization::PercentOfTotal;
  normalization_.total = sums ? std::accumulate(sample.begin(), sample.end(), 0.0) : 0;
  if (normalization_.TakesPercentage()) {
    for (double& value : sample) value = normalization_.Percentage(value);
  }
  return sample;
}

// The logarithm of 0 or less is not finite.
std::optional<double> BasicTableHistogram::ReadValue(IRow* row, LONG index, LONG divisor_index) const {
  auto value = ReadQuotient(row, index, divisor_index);
  if (value && normalization_.TakesLogarithm()) value = std::log10(*value);
  return value && std::isfinite(*value) ? value : std::nullopt;
}

ComPtr<IQueryFilter> BasicTableHistogram::CreateQueryFilter(const String& field_list, const String& added_field) const {
  auto filter = Create<IQueryFilter>(first_parameter_ ? CLSID_TimeQueryFilter : CLSID_QueryFilter);
  if (!filter) return nullptr;
  filter->put_FieldList(BString{field_list});
  if (!added_field.empty()) filter->AddField(BString{added_field});
  if (!clause_.empty()) filter->put_WhereClause(BString{clause_});
  if (const auto time = As<IQueryFilterTime>(filter)) {
    time->putref_TimeValue(As<ITimeValue>(first_parameter_));
    time->putref_TimeReference(second_parameter_);
  }
  return filter;
}

ComPtr<IFeatureCursor> BasicTableHistogram::SearchFeatures(IQueryFilter* filter) const {
  const auto feature_class = As<IFeatureClass>(table_);
  if (!feature_class || !filter) return nullptr;
  if (auto cursor = As<IFeatureCursor>(Get(selection_, &ISelectionSet::Search, filter, VARIANT_TRUE))) return cursor;
  if (FAILED(UpdateQueryFilterForDefinitionSet(filter, selection_))) return nullptr;
  return Get(feature_class, &IFeatureClass::Search, filter, VARIANT_TRUE);
}

}  // namespace quor::plotra
