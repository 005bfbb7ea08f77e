#pragma once

// Histograms of tables, and the object that derives a renderer's classes from data.

#include "plotra/com.h"
#include "plotra/renderer.h"

struct IClassBreakInfos;
struct IDataExclusion;
struct IDataSampling;
struct IDoubleArray;
struct INumberFormat;
struct IPropertySet;
struct ISelectionSet;
struct IStringArray;
struct IUID;
struct IUniqueValueInfos;
struct IValueCountTable;

/// The distinct values of a quantity with the number of rows that have each. It is read on first request and kept.
struct COM_INTERFACE(IBasicHistogram, IUnknown, "D7DD57C6-6A35-4DBF-8F64-AFFDCED5C364") {
  /// The ascending values (VT_ARRAY | VT_R8) that lie in the range, and their frequencies (VT_ARRAY | VT_I4); both are
  /// empty when nothing could be read. `more_rows` tells that the sample ended before the table did.
  virtual HRESULT GetHistogram(VARIANT* values, VARIANT* frequencies, VARIANT_BOOL* more_rows) = 0;
  /// The inclusive ends of the range that the histogram and its statistics report.
  virtual HRESULT put_Minimum(double minimum) = 0;
  virtual HRESULT put_Maximum(double maximum) = 0;
  virtual HRESULT ClearRange() = 0;
  /// Has the next request read the table again.
  virtual HRESULT Invalidate() = 0;
};

/// What a histogram reads. Every setter invalidates it.
struct COM_INTERFACE(ITableHistogram, IUnknown, "FD21F230-67A6-11D3-9F66-00C04F6BC709") {
  /// Without a table the histogram is empty.
  virtual HRESULT putref_Table(ITable* table) = 0;
  virtual HRESULT get_Table(ITable** table) = 0;
  /// Takes over the object's clause as it is now, and as it stands: see ITableHistogram2::put_ExclusionClause.
  virtual HRESULT putref_Exclusion(IDataExclusion* exclusion) = 0;
  virtual HRESULT get_Exclusion(IDataExclusion** exclusion) = 0;
  /// Takes over the object's sample size as it is now.
  virtual HRESULT putref_Sampling(IDataSampling* sampling) = 0;
  virtual HRESULT get_Sampling(IDataSampling** sampling) = 0;
  /// The numeric field that is read. Rows whose value is no number are skipped.
  virtual HRESULT put_Field(BSTR name) = 0;
  virtual HRESULT get_Field(BSTR* name) = 0;
  /// Also makes the normalization type `ByField`.
  virtual HRESULT put_NormalizationField(BSTR name) = 0;
  virtual HRESULT get_NormalizationField(BSTR* name) = 0;
};

/// Further settings. These do not invalidate the histogram: set them before the first request.
struct COM_INTERFACE(ITableHistogram2, IUnknown, "58C7E73A-FC61-452D-A908-7A072AF25E2A") {
  /// In spite of its name, the where clause of the rows that are read.
  virtual HRESULT put_ExclusionClause(BSTR clause) = 0;
  virtual HRESULT get_ExclusionClause(BSTR* clause) = 0;
  /// The most values that are collected; 10,000 at first.
  virtual HRESULT put_SampleSize(LONG size) = 0;
  virtual HRESULT get_SampleSize(LONG* size) = 0;
  /// Evaluated for each feature in place of a field, and not normalized. The table must be a feature class.
  virtual HRESULT put_ValueExpression(BSTR expression) = 0;
  virtual HRESULT get_ValueExpression(BSTR* expression) = 0;
  /// Whether the evaluator gets the expression as an advanced one.
  virtual HRESULT put_AdvancedExpression(VARIANT_BOOL advanced) = 0;
  virtual HRESULT get_AdvancedExpression(VARIANT_BOOL* advanced) = 0;
  /// Handed to the evaluator before each feature.
  virtual HRESULT putref_EvaluationContext(IUnknown* context) = 0;
  /// An IDoubleArray whose values are taken in place of the table's, each with the frequency 0.
  virtual HRESULT putref_ValueSource(IUnknown* source) = 0;
  /// Only these rows are read; null for all.
  virtual HRESULT putref_SelectionSet(ISelectionSet* selection) = 0;
};

/// Limits a histogram to a time, and tells what it had to skip. The setter does not invalidate it.
struct COM_INTERFACE(ITableHistogramImpl, IUnknown, "DE3C5226-E029-4CD5-81D5-19B93407B4B6") {
  /// The time value and the time reference of IQueryFilterTime. While the first is null, rows of any time are read.
  virtual HRESULT putref_FilterParameters(IUnknown* first, IUnknown* second) = 0;
  /// Either may be null when it is not wanted.
  virtual HRESULT get_FilterParameters(IUnknown** first, IUnknown** second) = 0;
  /// The rows of the last reading whose field gave no usable value.
  virtual HRESULT get_SkippedCount(LONG* count) = 0;
};

/// The statistics of a histogram's range. For an empty one, each answers S_FALSE and writes nothing.
struct COM_INTERFACE(IStatisticsResults, IUnknown, "B9C4358A-78B8-11D2-AE60-080009EC732A") {
  /// The sum of the frequencies.
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT get_Minimum(double* minimum) = 0;
  virtual HRESULT get_Maximum(double* maximum) = 0;
  virtual HRESULT get_Sum(double* sum) = 0;
  virtual HRESULT get_Mean(double* mean) = 0;
  /// Of the population, not of a sample.
  virtual HRESULT get_StandardDeviation(double* deviation) = 0;
};

/// One more statistic, on the same terms.
struct COM_INTERFACE(IStatisticsResults2, IUnknown, "877D533A-F718-4052-953F-AC437EDB7286") {
  /// For an even count, halfway between the two middle values.
  virtual HRESULT get_Median(double* median) = 0;
};

/// Computes class breaks and unique values from tables and rasters. The statistics are those of the last
/// `ComputeClassBreaks`.
struct COM_INTERFACE(IAttributeClassHelper, IUnknown, "5506B5F9-D423-4046-B6E1-EE9620E9AE8E") {
  /// The where clause of the rows that are left out.
  virtual HRESULT put_ExclusionClause(BSTR clause) = 0;
  virtual HRESULT get_ExclusionClause(BSTR* clause) = 0;
  /// The most values that `ComputeClassBreaks` reads; 10,000 at first.
  virtual HRESULT put_SampleSize(LONG size) = 0;
  virtual HRESULT get_SampleSize(LONG* size) = 0;
  /// Classified in place of a field.
  virtual HRESULT put_ValueExpression(BSTR expression) = 0;
  virtual HRESULT get_ValueExpression(BSTR* expression) = 0;
  /// Whether the value expression is an advanced one.
  virtual HRESULT put_HistogramOption(VARIANT_BOOL option) = 0;
  virtual HRESULT get_HistogramOption(VARIANT_BOOL* option) = 0;
  /// The context in which the value expression is evaluated.
  virtual HRESULT putref_ValueExpressionProperties(IPropertySet* properties) = 0;
  /// The width of a class for methods that take one. 0 lets the method choose, and is replaced by its choice.
  virtual HRESULT put_IntervalSize(double size) = 0;
  virtual HRESULT get_IntervalSize(double* size) = 0;
  /// The width of a class in standard deviations. E_INVALIDARG outside 0.25 to 1. At first it is 0, which the first
  /// classification by deviations replaces by the width that it used.
  virtual HRESULT put_DeviationInterval(double interval) = 0;
  virtual HRESULT get_DeviationInterval(double* interval) = 0;
  /// The statistics of the normalized values; 0 when there were none.
  virtual HRESULT get_Mean(double* mean) = 0;
  virtual HRESULT get_StandardDeviation(double* deviation) = 0;
  /// The sum that the values were percentages of, or 0.
  virtual HRESULT get_NormalizationTotal(double* total) = 0;
  virtual HRESULT get_Sum(double* sum) = 0;
  virtual HRESULT get_Count(LONG* count) = 0;
  /// Whether the sample ended before the table did.
  virtual HRESULT get_HistogramFlag(VARIANT_BOOL* more_rows) = 0;
  /// The most unique values that are reported; 0 for no limit.
  virtual HRESULT put_MaxUniqueValues(LONG count) = 0;
  /// Always false.
  virtual HRESULT get_ResultFlag(VARIANT_BOOL* flag) = 0;
  /// Asked while unique values are read. E_INVALIDARG for null.
  virtual HRESULT putref_TrackCancel(ITrackCancel* cancel) = 0;
  /// Has a cancelled `GetUniqueValueInfos` answer the values found so far, in place of E_ABORT. It can only be switched
  /// on: E_INVALIDARG for false.
  virtual HRESULT put_UniqueValuesOption(VARIANT_BOOL option) = 0;

  /// Classifies `field`, or the value expression, by the IClassify class that `method` names. A normalization field
  /// makes the type `ByField`. `class_count` holds the number wanted and receives the number made. `label_format` is
  /// derived from `base_format` and wrote the labels; `field_format` rounds the class minima; either format may be
  /// null. A class begins just above the break before it or, with `option`, at the smallest value that it holds. E_FAIL
  /// for a field that the table lacks, and when there are no values.
  virtual HRESULT ComputeClassBreaks(ITable* table, BSTR field, BSTR normalization_field,
                                     quorDataNormalization normalization_type, IUID* method, VARIANT_BOOL option,
                                     INumberFormat* field_format, INumberFormat* base_format, LONG* class_count,
                                     INumberFormat** label_format, IClassBreakInfos** breaks) = 0;
  /// The distinct values of `fields`, or of the value expression, ascending and with their counts. They are written as
  /// a unique-value renderer with this delimiter looks them up. With `option`, labels show the names of coded values.
  /// `filter` may be null.
  virtual HRESULT GetUniqueValueInfos(ITable* table, IQueryFilter* filter, IStringArray* fields, VARIANT_BOOL option,
                                      BSTR field_delimiter, IUniqueValueInfos** values) = 0;
  /// Classifies the values of a raster that has one band. `class_count` is as above; 0 asks for a default. `breaks`
  /// receives the smallest value, then each class's maximum. "<VALUE>" and "<None>" stand for no field.
  virtual HRESULT ComputeRasterClassBreaks(IUnknown* raster, BSTR value_field, BSTR normalization_field, IUID* method,
                                           LONG* class_count, IDoubleArray** breaks) = 0;
  /// The rows of the attribute table of a raster that has one band or, without one, every value that a pixel may have,
  /// counted once. E_FAIL when those are more than 4,000.
  virtual HRESULT ComputeRasterValueTable(IUnknown* raster, BSTR value_field, IValueCountTable** table) = 0;

  /// Only these rows of a table are read; null for all.
  virtual HRESULT putref_SelectionSet(ISelectionSet* selection) = 0;
  /// Whether each unique value gets the texts of its fields, an IStringArray, as its user object.
  virtual HRESULT put_UniqueValuesFlag(VARIANT_BOOL flag) = 0;
  virtual HRESULT get_UniqueValuesFlag(VARIANT_BOOL* flag) = 0;
  /// The most rows that are read for unique values, while the limit is in use.
  virtual HRESULT put_ValueCountLimit(LONG limit) = 0;
  virtual HRESULT get_ValueCountLimit(LONG* limit) = 0;
  virtual HRESULT put_UseValueCountLimit(VARIANT_BOOL use) = 0;
  virtual HRESULT get_UseValueCountLimit(VARIANT_BOOL* use) = 0;
  /// Two more of the statistics.
  virtual HRESULT get_Maximum(double* maximum) = 0;
  virtual HRESULT get_Minimum(double* minimum) = 0;
};
