/// Showing only the features of a moment, or of a span of time.
#pragma once

#include "plotra/com.h"

struct IQueryFilter;
struct ITimeReference;
struct ITimeValue;

/// How the time of a feature must lie to the time asked for. Other values count as `kTimeOverlaps`.
inline constexpr LONG kTimeOverlaps = 0;
inline constexpr LONG kTimeWithin = 1;

struct COM_INTERFACE(ITimeData, IUnknown, "6308F920-D4EF-4E5F-B0FC-7A63ED132B27") {
  /// Whether the layer filters by time at all. FALSE at first.
  virtual HRESULT get_UseTime(VARIANT_BOOL* use) = 0;
  virtual HRESULT put_UseTime(VARIANT_BOOL use) = 0;
};

struct COM_INTERFACE(ITimeData2, ITimeData, "008331D0-1225-4FE7-AD19-C3431625D337") {
  /// Whether drawing and map tips take their time from the display. TRUE at first.
  virtual HRESULT get_UseDisplayTime(VARIANT_BOOL* use) = 0;
  virtual HRESULT put_UseDisplayTime(VARIANT_BOOL use) = 0;
  /// The time zone of the data; null for that of the display.
  virtual HRESULT get_TimeReference(ITimeReference** reference) = 0;
  virtual HRESULT putref_TimeReference(ITimeReference* reference) = 0;
};

/// The date fields that place a feature in time. With both, a feature lasts from its start to its end, and a null end
/// means that it still lasts. With only one, it is a moment.
struct COM_INTERFACE(ITimeTableDefinition, IUnknown, "9F45DF65-DE39-4A88-B174-B2AD3D3020A8") {
  virtual HRESULT get_StartTimeFieldName(BSTR* field) = 0;
  virtual HRESULT put_StartTimeFieldName(BSTR field) = 0;
  virtual HRESULT get_EndTimeFieldName(BSTR* field) = 0;
  virtual HRESULT put_EndTimeFieldName(BSTR field) = 0;
};

/// For data that has time as a dimension, not as fields: see `ITimeDimensionSource`.
struct COM_INTERFACE(ITimeDimensionDefinition, IUnknown, "F1F9CC71-5F24-4176-9BA4-9D8AF7195A3E") {
  virtual HRESULT get_TimeDimensionName(BSTR* name) = 0;
  virtual HRESULT put_TimeDimensionName(BSTR name) = 0;
};

enum class quorTimeUnits : LONG { Days = 0, Hours = 1, Minutes = 2, Seconds = 3 };

struct COM_INTERFACE(ITimeDataDisplay, IUnknown, "F12874C3-3358-40A5-8E32-C824DD1D75FA") {
  /// Whether a feature keeps showing once its time has come.
  virtual HRESULT get_TimeDataCumulative(VARIANT_BOOL* cumulative) = 0;
  virtual HRESULT put_TimeDataCumulative(VARIANT_BOOL cumulative) = 0;
  /// How much later than their own time the features show.
  virtual HRESULT get_TimeOffset(double* offset) = 0;
  virtual HRESULT put_TimeOffset(double offset) = 0;
  virtual HRESULT get_TimeOffsetUnits(quorTimeUnits* units) = 0;
  virtual HRESULT put_TimeOffsetUnits(quorTimeUnits units) = 0;
};

/// Folds the layer's definition and a time into a filter. A layer that does not use time leaves the filter alone.
struct COM_INTERFACE(ITimeDisplayTable, IUnknown, "7A55BBF1-52F0-413B-AC7C-761BD139AE3F") {
  virtual HRESULT PrepareTimeFilter(ITimeValue* time, IQueryFilter* filter) = 0;
};

struct COM_INTERFACE(ITimeDisplayTable2, ITimeDisplayTable, "64B8B4AF-4F12-4F66-B2DC-79476910EE38") {
  /// `relation` is `kTimeOverlaps` or `kTimeWithin`.
  virtual HRESULT PrepareTimeRelationFilter(ITimeValue* time, LONG relation, IQueryFilter* filter) = 0;
  /// With the time and the relation of `display`; E_INVALIDARG unless it answers `IDisplayTime`.
  virtual HRESULT PrepareDisplayTimeFilter(IUnknown* display, IQueryFilter* filter) = 0;
};

/// Answered by a feature class of the host's that shows one slice of a time dimension.
struct COM_INTERFACE(ITimeDimensionSource, IUnknown, "5F23C5BF-A9A8-440F-8891-A6269541794F") {
  /// Called before each draw: from now on the class gives the features of the span from `start` to `end`.
  virtual HRESULT SelectTimeSlice(BSTR dimension, DATE start, DATE end) = 0;
};
