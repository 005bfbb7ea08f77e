/*
 * Carries out the operations of a group layer that concern the whole group and not just one of its
 * parts. Spatial reference, map level and the symbol level switch are stored on the group and
 * passed on to the children they concern, and Draw packs the group's state into a GroupDraw that
 * lives for a single call. The layer weight is worked out from the children on first demand and
 * then kept.
 */
#include "grouplayers/group/group_layer.h"

#include <algorithm>

#include "grouplayers/group/group_draw.h"
#include "plotra/events.h"
#include "resources/strings.h"

namespace quor::plotra {

GroupLayer::GroupLayer() {
  settings_.name = Text(StringId::NewGroupLayer);
  settings_.show_tips = VARIANT_TRUE;
  // Gives the Fire call in put_Visible a connection point for its listeners.
  AddConnectionPoint(IID_ILayerEvents);
}

// What the group holds of the host goes in this order.
GroupLayer::~GroupLayer() {
  ClearMaskingLayers();
  children_.Clear();
  ReleaseExtensions();
  timer_.Reset();
  spatial_reference_.Reset();
  extent_.StoredArea().Reset();
  effects_.DropFilter();
}

HRESULT GroupLayer::put_Visible(VARIANT_BOOL visible) {
  // Fired before the store: a listener that reads the layer during the event finds the old value,
  // and gets the new one as the argument.
  if (visible != settings_.visible) Fire(&ILayerEvents::VisibilityChanged, visible);
  return Store(settings_.visible, visible);
}

HRESULT GroupLayer::putref_SpatialReference(ISpatialReference* reference) try {
  spatial_reference_ = reference;
  for (const auto& child : children_.All()) child->putref_SpatialReference(reference);
  return S_OK;
}
CATCH_RETURN()

HRESULT GroupLayer::Draw(quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) try {
  // Comes before the null test, so a hidden group answers S_OK even without a display.
  if (!settings_.visible) return S_OK;
  RETURN_IF_NULL(display);
  // GroupDraw holds a bare pointer only. This local reference keeps the object alive should the
  // group be given another one during the draw.
  const auto reference = spatial_reference_;
  const GroupDraw::Group group{.name = settings_.name,
                               .children = children_,
                               .effects = effects_,
                               .masking = *this,
                               .spatial_reference = reference,
                               .timer = timer_,
                               .use_symbol_levels = use_symbol_levels_ != VARIANT_FALSE,
                               .map_level = map_level_};
  return GroupDraw{group, phase, display, cancel}.Run();
}
CATCH_RETURN()

HRESULT GroupLayer::Clear() {
  ClearMaskingLayers();
  children_.Clear();
  return S_OK;
}

HRESULT GroupLayer::get_LayerWeight(double* weight) try {
  constexpr double kWeightWithoutChildren = 1.0;
  RETURN_IF_NULL(weight);
  // Children weighing 10 and 30 make 30, which is stored and returned by later calls without
  // asking again. kNoLayerWeight has to lie below real weights, or std::max would keep it.
  if (weight_ == kNoLayerWeight) {
    for (const auto& child : children_.AllAs<ILayerPosition>()) {
      weight_ = std::max(weight_, Get(child, &ILayerPosition::get_LayerWeight));
    }
    if (weight_ == kNoLayerWeight) weight_ = kWeightWithoutChildren;
  }
  return Answer(weight, weight_);
}
CATCH_RETURN()

HRESULT GroupLayer::put_MapLevel(LONG level) try {
  map_level_ = level;
  const LayerList children = children_.All();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    // Plain children are left out; GroupDraw hands them a level entry by entry while drawing.
    if (!Is<ICompositeLayer>(*child)) continue;
    if (const auto map_level = As<IMapLevel>(*child)) map_level->put_MapLevel(level);
  }
  return S_OK;
}
CATCH_RETURN()

HRESULT GroupLayer::put_UseSymbolLevels(VARIANT_BOOL use) try {
  use_symbol_levels_ = use;
  // Switching the levels off does not give the children back the flags they had before.
  if (use != VARIANT_TRUE) return S_OK;
  // The group now draws the levels, across all its children.
  for (const auto& child : children_.AllAs<ISymbolLevels>()) child->put_UseSymbolLevels(VARIANT_FALSE);
  return S_OK;
}
CATCH_RETURN()

}  // namespace quor::plotra
