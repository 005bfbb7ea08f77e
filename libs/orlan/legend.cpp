/*
 * Flattens legends into lists of classes, resets their counts, and counts the features that show
 * in an area. A count starts with Begin, which sets the mode, the display and the area that
 * CountShape then uses for each feature. CountShape hands the shape to a hit test, which may test
 * the outline of the drawn symbol instead, and raises the class's count on a hit. Without an area
 * nothing is hit.
 */
#include "orlan/legend.h"

#include <algorithm>
#include <iterator>

namespace quor {

std::vector<ComPtr<ILegendClass>> LegendClassesOf(ILegendGroup* group) {
  std::vector<ComPtr<ILegendClass>> classes;
  const LONG count = Get(group, &ILegendGroup::get_ClassCount);
  for (LONG index = 0; index < count; ++index) {
    // A missing class is left out, so a position in the result may be lower than the class's index
    // in the group.
    if (auto legend_class = LegendClassAt(group, index)) classes.push_back(std::move(legend_class));
  }
  return classes;
}

std::vector<ComPtr<ILegendClass>> LegendClassesOf(ILegendInfo* legend) {
  std::vector<ComPtr<ILegendClass>> classes;
  const LONG count = Get(legend, &ILegendInfo::get_LegendGroupCount);
  for (LONG index = 0; index < count; ++index) {
    std::ranges::move(LegendClassesOf(Get(legend, &ILegendInfo::get_LegendGroup, index)), std::back_inserter(classes));
  }
  return classes;
}

ComPtr<ILegendGroup> CreateSingleClassGroup() {
  auto group = Create<ILegendGroup>(CLSID_LegendGroup);
  const auto legend_class = Create<ILegendClass>(CLSID_LegendClass);
  if (!group || !legend_class) return nullptr;
  legend_class->putref_Symbol(nullptr);
  if (FAILED(group->AddClass(legend_class))) return nullptr;
  return group;
}

ComPtr<IDynamicLegendClass> GetLegendClass(IUnknown* renderer) {
  return As<IDynamicLegendClass>(LegendClassAt(Get(As<ILegendInfo>(renderer), &ILegendInfo::get_LegendGroup, 0), 0));
}

void ResetLegendGroupCounts(ILegendGroup* group, LONG count) {
  const LONG classes = Get(group, &ILegendGroup::get_ClassCount);
  for (LONG index = 0; index < classes; ++index) {
    if (const auto counted = As<IDynamicLegendClass>(LegendClassAt(group, index))) counted->put_Count(count);
  }
}

void ClearCounts(ILegendInfo* legend) {
  const LONG count = Get(legend, &ILegendInfo::get_LegendGroupCount);
  for (LONG index = 0; index < count; ++index) {
    ResetLegendGroupCounts(Get(legend, &ILegendInfo::get_LegendGroup, index), 0);
  }
}

void LegendCounter::Begin(LONG mode, IDisplay* display, IGeometry* area) {
  mode_ = mode;
  // A reference is exchanged only when the object differs, so beginning again with the same
  // display and area leaves both untouched.
  if (display_.Get() != display) display_ = display;
  if (area_.Get() != area) area_ = area;
}

bool LegendCounter::CountShape(IDynamicLegendClass* legend_class, IGeometry* shape) const {
  // The bare pointer may be captured because the function is called, if at all, before this call
  // returns.
  return CountShape(legend_class, [shape] { return ComPtr<IGeometry>{shape}; });
}

bool LegendCounter::CountShape(IDynamicLegendClass* legend_class,
                               const std::function<ComPtr<IGeometry>()>& shape_of) const {
  if (!legend_class || mode_ == kLegendCountOff) return false;
  // A class that is already present needs no further test, which saves fetching the shape.
  if (CountsPresence() && Get(legend_class, &IDynamicLegendClass::get_Count) > 0) return true;
  if (!DynamicLegendHitTest(legend_class, shape_of())) return false;
  // Only a feature that counts needs the old count; for presence it is known to be none.
  const LONG count = CountsPresence() ? 0 : std::max<LONG>(Get(legend_class, &IDynamicLegendClass::get_Count), 0);
  legend_class->put_Count(count + 1);
  return true;
}

bool LegendCounter::DynamicLegendHitTest(IDynamicLegendClass* legend_class, IGeometry* shape) const {
  // A bag shows as soon as one of its parts does, and counts once however many parts hit. Bags
  // inside bags are handled by the recursion, and an empty bag never hits.
  if (Is<IGeometryBag>(shape)) {
    const auto parts = As<IPointCollection>(shape);
    const LONG count = Get(parts, &IPointCollection::get_GeometryCount);
    for (LONG index = 0; index < count; ++index) {
      if (DynamicLegendHitTest(legend_class, Get(parts, &IPointCollection::get_Geometry, index))) return true;
    }
    return false;
  }
  if (!shape) return false;
  IGeometry* const tested = TestShape(legend_class, shape);
  const auto area = As<IGeometryRelation>(area_);
  if (!area) return false;
  VARIANT_BOOL disjoint = VARIANT_TRUE;
  // A relation that cannot be computed counts as no hit.
  if (FAILED(area->IsDisjoint(tested, &disjoint)) || disjoint) return false;
  // Shapes that meet the area only at its edge still count when the area is an envelope or the
  // tested shape is a polygon. A line or point that merely touches any other area does not.
  return Is<IEnvelope>(area_) || Is<IPolygon>(tested) || !Get(area, &IGeometryRelation::Touches, tested);
}

// Lines and areas stand for themselves. A point shows wherever its symbol reaches.
IGeometry* LegendCounter::TestShape(IDynamicLegendClass* legend_class, IGeometry* shape) const {
  if (!display_) return shape;
  const auto symbol = Get(As<ILegendClass>(legend_class), &ILegendClass::get_Symbol);
  if (!symbol) return shape;
  // What remains after this test is mainly points, for which the symbol's outline is worth
  // computing.
  if ((Is<IMarkerSymbol>(symbol) && Is<IPolygon>(shape)) || Is<ILineSymbol>(symbol) || Is<IPolyline>(shape) ||
      (Is<IFillSymbol>(symbol) && Is<IPolygon>(shape))) {
    return shape;
  }
  if (!boundary_) return shape;  // nothing could take the outline
  const OLE_HANDLE hdc = Get(display_, &IDisplay::get_hDC);
  const auto transformation = Get(display_, &IDisplay::get_DisplayTransformation);
  // The outline is written into the one boundary polygon that the counter holds, so the result is
  // good only until the next test. Any answer but S_OK falls back to the shape itself.
  return symbol->QueryBoundary(hdc, transformation, shape, boundary_) == S_OK ? boundary_.Get() : shape;
}

}  // namespace quor
