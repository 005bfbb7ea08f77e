/*
 * Turns the layer's time settings into time windows, where clauses and query filters. A display's
 * time and relation go through PrepareTimeRelationFilter to the definition, which combines the
 * clause into the filter. Where clauses and time dimensions both get their window from WindowOf,
 * so the time zone and the offset count alike for them.
 */
#include "corvel/timing.h"

#include "corvel/corvel.h"

namespace quor::plotra::corvel {

TimeWindow Timing::WindowOf(ITimeValue* time, bool offset) const {
  // The zone is worked out in days: -300 minutes are -300 / 1440, about -0.21.
  const double zone =
      TimeHelpers::ToDays(Get(time_reference_, &ITimeReference::get_OffsetMinutes), quorTimeUnits::Minutes);
  // The offset is taken away from the zone: with a zone of 0 and an offset of 2 days the shift is
  // -2.
  return TimeHelpers::WindowOf(time, offset ? zone - TimeHelpers::ToDays(offset_, offset_units_) : zone);
}

String Timing::TimeClause(ITimeValue* time, LONG relation) {
  String clause;
  if (time) {
    TimeHelpers::CreateWhereClauseForTime(WindowOf(time, HasTimeOffset()), layer_.display_table.Shown(), this,
                                          cumulative_, relation, clause);
  }
  return clause;
}

void Timing::UpdateDatasourceForTimeDimension(ITimeValue* time, bool offset) {
  TimeDimensionDefinition::UpdateDatasourceForTimeDimension(layer_.binding.Class(), WindowOf(time, offset));
}

void Timing::RequalifyTimeFields() {
  // A layer whose data or join is missing keeps the names for the day that it is repaired.
  if (!layer_.binding.Class() || (layer_.joins.StoredName() && !layer_.joins.DisplayClass())) return;
  for (String* field : {&start_field_, &end_field_}) {
    if (!layer_.joins.CorrectField(*field)) field->clear();
  }
}

void Timing::ReadOldTimeBlock(StreamReader& in) {
  constexpr SHORT kFirstWithReference = 29;
  constexpr SHORT kFirstWithExtent = 30;
  in.Bool(use_time_).Text(start_field_).Text(end_field_).Text(start_format_).Text(end_format_);
  in.Bool(cumulative_).Double(offset_).Long(offset_units_);
  // Older streams do not hold these objects, and reading one regardless would take the bytes of
  // whatever follows. Version 29 has the reference but not yet the extent.
  if (in.Version() >= kFirstWithReference) in.Object(time_reference_);
  if (in.Version() >= kFirstWithExtent) in.Object(full_time_extent_);
}

HRESULT Timing::PrepareTimeFilter(ITimeValue* time, IQueryFilter* filter) {
  return PrepareTimeRelationFilter(time, kTimeOverlaps, filter);
}

HRESULT Timing::PrepareTimeRelationFilter(ITimeValue* time, LONG relation, IQueryFilter* filter) try {
  if (UsesTime()) layer_.definition.CombineWhereClause(filter, time, relation);
  return S_OK;
}
CATCH_RETURN()

HRESULT Timing::PrepareDisplayTimeFilter(IUnknown* display, IQueryFilter* filter) {
  // Comes before the display is looked at, so a layer that does not use time accepts a display
  // without IDisplayTime.
  if (!UsesTime()) return S_OK;
  const auto clock = As<IDisplayTime>(display);
  if (!clock) return E_INVALIDARG;
  // The time, then how to compare with it, whichever order the compiler gives arguments.
  const auto time = Get(clock, &IDisplayTime::get_TimeValue);
  return PrepareTimeRelationFilter(time, Get(clock, &IDisplayTime::get_TimeRelation), filter);
}

}  // namespace quor::plotra::corvel
