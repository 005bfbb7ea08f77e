#include "grouplayers/graphics/element_store.h"

#include "grouplayers/graphics/element_queries.h"
#include "plotra/events.h"
#include "pravik/display_helper.h"

namespace quor::plotra {

HRESULT ElementStore::AddElementToList(int list, double reference_scale, IElement* element) {
  RETURN_IF_NULL(element);
  if (!PutOnTop(list, reference_scale, element)) return E_FAIL;
  events_.Fire(&IGraphicsContainerEvents::ElementAdded, element);
  return S_OK;
}

HRESULT ElementStore::AddElementsToList(int list, double reference_scale, IElementSet* elements) {
  RETURN_IF_NULL(elements);
  for (LONG i = 0, count = Get(elements, &IElementSet::get_Count); i < count; ++i) {
    ComPtr<IElement> element;
    elements->QueryItem(i, element.Put(), nullptr);
    PutOnTop(list, reference_scale, element);
  }
  events_.Fire(&IGraphicsContainerEvents::ElementsAdded, elements);
  return S_OK;
}

HRESULT ElementStore::DeleteElementFromList(int list, IElement* element) {
  RETURN_IF_NULL(element);
  if (!lists.Find(list, element)) return E_INVALIDARG;
  const ComPtr<IElement> keep_alive = element;
  if (const auto notice = As<IElementDeleteNotice>(element)) notice->Notify();
  selection.UnselectElement(element);
  events_.Fire(&IGraphicsContainerEvents::ElementDeleted, element);
  // A sink may have changed the lists.
  if (auto* entry = lists.Find(list, element)) lists.Remove(entry);
  return S_OK;
}

HRESULT ElementStore::DeleteAllElementsOfList(int list) {
  ClearList(list);
  events_.Fire(&IGraphicsContainerEvents::AllElementsDeleted);
  return S_OK;
}

HRESULT ElementStore::ReplaceElementInList(int list, IElement* old_element, IElement* new_element) {
  RETURN_IF_NULL(old_element, new_element);
  const auto* entry = lists.Find(DrawOrderLists::kAllElements, old_element);
  if (!entry) return E_INVALIDARG;
  lists.InsertBefore(list, entry, new_element);
  return DeleteElementFromList(DrawOrderLists::kAllElements, old_element);
}

HRESULT ElementStore::UpdateElement(IElement* element) {
  RETURN_IF_NULL(element);
  if (!lists.Find(DrawOrderLists::kAllElements, element)) return E_INVALIDARG;
  events_.Fire(&IGraphicsContainerEvents::ElementUpdated, element);
  return S_OK;
}

void ElementStore::ClearList(int list) {
  lists.Clear(list);
  selection.UnselectAllElements();
}

HRESULT ElementStore::ActivateList(int list, double reference_scale, IDisplay* display) {
  for (const auto& element : lists.Elements(list)) ActivateElement(element, reference_scale, display);
  return Store(active_display_, display);
}

HRESULT ElementStore::DeactivateList(int list) {
  for (const auto& element : lists.Elements(list)) element->Deactivate();
  return Store(active_display_, nullptr);
}

HRESULT ElementStore::GetTipTextInList(int list, double x, double y, double tolerance, BSTR* text) const {
  RETURN_IF_NULL(text);
  *text = nullptr;
  if (!settings_.show_tips) return E_FAIL;
  if (tip_point_) {
    tip_point_->SetEmpty();
    tip_point_->PutCoords(x, y);
  }
  const ElementList hits = CollectHits(lists.Elements(list), tip_point_, tolerance);
  if (hits.empty()) return E_FAIL;
  if (const auto tip = As<IElementTipText>(hits.front())) tip->get_Text(text);
  return S_OK;
}

bool ElementStore::PutOnTop(int list, double reference_scale, IElement* element) {
  if (!Is<IElementSpatialReference>(element)) return false;
  lists.PushFront(list, element);
  ActivateElement(element, reference_scale, active_display_);
  return true;
}

void ElementStore::ActivateElement(IElement* element, double reference_scale, IDisplay* display) const {
  if (const auto placed = spatial_reference ? As<IElementSpatialReference>(element) : nullptr)
    placed->putref_SpatialReference(spatial_reference);
  const DisplayHelper scaled{display, reference_scale};
  if (const auto scalable = As<IElementReferenceScale>(element)) scalable->put_ReferenceScale(reference_scale);
  element->Activate(scaled.Display());
}

}  // namespace quor::plotra
