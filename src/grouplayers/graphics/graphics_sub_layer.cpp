/*
 * Ties a layer to one list of its owner's store, which answers for tips and deactivation, and to
 * an associated layer whose events it receives.
 */
#include "grouplayers/graphics/graphics_sub_layer.h"

namespace quor::plotra {

GraphicsSubLayer::GraphicsSubLayer(ElementStore& store, int list, const String& name, ILayer* associated) {
  Attach(&store, list);
  settings_.name = name;
  // Uses the setter and not the field, so that the event connection is made as well.
  putref_AssociatedLayer(associated);
}

HRESULT GraphicsSubLayer::get_TipText(double x, double y, double tolerance, BSTR* text) {
  return WithStore([&](ElementStore& store) { return store.GetTipTextInList(List(), x, y, tolerance, text); });
}

HRESULT GraphicsSubLayer::Deactivate() {
  return WithStore([&](ElementStore& store) { return store.DeactivateList(List()); });
}

HRESULT GraphicsSubLayer::putref_AssociatedLayer(ILayer* layer) {
  associated_events_.Connect(static_cast<ILayerEvents*>(this), layer, {.leave_whatever = true});
  return Store(associated_, layer);
}

}  // namespace quor::plotra
