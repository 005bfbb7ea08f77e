#pragma once

#include "grouplayers/graphics/draw_order_lists.h"
#include "orlan/graphics_container_select.h"
#include "orlan/layer_base.h"
#include "plotra/host/geometry.h"
#include "plotra/host/spatial_reference.h"
#include "qvcore/connection_point.h"

namespace quor::plotra {

/// What a composite graphics layer shares with its sub-layers: all their elements, the selection, the spatial reference
/// and the active display. Elements enter and leave through it, and it tells the owner's sinks.
class ElementStore {
 public:
  ElementStore(Unknown& owner, IGraphicsContainer& container, ConnectionPointContainer& events,
               const LayerSettings& settings)
      : selection(owner), container_(container), events_(events), settings_(settings) {}

  /// The composite layer's own container.
  IGraphicsContainer* Owner() const { return &container_; }
  IDisplay* ActiveDisplay() const { return active_display_; }

  HRESULT AddElementToList(int list, double reference_scale, IElement* element);
  HRESULT AddElementsToList(int list, double reference_scale, IElementSet* elements);
  HRESULT DeleteElementFromList(int list, IElement* element);
  HRESULT DeleteAllElementsOfList(int list);
  HRESULT ReplaceElementInList(int list, IElement* old_element, IElement* new_element);
  HRESULT UpdateElement(IElement* element);
  /// Empties the whole selection too, and sends no event.
  void ClearList(int list);

  HRESULT ActivateList(int list, double reference_scale, IDisplay* display);
  /// Whichever the list, no display is active afterwards.
  HRESULT DeactivateList(int list);

  HRESULT GetTipTextInList(int list, double x, double y, double tolerance, BSTR* text) const;

  // For the owner's destruction, which lets go of what it holds in a fixed order.
  void ReleaseTipPoint() { tip_point_.Reset(); }
  void ReleaseActiveDisplay() { active_display_.Reset(); }

  DrawOrderLists lists;
  GraphicsContainerSelect selection;
  ComPtr<ISpatialReference> spatial_reference;

 private:
  /// False for an element that cannot take a spatial reference.
  bool PutOnTop(int list, double reference_scale, IElement* element);
  void ActivateElement(IElement* element, double reference_scale, IDisplay* display) const;

  IGraphicsContainer& container_;
  ConnectionPointContainer& events_;
  const LayerSettings& settings_;
  ComPtr<IDisplay> active_display_;
  ComPtr<IPoint> tip_point_ = Create<IPoint>(CLSID_Point);  // every tip is asked at this one point
};

}  // namespace quor::plotra
