#pragma once

#include "corvel/facet.h"
#include "orlan/time_data.h"

namespace quor::plotra::corvel {

/// The layer's time settings, and the clause that they give.
class Timing final
    : public CorvelFacet<TimeData, TimeTableDefinition, TimeDimensionDefinition, TimeDataDisplay, ITimeDisplayTable2> {
 public:
  using LayerFacet::LayerFacet;

  /// Finds the features of the shown class that show at `time`. Empty when there can be no such clause.
  String TimeClause(ITimeValue* time, LONG relation);
  /// Makes the bound class show the slice of its time dimension for `time`, moved by the time offset when `offset`
  /// says so; all of it for null.
  void UpdateDatasourceForTimeDimension(ITimeValue* time, bool offset);
  /// The setting alone, whether or not the layer uses time.
  bool LetsDisplayTimeApply() const { return use_display_time_ != VARIANT_FALSE; }
  /// Whether the layer shows its data at another time than the display's.
  bool HasTimeOffset() const { return offset_ != 0.0; }
  /// After a change of join. A field that the shown class has no place for is forgotten.
  void RequalifyTimeFields();

  /// The time settings as the layer's stream versions 28 to 31 hold them.
  void ReadOldTimeBlock(StreamReader& in);

  // ITimeDisplayTable2
  HRESULT PrepareTimeFilter(ITimeValue* time, IQueryFilter* filter) override;
  HRESULT PrepareTimeRelationFilter(ITimeValue* time, LONG relation, IQueryFilter* filter) override;
  HRESULT PrepareDisplayTimeFilter(IUnknown* display, IQueryFilter* filter) override;

 private:
  TimeWindow WindowOf(ITimeValue* time, bool offset) const;
};

}  // namespace quor::plotra::corvel
