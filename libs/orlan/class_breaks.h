// From the rows of a table to labelled classes.
#pragma once

#include <span>
#include <vector>

#include "plotra/class_breaks_renderer.h"
#include "plotra/histogram.h"
#include "plotra/host/classification.h"
#include "plotra/host/field_info.h"
#include "plotra/host/query.h"
#include "plotra/host/system.h"
#include "plotra/host/table.h"
#include "qvcore/property.h"

namespace quor {

/// The number of classes that are made when nobody asks for another.
inline constexpr LONG kUsualClassCount = 5;
/// The most values that a histogram collects when nobody asks for another number.
inline constexpr LONG kUsualSampleSize = 10'000;

/// What a histogram reads.
struct HistogramSource {
  ITable* table;
  ISelectionSet* selection;  ///< null for all rows
  String field;
  String normalization_field;
  quorDataNormalization normalization_type;
  String exclusion_clause;  ///< the rows that are left out
  String expression;        ///< read in place of the field, unless it is empty
  LONG sample_size;
  VARIANT_BOOL advanced_expression;
  IPropertySet* expression_context;
};

/// A histogram that reads `source` on its first request.
HRESULT InitHistogram(const HistogramSource& source, ComPtr<IBasicHistogram>& histogram);

/// Drives one of the host's classification methods.
class Classifier {
 public:
  /// E_FAIL unless `method` names a class that answers IClassify.
  HRESULT Open(IUID* method);
  /// The two arrays of IClassify::SetHistogramData.
  HRESULT SetHistogram(Variant values, Variant frequencies);

  /// Hands `size` to a method that takes one. 0 is replaced by the method's own choice.
  void ApplyIntervalSize(double& size) const;
  /// Null for a method that does not work by deviations.
  ComPtr<IDeviationInterval> Deviations() const { return As<IDeviationInterval>(method_); }
  /// Only for a method that does.
  void ApplyDeviation(double mean, double deviation, double interval) const;

  /// Answers the smallest value, then each class's maximum. A method that fails is answered; one that makes no
  /// classes is replaced by equal intervals.
  HRESULT Classify(LONG& class_count, std::vector<double>& breaks);

 private:
  ComPtr<IClassify> method_;
  Variant values_;
  Variant frequencies_;
};

/// The format of class labels: a copy of `base_format`, or a plain format for null, that marks percentages as such.
/// Null when it cannot be made.
ComPtr<INumberFormat> UpdateNumberFormat(INumberFormat* base_format, quorDataNormalization type);

/// How the bounds of classes are written.
struct ClassFormats {
  ComPtr<INumberFormat> field;  ///< rounds the class minima; null leaves that to `label`
  ComPtr<INumberFormat> label;
};

/// One labelled record for each class. `breaks` holds the lowest value, then each class's maximum. A class begins just
/// above the break before it or, when the ascending `values` are given, at the first of them that it holds.
HRESULT DescribeClasses(std::span<const double> breaks, std::span<const double> values, const ClassFormats& formats,
                        ComPtr<IClassBreakInfos>& infos);

/// A histogram, and how to classify it.
struct ClassBreakQuery {
  const Variant& values;
  const Variant& frequencies;
  double mean;
  double deviation;
  IUID* method;
  bool begins_at_values;  ///< see DescribeClasses
  ClassFormats formats;
  // These three receive what the method used.
  LONG& class_count;
  double& interval_size;
  double& deviation_interval;
};

/// E_FAIL for an empty histogram.
HRESULT QueryClassBreaks(const ClassBreakQuery& query, ComPtr<IClassBreakInfos>& infos);

HRESULT GetDoubleArray(std::span<const double> values, IDoubleArray** array);

}  // namespace quor
