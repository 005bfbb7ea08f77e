/*
 * Serves the container interfaces for the one list of a shared ElementStore to which the object is
 * attached. Calls that touch elements run inside WithStore, which keeps the store's owner alive
 * meanwhile and gives E_FAIL when no store is attached. Adding, deleting and replacing are left to
 * the store, while ordering, searching and drawing are done by free functions on the store's
 * lists. The overflow set, the reference scale and the barrier weight belong to this object, so
 * they outlast a detachment.
 */
#include "grouplayers/graphics/graphics_list.h"

#include "grouplayers/graphics/element_order.h"
#include "grouplayers/graphics/element_queries.h"
#include "qvcore/enumerator.h"

namespace quor::plotra {

HRESULT GraphicsList::Next(IElement** element) {
  // Nulls the result before the store is reached, so a detached list leaves null behind together
  // with E_FAIL. A failure here ends the call before the pointer is read below.
  RETURN_IF_FAILED(Answer(element, nullptr));
  return WithStore([&](ElementStore& store) {
    Answer(element, store.lists.Next(list_));
    // S_FALSE with a null element marks the end. The reading position is kept in the store's lists
    // and not in this object, so whoever steps through or rewinds the same list there moves it for
    // all.
    return *element ? S_OK : S_FALSE;
  });
}

HRESULT GraphicsList::Reset() {
  return WithStore([&](ElementStore& store) {
    store.lists.Rewind(list_);
    return S_OK;
  });
}

HRESULT GraphicsList::AddElement(IElement* element, LONG /*z_order*/) {
  return WithStore([&](ElementStore& store) { return store.AddElementToList(list_, reference_scale_, element); });
}

HRESULT GraphicsList::AddElements(IElementSet* elements, LONG /*z_order*/) {
  return WithStore([&](ElementStore& store) { return store.AddElementsToList(list_, reference_scale_, elements); });
}

HRESULT GraphicsList::DeleteElement(IElement* element) {
  return WithStore([&](ElementStore& store) { return store.DeleteElementFromList(list_, element); });
}

HRESULT GraphicsList::DeleteAllElements() {
  return WithStore([&](ElementStore& store) { return store.DeleteAllElementsOfList(list_); });
}

HRESULT GraphicsList::MoveElementToGroup(IElement* element, IGroupElement* group) {
  if (!element || !group) return E_INVALIDARG;
  return WithStore([&](ElementStore& store) {
    // The group takes the element before the container gives it up, so a group that refuses it
    // leaves everything as it was. S_OK reports on this addition alone.
    RETURN_IF_FAILED(group->AddElement(element));
    store.Owner()->DeleteElement(element);
    return S_OK;
  });
}

HRESULT GraphicsList::MoveElementFromGroup(IGroupElement* group, IElement* element, LONG z_order) {
  if (!element || !group) return E_INVALIDARG;
  return WithStore([&](ElementStore& store) {
    // The element goes to the owner's container, also when this object is a sub-layer with a list
    // of its own. As above, adding comes before deleting, so a failure leaves the element in its
    // group.
    RETURN_IF_FAILED(store.Owner()->AddElement(element, z_order));
    group->DeleteElement(element);
    return S_OK;
  });
}

HRESULT GraphicsList::LocateElements(IPoint* point, double tolerance, IEnumElement** elements) {
  RETURN_IF_NULL(point, elements);
  *elements = nullptr;
  return WithStore([&](ElementStore& store) {
    ElementList topmost;  // a list with hits hides those of the lists below it
    // The lists come bottom first and each one with hits overwrites the result. If only the first
    // and third of four lists are hit, the hits of the third remain.
    for (const int list : SearchedLists()) {
      ElementList hits = CollectHits(store.lists.Elements(list), point, tolerance);
      if (!hits.empty()) topmost = std::move(hits);
    }
    // Finding nothing is a success with a null enumerator, so a caller has to test the pointer and
    // not only the result.
    return topmost.empty() ? S_OK : AnswerEnumerator(elements, topmost, store.Owner());
  });
}

HRESULT GraphicsList::LocateElementsByEnvelope(IGeometry* shape, IEnumElement** elements) {
  RETURN_IF_NULL(shape, elements);
  *elements = nullptr;
  return WithStore([&](ElementStore& store) {
    // One collection is handed to the search of each list in turn, so unlike the point search no
    // list hides another.
    ElementList found;
    for (const int list : SearchedLists())
      CollectByShape(store.lists.Elements(list), shape, store.ActiveDisplay(), found);
    return found.empty() ? S_OK : AnswerEnumerator(elements, found, store.Owner());
  });
}

HRESULT GraphicsList::FindObject(VARIANT /*key*/, IUnknown** object) {
  RETURN_IF_FAILED(Answer(object, nullptr));
  // No search takes place: whatever the key, an attached list answers S_OK with a null object.
  return Attached() ? S_OK : E_FAIL;
}

HRESULT GraphicsList::UpdateElement(IElement* element) {
  return WithStore([&](ElementStore& store) { return store.UpdateElement(element); });
}

HRESULT GraphicsList::GetElementOrder(IEnumElement* elements, VARIANT* order) {
  // The ordering operations work on the lists directly and not through a method of the store, as
  // adding and deleting do.
  return WithStore([&](ElementStore& store) { return GetElementOrderInList(store.lists, list_, elements, order); });
}

HRESULT GraphicsList::PutElementOrder(VARIANT order) {
  return WithStore([&](ElementStore& store) { return PutElementOrderInList(store.lists, list_, order); });
}

HRESULT GraphicsList::BringToFront(IEnumElement* elements) {
  return WithStore([&](ElementStore& store) { return BringToFrontInList(store.lists, list_, elements); });
}

HRESULT GraphicsList::SendToBack(IEnumElement* elements) {
  return WithStore([&](ElementStore& store) { return SendToBackInList(store.lists, list_, elements); });
}

HRESULT GraphicsList::SendBackward(IEnumElement* elements) {
  return WithStore([&](ElementStore& store) { return SendBackwardInList(store.lists, list_, elements); });
}

HRESULT GraphicsList::BringForward(IEnumElement* elements) {
  return WithStore([&](ElementStore& store) { return BringForwardInList(store.lists, list_, elements); });
}

HRESULT GraphicsList::ReplaceElement(IElement* old_element, IElement* new_element) {
  return WithStore([&](ElementStore& store) { return store.ReplaceElementInList(list_, old_element, new_element); });
}

HRESULT GraphicsList::DeleteAllOverflowElements() {
  // The set is created with the object, but loading a stream can leave it null, hence the tests
  // before each use.
  if (overflow_) overflow_->Clear();
  return S_OK;
}

HRESULT GraphicsList::DeleteOverflowElement(IElement* element) {
  RETURN_IF_NULL(element);
  if (overflow_) overflow_->Remove(element);
  return E_INVALIDARG;  // also after a removal; hosts know it
}

HRESULT GraphicsList::AddOverflowElement(IElement* element) {
  RETURN_IF_NULL(element);
  return overflow_ ? overflow_->Add(element, 0) : E_FAIL;
}

HRESULT GraphicsList::put_ReferenceScale(double scale) {
  // The comparison is exact. A derived class can ask for the binding to be redone even for an
  // equal scale, as the sub-layer does.
  if (scale == reference_scale_ && !ReactivatesOnEveryScale()) return S_OK;
  reference_scale_ = scale;
  // Elements get the scale when they are activated, so those on a display must be bound again to
  // notice a new one. Without an active display the stored value waits for the next activation.
  if (const ComPtr<IDisplay> display = store_ ? store_->ActiveDisplay() : nullptr) Reactivate(display);
  return S_OK;
}

HRESULT GraphicsList::GetBarriers(IDisplay* display, IGeometryCollection* barriers, IGeometry* extent,
                                  ITrackCancel* cancel) {
  RETURN_IF_NULL(barriers);
  return WithStore([&](ElementStore& store) {
    // Here `cancel` is null when the call came through the overload without it.
    AddBarriers(store.lists.Elements(list_), display, barriers, extent, cancel);
    return S_OK;
  });
}

HRESULT GraphicsList::ActivateElements(IDisplay* display) {
  return WithStore([&](ElementStore& store) { return store.ActivateList(list_, reference_scale_, display); });
}

HRESULT GraphicsList::DrawSubLayer(IDisplay* display, ITrackCancel* cancel) {
  RETURN_IF_NULL(display);
  return WithStore([&](ElementStore& store) {
    DrawElements(store.lists.Elements(list_), reference_scale_, display, cancel);
    return S_OK;
  });
}

HRESULT GraphicsList::AddToOverflow(IElementSet* elements, ISpatialReference* reference) {
  RETURN_IF_NULL(elements);
  if (!overflow_) return E_FAIL;
  for (LONG i = 0, count = Get(elements, &IElementSet::get_Count); i < count; ++i) {
    ComPtr<IElement> element;
    LONG z_order = 0;
    elements->QueryItem(i, element.Put(), &z_order);
    // Elements that do not answer this interface are still added, just without the reference. Each
    // keeps the z-order it had in the incoming set.
    const auto placed = As<IElementSpatialReference>(element);
    if (placed && reference) placed->putref_SpatialReference(reference);
    overflow_->Add(element, z_order);
  }
  return S_OK;
}

void GraphicsList::SaveSharedFields(StreamWriter& out, const LayerSettings& settings) const {
  // LoadSharedFields reads by position, so the order and the types must stay the same in both
  // methods. A field added to one of them alone would shift all that follows.
  out.Bool(settings.visible).Bool(settings.show_tips).Bool(settings.cached);
  out.Double(settings.minimum_scale).Double(settings.maximum_scale).Long(barrier_property_).Long(follows_associated_);
}

void GraphicsList::LoadSharedFields(StreamReader& in, LayerSettings& settings) {
  in.Bool(settings.visible).Bool(settings.show_tips).Bool(settings.cached);
  in.Double(settings.minimum_scale).Double(settings.maximum_scale).Long(barrier_property_).Long(follows_associated_);
}

}  // namespace quor::plotra
