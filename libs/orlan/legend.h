// Walking legends, and counting the visible features of their classes.
#pragma once

#include <functional>
#include <vector>

#include "orlan/pass_on.h"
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
  return PassOn(LegendClassAt(group, 0), method, argument);
}

/// What draws and counts a feature. Both are null for one without a class.
struct LegendMatch {
  ComPtr<ISymbol> symbol;
  ComPtr<ILegendClass> legend_class;
};

/// `legend_class` may be null.
inline LegendMatch MatchOf(ILegendClass* legend_class) {
  return {Get(legend_class, &ILegendClass::get_Symbol), legend_class};
}

/// Copies the label and the description from a legend class to the record of a class, or back.
template <class From, class To>
HRESULT CopyClassTexts(const From& from, const To& to) {
  BString text;
  RETURN_IF_FAILED(from->get_Label(text.Put()));
  RETURN_IF_FAILED(to->put_Label(text));
  RETURN_IF_FAILED(from->get_Description(text.Put()));
  return to->put_Description(text);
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
  LegendCounter() : LegendCounter(Create<IPolygon>(CLSID_Polygon)) {}
  /// Counts with a boundary that its owner made, which may be null.
  explicit LegendCounter(ComPtr<IPolygon> boundary) : boundary_(std::move(boundary)) {}

  void Begin(LONG mode, IDisplay* display, IGeometry* area);
  void End() { Begin(kLegendCountOff, nullptr, nullptr); }
  /// Lets go of the boundary, the area and the display, in that order, as destruction does.
  void Release() {
    boundary_.Reset();
    area_.Reset();
    display_.Reset();
  }

  /// While this holds, features are counted and not drawn.
  bool IsCounting() const { return display_ != nullptr; }
  /// Whether one feature is all that a class needs.
  bool CountsPresence() const { return mode_ == kLegendCountPresence; }

  /// Counts `shape` for the class if it shows in the area. True when it did, or when the class is present already.
  bool CountShape(IDynamicLegendClass* legend_class, IGeometry* shape) const;
  /// The same, but the shape is asked of `shape_of` only when the class is tested against the area.
  bool CountShape(IDynamicLegendClass* legend_class, const std::function<ComPtr<IGeometry>()>& shape_of) const;

 private:
  bool DynamicLegendHitTest(IDynamicLegendClass* legend_class, IGeometry* shape) const;
  IGeometry* TestShape(IDynamicLegendClass* legend_class, IGeometry* shape) const;

  // Released in the opposite order: the boundary, the area, the display.
  LONG mode_ = kLegendCountOff;
  ComPtr<IDisplay> display_;
  ComPtr<IGeometry> area_;
  ComPtr<IPolygon> boundary_;
};

}  // namespace quor
