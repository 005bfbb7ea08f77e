/*
 * Stores a layer's time settings in streams and turns a time into an SQL clause. Each save writes
 * its values in the order in which the matching load reads them, under the same version list, so
 * the two must change together. On the query side, ToDays converts an offset, WindowOf shifts a
 * time by days within the range of a DATE, and CreateWhereClauseForTime compares such a window
 * with the table's fields.
 */
#include "orlan/time_data.h"

#include <algorithm>
#include <cmath>

#include "orlan/dataset_helpers.h"

namespace quor {
namespace {

constexpr SHORT kStreamVersions[] = {1};

constexpr double kHoursPerDay = 24;
constexpr double kMinutesPerDay = kHoursPerDay * 60;
constexpr double kSecondsPerDay = kMinutesPerDay * 60;

/// From the start of the year 100 to the last second of 9999.
constexpr TimeWindow kAllTime{-657434.0, 2958466.0 - 1 / kSecondsPerDay};

// Before 1900 the days of a DATE count backwards while its time of day counts forwards, so sums need a straight line.
double Straighten(DATE date) { return std::trunc(date) + std::abs(date - std::trunc(date)); }
// Undoes Straighten. The DATE -1.25 is 6:00 on day -1 and lies at -0.75 on the straight line.
// Adding 0.5 gives -0.25, with floor -1 and remainder 0.75, hence -1.75, which is 18:00 on the
// same day.
DATE Unstraighten(double days) { return days >= 0 ? days : std::floor(days) - (days - std::floor(days)); }

DATE Shifted(DATE date, double days) {
  // The clamp works on the straight line, where smaller means earlier. Both limits have the same
  // value there, one being a whole day and the other positive.
  return Unstraighten(std::clamp(Straighten(date) + days, kAllTime.start, kAllTime.end));
}

}  // namespace

HRESULT TimeData::SaveTimeData(IStream* stream) const {
  return StreamWriter{stream, kStreamVersions}.Bool(use_time_).Bool(use_display_time_).Object(time_reference_).Result();
}

HRESULT TimeData::LoadTimeData(IStream* stream) {
  return StreamReader{stream, kStreamVersions}.Bool(use_time_).Bool(use_display_time_).Object(time_reference_).Result();
}

HRESULT TimeTableDefinition::SaveTimeTableDefinition(IStream* stream) const {
  StreamWriter out{stream, kStreamVersions};
  return out.Text(start_field_)
      .Text(end_field_)
      .Text(start_format_)
      .Text(end_format_)
      .Object(full_time_extent_)
      .Result();
}

HRESULT TimeTableDefinition::LoadTimeTableDefinition(IStream* stream) {
  StreamReader in{stream, kStreamVersions};
  return in.Text(start_field_)
      .Text(end_field_)
      .Text(start_format_)
      .Text(end_format_)
      .Object(full_time_extent_)
      .Result();
}

HRESULT TimeDimensionDefinition::SaveTimeDimensionDefinition(IStream* stream) const {
  return StreamWriter{stream, kStreamVersions}.Text(dimension_).Result();
}

HRESULT TimeDimensionDefinition::LoadTimeDimensionDefinition(IStream* stream) {
  return StreamReader{stream, kStreamVersions}.Text(dimension_).Result();
}

HRESULT TimeDimensionDefinition::UpdateDatasourceForTimeDimension(IUnknown* source, const TimeWindow& window) const {
  const auto sliced = As<ITimeDimensionSource>(source);
  // S_FALSE is a success code, so a caller that tests only for failure carries on.
  return sliced ? sliced->SelectTimeSlice(BString{dimension_}, window.start, window.end) : S_FALSE;
}

HRESULT TimeDataDisplay::SaveTimeDataDisplay(IStream* stream) const {
  return StreamWriter{stream, kStreamVersions}.Bool(cumulative_).Double(offset_).Long(offset_units_).Result();
}

HRESULT TimeDataDisplay::LoadTimeDataDisplay(IStream* stream) {
  return StreamReader{stream, kStreamVersions}.Bool(cumulative_).Double(offset_).Long(offset_units_).Result();
}

namespace TimeHelpers {

// For example, 90 minutes give 90 / 1440 = 0.0625 days.
double ToDays(double amount, quorTimeUnits units) {
  switch (units) {
    case quorTimeUnits::Hours: return amount / kHoursPerDay;
    case quorTimeUnits::Minutes: return amount / kMinutesPerDay;
    case quorTimeUnits::Seconds: return amount / kSecondsPerDay;
    default: return amount;
  }
}

TimeWindow WindowOf(ITimeValue* time, double shift_days) {
  if (!time) return kAllTime;
  return {Shifted(Get(time, &ITimeValue::get_StartTime), shift_days),
          Shifted(Get(time, &ITimeValue::get_EndTime), shift_days)};
}

HRESULT CreateWhereClauseForTime(const TimeWindow& window, ITable* table, ITimeTableDefinition* definition,
                                 bool cumulative, LONG relation, String& clause) {
  String start_field = Get(definition, &ITimeTableDefinition::get_StartTimeFieldName);
  String end_field = Get(definition, &ITimeTableDefinition::get_EndTimeFieldName);
  // Either field stands in for a missing other one, which makes each row a moment instead of a
  // span.
  if (start_field.empty()) start_field = end_field;
  if (end_field.empty()) end_field = start_field;
  if (FindFieldIn(table, start_field) < 0 || FindFieldIn(table, end_field) < 0) return E_FAIL;
  const auto from = SqlDate(table, window.start);
  const auto to = SqlDate(table, window.end);
  // The clause is written only after these checks, so on E_FAIL it keeps its old text.
  if (!from || !to) return E_FAIL;

  const String start = SqlFieldName(table, start_field);
  const String end = SqlFieldName(table, end_field);
  if (cumulative) {
    // Takes whatever began by the window's end; the window's start and the row's end play no part.
    clause = String::Format(L"%s <= %s", start, *to);
  } else if (start == end || relation == kTimeWithin) {
    // The row's whole span must lie in the window. With a single field the overlap test below
    // would pass the same rows.
    clause = String::Format(L"%s >= %s AND %s <= %s", start, *from, end, *to);
  } else {
    // Overlap is enough, and a row without an end counts as still going on. With a window from 10
    // to 20, a row from 5 to 12 passes, as 5 <= 20 and 12 >= 10, though it is not within.
    clause = String::Format(L"%s <= %s AND (%s >= %s OR %s IS NULL)", start, *to, end, *from, end);
  }
  return S_OK;
}

}  // namespace TimeHelpers
}  // namespace quor
