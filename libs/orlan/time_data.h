// The time settings of a layer, as four mix-ins. Each stream form starts with a 16-bit version of its own.
#pragma once

#include "plotra/host/system.h"
#include "plotra/host/table.h"
#include "plotra/layer_time.h"
#include "qvcore/object.h"
#include "qvcore/stream.h"

namespace quor {

/// A span of time on the clock of the data, both ends included.
struct TimeWindow {
  DATE start;
  DATE end;
};

class TimeData : public Implements<ITimeData2> {
 public:
  HRESULT get_UseTime(VARIANT_BOOL* use) override { return Answer(use, use_time_); }
  HRESULT put_UseTime(VARIANT_BOOL use) override { return Store(use_time_, use); }
  HRESULT get_UseDisplayTime(VARIANT_BOOL* use) override { return Answer(use, use_display_time_); }
  HRESULT put_UseDisplayTime(VARIANT_BOOL use) override { return Store(use_display_time_, use); }
  HRESULT get_TimeReference(ITimeReference** reference) override { return Answer(reference, time_reference_); }
  HRESULT putref_TimeReference(ITimeReference* reference) override { return Store(time_reference_, reference); }

  bool UsesTime() const { return use_time_ != VARIANT_FALSE; }
  /// Whether the time of a display applies to the layer.
  bool UsesDisplayTime() const { return UsesTime() && use_display_time_ != VARIANT_FALSE; }

  HRESULT SaveTimeData(IStream* stream) const;
  HRESULT LoadTimeData(IStream* stream);

 protected:
  VARIANT_BOOL use_time_ = VARIANT_FALSE;
  VARIANT_BOOL use_display_time_ = VARIANT_TRUE;
  ComPtr<ITimeReference> time_reference_;
};

class TimeTableDefinition : public Implements<ITimeTableDefinition> {
 public:
  HRESULT get_StartTimeFieldName(BSTR* field) override { return Answer(field, start_field_); }
  HRESULT put_StartTimeFieldName(BSTR field) override { return Store(start_field_, field); }
  HRESULT get_EndTimeFieldName(BSTR* field) override { return Answer(field, end_field_); }
  HRESULT put_EndTimeFieldName(BSTR field) override { return Store(end_field_, field); }

  bool HasTimeFields() const { return !start_field_.empty() || !end_field_.empty(); }

  HRESULT SaveTimeTableDefinition(IStream* stream) const;
  HRESULT LoadTimeTableDefinition(IStream* stream);

 protected:
  String start_field_;
  String end_field_;
  // Older documents bring these three. They are only carried along.
  String start_format_;
  String end_format_;
  ComPtr<ITimeExtent> full_time_extent_;
};

class TimeDimensionDefinition : public Implements<ITimeDimensionDefinition> {
 public:
  HRESULT get_TimeDimensionName(BSTR* name) override { return Answer(name, dimension_); }
  HRESULT put_TimeDimensionName(BSTR name) override { return Store(dimension_, name); }

  bool HasTimeDimension() const { return !dimension_.empty(); }

  HRESULT SaveTimeDimensionDefinition(IStream* stream) const;
  HRESULT LoadTimeDimensionDefinition(IStream* stream);

 protected:
  /// Makes `source` show that slice of the dimension. S_FALSE when it has no dimensions.
  HRESULT UpdateDatasourceForTimeDimension(IUnknown* source, const TimeWindow& window) const;

 private:
  String dimension_;
};

class TimeDataDisplay : public Implements<ITimeDataDisplay> {
 public:
  HRESULT get_TimeDataCumulative(VARIANT_BOOL* cumulative) override { return Answer(cumulative, cumulative_); }
  HRESULT put_TimeDataCumulative(VARIANT_BOOL cumulative) override { return Store(cumulative_, cumulative); }
  HRESULT get_TimeOffset(double* offset) override { return Answer(offset, offset_); }
  HRESULT put_TimeOffset(double offset) override { return Store(offset_, offset); }
  HRESULT get_TimeOffsetUnits(quorTimeUnits* units) override { return Answer(units, offset_units_); }
  HRESULT put_TimeOffsetUnits(quorTimeUnits units) override { return Store(offset_units_, units); }

  HRESULT SaveTimeDataDisplay(IStream* stream) const;
  HRESULT LoadTimeDataDisplay(IStream* stream);

 protected:
  VARIANT_BOOL cumulative_ = VARIANT_FALSE;
  double offset_ = 0;
  quorTimeUnits offset_units_ = quorTimeUnits::Days;
};

namespace TimeHelpers {

double ToDays(double amount, quorTimeUnits units);

/// `time`, moved by that many days. Null gives all the time that a DATE can hold.
TimeWindow WindowOf(ITimeValue* time, double shift_days);

/// The clause that finds the rows of `table` that show in `window`. E_FAIL without a time field, or when the table
/// lacks one.
HRESULT CreateWhereClauseForTime(const TimeWindow& window, ITable* table, ITimeTableDefinition* definition,
                                 bool cumulative, LONG relation, String& clause);

}  // namespace TimeHelpers
}  // namespace quor
