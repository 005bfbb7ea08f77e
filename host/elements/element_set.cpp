/*
 * Keeps a list of elements with a z-order beside each one, and saves and loads it. The list stays
 * in the order of the Add calls: z_order is stored and answered but never sorts it. Load goes
 * through Add, so a loaded set obeys the same null check.
 */
#include "host/elements/element_set.h"

#include <algorithm>

#include "host/system/stream_versions.h"

namespace quor::host {

HRESULT ElementSet::QueryItem(LONG index, IElement** element, LONG* z_order) {
  if (!HasIndex(items_, index)) return E_INVALIDARG;
  if (z_order) *z_order = items_[index].z_order;
  return Answer(element, items_[index].element);
}

HRESULT ElementSet::Add(IElement* element, LONG z_order) try {
  RETURN_IF_NULL(element);
  items_.push_back({element, z_order});
  return S_OK;
}
CATCH_RETURN()

HRESULT ElementSet::Clear() {
  items_.clear();
  return S_OK;
}

// Drops the first entry that is the same object, so an element added twice stays in once. A
// missing one gives S_FALSE, which SUCCEEDED accepts.
HRESULT ElementSet::Remove(IElement* element) {
  const auto found = std::ranges::find_if(items_, [&](const Item& item) { return SameObject(item.element, element); });
  if (found == items_.end()) return S_FALSE;
  items_.erase(found);
  return S_OK;
}

HRESULT ElementSet::Save(IStream* stream, BOOL clear_dirty) {
  StreamWriter out{stream, kOnlyStreamVersion, clear_dirty};
  out.Count(items_.size());
  for (const Item& item : items_) out.Object(item.element).Long(item.z_order);
  return out.Result();
}

HRESULT ElementSet::Load(IStream* stream) {
  items_.clear();
  StreamReader in{stream, kOnlyStreamVersion};
  in.List([&] {
    Item item;
    in.Object(item.element).Long(item.z_order).Then([&] {
      return item.element ? Add(item.element, item.z_order) : E_FAIL;
    });
  });
  return in.Result();
}

}  // namespace quor::host
