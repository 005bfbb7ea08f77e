// Methods that divide a histogram into classes, and tables of values with their counts.
#pragma once

#include "plotra/com.h"

struct ICursor;

/// A classification method.
struct COM_INTERFACE(IClassify, IUnknown, "D5C7A525-DFB8-11D1-AAAD-00C04FA334B3") {
  /// Copies two arrays of one length: ascending `values` (VT_ARRAY | VT_R8) and `frequencies` (VT_ARRAY | VT_I4).
  virtual HRESULT SetHistogramData(VARIANT values, VARIANT frequencies) = 0;
  /// Takes the number of classes wanted and answers the number made, which is 0 when the method can make none.
  virtual HRESULT Classify(LONG* class_count) = 0;
  /// A VT_ARRAY | VT_R8 with one element more than there are classes: the smallest value, then each class's maximum.
  virtual HRESULT get_ClassBreaks(VARIANT* breaks) = 0;
};

/// A method whose classes have a given width, which decides their number.
struct COM_INTERFACE(IIntervalRange, IUnknown, "62144BE6-E05E-11D1-AAAE-00C04FA334B3") {
  virtual HRESULT put_IntervalSize(double size) = 0;
  /// Until a size above 0 is set, a round size that suits the histogram.
  virtual HRESULT get_IntervalSize(double* size) = 0;
};

/// A method whose classes lie around the mean, each a fraction of a standard deviation wide.
struct COM_INTERFACE(IDeviationInterval, IUnknown, "62144BE7-E05E-11D1-AAAE-00C04FA334B3") {
  virtual HRESULT put_DeviationInterval(double fraction) = 0;
  virtual HRESULT get_DeviationInterval(double* fraction) = 0;
  virtual HRESULT put_Mean(double mean) = 0;
  virtual HRESULT put_StandardDeviation(double deviation) = 0;
};

/// Classes of equal width: the method that the library falls back on.
COM_CLASS(EqualIntervalMethod, "62144BE1-E05E-11D1-AAAE-00C04FA334B3");
/// Classes that hold about equally many values.
COM_CLASS(QuantileMethod, "A0939770-849C-4A95-BA4C-FFA329D84E17");
/// Answers IIntervalRange.
COM_CLASS(DefinedIntervalMethod, "6F6ADBF5-D1D6-4122-8FAC-66BDB096A328");
/// Answers IDeviationInterval.
COM_CLASS(StandardDeviationMethod, "DC6D8015-49C2-11D2-AAFF-00C04FA334B3");

/// Distinct values with their counts, in the order first added. A row outside the table answers E_INVALIDARG.
struct COM_INTERFACE(IValueCountTable, IUnknown, "B2768AB2-E583-4CCF-831D-36237C2F520A") {
  /// Adds `count` to the row of `value`, making the row when needed. `row` is optional.
  virtual HRESULT AddValue(LONG value, LONG count, LONG* row) = 0;
  virtual HRESULT RemoveAll() = 0;
  /// VT_I4 or VT_R8, as the value was first added.
  virtual HRESULT get_Value(LONG row, VARIANT* value) = 0;
  virtual HRESULT get_Count(LONG row, LONG* count) = 0;
  virtual HRESULT get_RowCount(LONG* count) = 0;
};

struct COM_INTERFACE(IValueCountTable2, IUnknown, "D8D8E1EF-D10F-45E9-804A-DD1994C9AFE3") {
  /// As `IValueCountTable::AddValue`.
  virtual HRESULT AddValue(double value, LONG count, LONG* row) = 0;
};

COM_CLASS(ValueCountTable, "9C81F1C7-792B-467E-AC80-069E4FDF4DEF");

struct COM_INTERFACE(IValueCountTableBuilder, IUnknown, "B065F7F9-C202-466C-B111-F6A89C55AB29") {
  /// Adds each row of `cursor` whose value is a number to `table`. With a `count_field` of -1 each row counts once.
  virtual HRESULT Build(ICursor* cursor, LONG value_field, LONG count_field, IValueCountTable* table) = 0;
};

COM_CLASS(ValueCountTableBuilder, "E218975B-E6A0-4EEC-9716-06C10ED2359F");
