#pragma once

#include <limits>

#include "orlan/class_breaks.h"
#include "plotra/class_ids.h"
#include "plotra/host/raster.h"
#include "qvcore/object.h"
#include "renderers/frequency_table.h"

namespace quor::plotra {

/// Derives the classes of a renderer from a table or a raster.
class AttributeClassHelper final : public Object<AttributeClassHelper, IAttributeClassHelper> {
 public:
  static constexpr const wchar_t* kClassName = L"AttributeClassHelper";
  static constexpr CLSID kClassID = CLSID_AttributeClassHelper;

  // What is read
  HRESULT put_ExclusionClause(BSTR clause) override { return Store(exclusion_clause_, clause); }
  HRESULT get_ExclusionClause(BSTR* clause) override { return Answer(clause, exclusion_clause_); }
  HRESULT putref_SelectionSet(ISelectionSet* selection) override { return Store(selection_, selection); }
  HRESULT put_ValueExpression(BSTR expression) override { return Store(expression_, expression); }
  HRESULT get_ValueExpression(BSTR* expression) override { return Answer(expression, expression_); }
  HRESULT putref_ValueExpressionProperties(IPropertySet* properties) override { return Store(context_, properties); }

  // Class breaks
  HRESULT put_SampleSize(LONG size) override { return Store(sample_size_, size); }
  HRESULT get_SampleSize(LONG* size) override { return Answer(size, sample_size_); }
  HRESULT put_HistogramOption(VARIANT_BOOL option) override { return Store(advanced_expression_, option); }
  HRESULT get_HistogramOption(VARIANT_BOOL* option) override { return Answer(option, advanced_expression_); }
  HRESULT put_IntervalSize(double size) override { return Store(interval_size_, size); }
  HRESULT get_IntervalSize(double* size) override { return Answer(size, interval_size_); }
  HRESULT put_DeviationInterval(double interval) override;
  HRESULT get_DeviationInterval(double* interval) override { return Answer(interval, deviation_interval_); }
  HRESULT ComputeClassBreaks(ITable* table, BSTR field, BSTR normalization_field,
                             quorDataNormalization normalization_type, IUID* method, VARIANT_BOOL option,
                             INumberFormat* field_format, INumberFormat* base_format, LONG* class_count,
                             INumberFormat** label_format, IClassBreakInfos** breaks) override;

  // Their statistics
  HRESULT get_Count(LONG* count) override { return Answer(count, statistics_.count); }
  HRESULT get_Minimum(double* minimum) override { return Answer(minimum, statistics_.minimum); }
  HRESULT get_Maximum(double* maximum) override { return Answer(maximum, statistics_.maximum); }
  HRESULT get_Sum(double* sum) override { return Answer(sum, statistics_.sum); }
  HRESULT get_Mean(double* mean) override { return Answer(mean, statistics_.mean); }
  HRESULT get_StandardDeviation(double* deviation) override { return Answer(deviation, statistics_.deviation); }
  HRESULT get_NormalizationTotal(double* total) override { return Answer(total, total_); }
  HRESULT get_HistogramFlag(VARIANT_BOOL* more_rows) override { return Answer(more_rows, more_rows_); }

  // Unique values
  HRESULT put_MaxUniqueValues(LONG count) override { return Store(max_values_, count); }
  HRESULT get_ResultFlag(VARIANT_BOOL* flag) override { return Answer(flag, false); }
  HRESULT putref_TrackCancel(ITrackCancel* cancel) override { return cancel ? Store(cancel_, cancel) : E_INVALIDARG; }
  HRESULT put_UniqueValuesOption(VARIANT_BOOL option) override {
    return option ? Store(keeps_partial_result_, true) : E_INVALIDARG;
  }
  HRESULT put_UniqueValuesFlag(VARIANT_BOOL flag) override { return Store(lists_field_texts_, flag); }
  HRESULT get_UniqueValuesFlag(VARIANT_BOOL* flag) override { return Answer(flag, lists_field_texts_); }
  HRESULT put_ValueCountLimit(LONG limit) override { return Store(row_limit_, limit); }
  HRESULT get_ValueCountLimit(LONG* limit) override { return Answer(limit, row_limit_); }
  HRESULT put_UseValueCountLimit(VARIANT_BOOL use) override { return Store(limits_rows_, use); }
  HRESULT get_UseValueCountLimit(VARIANT_BOOL* use) override { return Answer(use, limits_rows_); }
  HRESULT GetUniqueValueInfos(ITable* table, IQueryFilter* filter, IStringArray* fields, VARIANT_BOOL option,
                              BSTR field_delimiter, IUniqueValueInfos** values) override;

  // Rasters
  HRESULT ComputeRasterClassBreaks(IUnknown* raster, BSTR value_field, BSTR normalization_field, IUID* method,
                                   LONG* class_count, IDoubleArray** breaks) override;
  HRESULT ComputeRasterValueTable(IUnknown* raster, BSTR value_field, IValueCountTable** table) override;

 private:
  static constexpr LONG kNoRowLimit = std::numeric_limits<LONG>::max();

  void KeepStatistics(IBasicHistogram* histogram);
  void ApplyBandStatistics(const Classifier& classifier, IRasterBand* band, const FrequencyTable& histogram,
                           LONG class_count);

  String exclusion_clause_;
  ComPtr<ISelectionSet> selection_;
  String expression_;
  ComPtr<IPropertySet> context_;

  LONG sample_size_ = kUsualSampleSize;
  VARIANT_BOOL advanced_expression_ = VARIANT_FALSE;
  double interval_size_ = 0;
  double deviation_interval_ = 0;

  Statistics statistics_;
  double total_ = 0;
  VARIANT_BOOL more_rows_ = VARIANT_FALSE;

  LONG max_values_ = 0;
  ComPtr<ITrackCancel> cancel_;
  bool keeps_partial_result_ = false;
  VARIANT_BOOL lists_field_texts_ = VARIANT_FALSE;
  LONG row_limit_ = kNoRowLimit;
  VARIANT_BOOL limits_rows_ = VARIANT_FALSE;
};

}  // namespace quor::plotra
