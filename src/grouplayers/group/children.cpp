/*
 * Keeps the ordered layers of a group, and tells of any layer which children it has and whether it
 * shows at a scale. Insert refuses a layer that is or contains the group itself, because the
 * recursive walks over children would not end in a cycle.
 */
#include "grouplayers/group/children.h"

#include <algorithm>

namespace quor::plotra {
namespace {

/// Each child is tested, and searched, before the next is asked for.
bool ContainsLayer(IUnknown* container, IUnknown* layer) {
  // A layer that is no composite gives null here and so a count of 0, which ends the recursion.
  const auto composite = As<ICompositeLayer>(container);
  for (LONG i = 0, count = Get(composite, &ICompositeLayer::get_Count); i < count; ++i) {
    const auto child = Get(composite, &ICompositeLayer::get_Layer, i);
    if (SameObject(child, layer) || ContainsLayer(child, layer)) return true;
  }
  return false;
}

}  // namespace

LayerList ChildrenOf(IUnknown* layer) {
  const auto composite = As<ICompositeLayer>(layer);
  LayerList children;
  for (LONG i = 0, count = Get(composite, &ICompositeLayer::get_Count); i < count; ++i) {
    children.push_back(Get(composite, &ICompositeLayer::get_Layer, i));
  }
  return children;
}

bool IsLayerVisibleAtScale(ILayer* layer, double scale) {
  constexpr double kTolerance = 1e-12;
  if (!Get(layer, &ILayer::get_Visible)) return false;
  // Returning here also keeps 0 from becoming the divisor below.
  if (scale == 0) return true;
  const double maximum = Get(layer, &ILayer::get_MaximumScale);
  // A limit of 0 means no limit, and the tolerance is relative to the scale. With a maximum of
  // 1000, a scale of 500 gives 1 and is out, while 1000 gives 0 and is in.
  if (maximum != 0 && (maximum - scale) / scale > kTolerance) return false;
  const double minimum = Get(layer, &ILayer::get_MinimumScale);
  return !(minimum != 0 && (scale - minimum) / scale > kTolerance);
}

HRESULT GroupChildren::get_Layer(LONG index, ILayer** layer) {
  return HasIndex(layers_, index) ? Answer(layer, layers_[index]) : E_INVALIDARG;
}

HRESULT GroupChildren::Insert(ILayer* layer, LONG index) try {
  if (!layer || SameObject(layer, this) || ContainsLayer(layer, this)) return E_INVALIDARG;
  // An index outside the list, such as -1, appends the layer and is no error.
  layers_.emplace(HasIndex(layers_, index) ? layers_.begin() + index : layers_.end(), layer);
  return S_OK;
}
CATCH_RETURN()

HRESULT GroupChildren::Move(ILayer* layer, LONG index) {
  if (index < 0 || static_cast<size_t>(index) > layers_.size()) return E_INVALIDARG;
  const auto from = std::ranges::find_if(layers_, [layer](const auto& child) { return SameObject(child, layer); });
  if (from == layers_.end()) return E_INVALIDARG;
  const auto to = layers_.begin() + index;
  // The index names a gap in the list as it stands before the move, so its size is allowed. Moving
  // A in A B C to 2 gives B A C, and to 3 gives B C A.
  if (to > from) {
    std::rotate(from, from + 1, to);
  } else {
    std::rotate(to, from, from + 1);
  }
  return S_OK;
}

HRESULT GroupChildren::Delete(ILayer* layer, LayerMasking& masking) {
  for (size_t i = 0; i < layers_.size(); ++i) {
    // Holds a reference of its own, so the child outlives its removal from the list.
    const ComPtr<ILayer> child = layers_[i];
    if (SameObject(child, layer)) {
      masking.ClearMasking(child);
      masking.RemoveMaskingLayer(child);
      layers_.erase(layers_.begin() + static_cast<ptrdiff_t>(i));
      return S_OK;
    }
    const auto group = As<IGroupLayer>(child);
    if (group && SUCCEEDED(group->Delete(layer))) return S_OK;
  }
  return E_FAIL;
}

}  // namespace quor::plotra
