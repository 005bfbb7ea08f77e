// Walking legends, and counting the visible features of their classes.
#pragma once

#include <vector>

#include "plotra/host/display.h"
#include "plotra/host/geometry.h"
#include "plotra/host/legend.h"
#include "plotra/host/symbol.h"
#include "plotra/renderer.h"
#include "qvcore/property.h"

namespace quor {

/// Null when the group is null or has no such class, as it may not once a host has edited it.
inline ComPtr<ILegendClass> LegendClassAt(ILegendGroup* group, LONG index) {
  return Get(group, &ILegendGroup::get_Class, index);
}

/// Calls a method of the group's first class; E_FAIL when it has none.
template <class Argument>
HRESULT OnFirstClass(ILegendGroup* group, HRESULT (ILegendClass::*method)(Argument), Argument argument) {
  const auto legend_class = LegendClassAt(group, 0);
  return legend_class ? (legend_class.Get()->*method)(argument) : E_FAIL;
}

/// The classes in order, without nulls; none for a null argument.
std::vector<ComPtr<ILegendClass>> LegendClassesOf(ILegendGroup* group);
std::vector<ComPtr<ILegendClass>> LegendClassesOf(ILegendInfo* legend);

/// A new group that holds one class without symbol or label; null when the host cannot make either.
ComPtr<ILegendGroup> CreateSingleClassGroup();

/// The first class of a renderer's legend, or null.
ComPtr<IDynamicLegendClass> GetLegendClass(IUnknown* renderer);

void ResetLegendGroupCounts(ILegendGroup* group, LONG count);

/// Sets the count of every class to 0.
void ClearCounts(ILegendInfo* legend);

/// The state of a dynamic legend's count, in a renderer or in a layer.
class LegendCounter {
 public:
  void Begin(LONG mode, IDisplay* display, IGeometry* area);
  void End() { Begin(kLegendCountOff, nullptr, nullptr); }

  /// While this holds, features are counted and not drawn.
  bool IsCounting() const { return display_ != nullptr; }
  /// Whether one feature is all that a class needs.
  bool CountsPresence() const { return mode_ == kLegendCountPresence; }

  /// Counts `shape` for the class if it shows in the area. True when it did, or when the class is present already.
  bool CountShape(IDynamicLegendClass* legend_class, IGeometry* shape) const;

 private:
  bool DynamicLegendHitTest(IDynamicLegendClass* legend_class, IGeometry* shape) const;
  IGeometry* TestShape(IDynamicLegendClass* legend_class, IGeometry* shape) const;

  LONG mode_ = kLegendCountOff;
  ComPtr<IPolygon> boundary_ = Create<IPolygon>(CLSID_Polygon);
  ComPtr<IGeometry> area_;
  ComPtr<IDisplay> display_;
};

}  // namespace quor
