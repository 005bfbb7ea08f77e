#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "orlan/class_breaks.h"
#include "orlan/normalization.h"
#include "plotra/class_ids.h"
#include "plotra/host/expression.h"
#include "renderers/frequency_table.h"

namespace quor::plotra {

/// The histogram and the statistics of a field, or of an expression, over a sample of a table's rows.
class BasicTableHistogram final : public Object<BasicTableHistogram, IBasicHistogram, ITableHistogram, ITableHistogram2,
                                                IStatisticsResults, IStatisticsResults2, ITableHistogramImpl> {
 public:
  static constexpr const wchar_t* kClassName = L"BasicTableHistogram";
  static constexpr CLSID kClassID = CLSID_BasicTableHistogram;

  // IBasicHistogram
  HRESULT GetHistogram(VARIANT* values, VARIANT* frequencies, VARIANT_BOOL* more_rows) override;
  HRESULT put_Minimum(double minimum) override { return SetRange(minimum, maximum_); }
  HRESULT put_Maximum(double maximum) override { return SetRange(minimum_, maximum); }
  HRESULT ClearRange() override { return SetRange(-kUnbounded, kUnbounded); }
  HRESULT Invalidate() override;

  // ITableHistogram
  HRESULT putref_Table(ITable* table) override { return Change(table_, table); }
  HRESULT get_Table(ITable** table) override { return Answer(table, table_); }
  HRESULT putref_Exclusion(IDataExclusion* exclusion) override;
  HRESULT get_Exclusion(IDataExclusion** exclusion) override { return Answer(exclusion, exclusion_); }
  HRESULT putref_Sampling(IDataSampling* sampling) override;
  HRESULT get_Sampling(IDataSampling** sampling) override { return Answer(sampling, sampling_); }
  HRESULT put_Field(BSTR name) override { return Change(field_, name); }
  HRESULT get_Field(BSTR* name) override { return Answer(name, field_); }
  HRESULT put_NormalizationField(BSTR name) override { return normalization_.NormalizeBy(name); }
  HRESULT get_NormalizationField(BSTR* name) override { return Answer(name, normalization_.field); }

  // ITableHistogram2
  HRESULT put_ExclusionClause(BSTR clause) override { return Store(clause_, clause); }
  HRESULT get_ExclusionClause(BSTR* clause) override { return Answer(clause, clause_); }
  HRESULT put_SampleSize(LONG size) override { return Store(sample_size_, size); }
  HRESULT get_SampleSize(LONG* size) override { return Answer(size, sample_size_); }
  HRESULT put_ValueExpression(BSTR expression) override { return Store(expression_, expression); }
  HRESULT get_ValueExpression(BSTR* expression) override { return Answer(expression, expression_); }
  HRESULT put_AdvancedExpression(VARIANT_BOOL advanced) override { return Store(advanced_, advanced); }
  HRESULT get_AdvancedExpression(VARIANT_BOOL* advanced) override { return Answer(advanced, advanced_); }
  HRESULT putref_EvaluationContext(IUnknown* context) override { return Store(context_, context); }
  HRESULT putref_ValueSource(IUnknown* source) override { return Store(value_source_, source); }
  HRESULT putref_SelectionSet(ISelectionSet* selection) override { return Store(selection_, selection); }

  // IStatisticsResults and IStatisticsResults2
  HRESULT get_Count(LONG* count) override { return AnswerStatistic(count, statistics_.count); }
  HRESULT get_Minimum(double* minimum) override { return AnswerStatistic(minimum, statistics_.minimum); }
  HRESULT get_Maximum(double* maximum) override { return AnswerStatistic(maximum, statistics_.maximum); }
  HRESULT get_Sum(double* sum) override { return AnswerStatistic(sum, statistics_.sum); }
  HRESULT get_Mean(double* mean) override { return AnswerStatistic(mean, statistics_.mean); }
  HRESULT get_StandardDeviation(double* value) override { return AnswerStatistic(value, statistics_.deviation); }
  HRESULT get_Median(double* median) override { return AnswerStatistic(median, statistics_.median); }

  // ITableHistogramImpl
  HRESULT putref_FilterParameters(IUnknown* first, IUnknown* second) override;
  HRESULT get_FilterParameters(IUnknown** first, IUnknown** second) override;
  HRESULT get_SkippedCount(LONG* count) override { return Answer(count, skipped_); }

 private:
  static constexpr double kUnbounded = std::numeric_limits<double>::infinity();

  /// Of these settings, only the field has the table read again.
  class Normalization final : public DataNormalization {
   public:
    explicit Normalization(BasicTableHistogram& owner) : DataNormalization(owner, 0), histogram_(owner) {}

    HRESULT put_NormalizationField(BSTR name) override { return histogram_.Change(field, name); }

   private:
    BasicTableHistogram& histogram_;
  };

  /// Nothing when the table cannot be read.
  using Sample = std::optional<std::vector<double>>;

  IUnknown* FindInterface(REFIID iid) override { return FindInterfaceIn(iid, *this, normalization_); }

  template <class Member, class Value>
  HRESULT Change(Member& member, const Value& value) {
    Invalidate();
    return Store(member, value);
  }
  HRESULT SetRange(double minimum, double maximum);

  /// `statistic` is read once the statistics are up to date.
  template <class Number>
  HRESULT AnswerStatistic(Number* out, const Number& statistic) try {
    RETURN_IF_NULL(out);
    return !statistics_dirty_ || ComputeStatistics() ? Answer(out, statistic) : S_FALSE;
  }
  CATCH_RETURN()
  bool ComputeStatistics();

  /// The part of the histogram that lies in the range, after a rebuild if one is due.
  FrequencyTable CopyOut();
  void Build();
  Sample ReadValueSource() const;
  Sample ReadExpression();
  Sample ReadField();
  std::optional<double> ReadValue(IRow* row, LONG index, LONG divisor_index) const;
  template <class ICursorKind, class IRowKind, class Read>
  std::vector<double> Collect(ICursorKind* cursor, HRESULT (ICursorKind::*next)(IRowKind**), Read read);
  ComPtr<IQueryFilter> CreateQueryFilter(const String& field_list, const String& added_field = {}) const;
  ComPtr<IFeatureCursor> SearchFeatures(IQueryFilter* filter) const;

  ComPtr<ITable> table_;
  ComPtr<ISelectionSet> selection_;
  ComPtr<IDataExclusion> exclusion_;
  String clause_;
  ComPtr<IUnknown> first_parameter_;
  ComPtr<IUnknown> second_parameter_;
  ComPtr<IDataSampling> sampling_;
  LONG sample_size_ = kUsualSampleSize;

  String field_;
  Normalization normalization_{*this};
  String expression_;
  VARIANT_BOOL advanced_ = VARIANT_FALSE;
  ComPtr<IUnknown> context_;
  ComPtr<IUnknown> value_source_;

  FrequencyTable histogram_;
  bool needs_rebuild_ = true;
  bool more_rows_ = false;
  LONG skipped_ = 0;

  double minimum_ = -kUnbounded;
  double maximum_ = kUnbounded;
  Statistics statistics_;
  bool statistics_dirty_ = true;
};

}  // namespace quor::plotra
