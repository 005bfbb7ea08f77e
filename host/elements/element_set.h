/*
 * Declares a persistent list of elements whose entries pair a counted reference with a z-order.
 */
#pragma once

#include <vector>

#include "plotra/host/element.h"
#include "qvcore/clone.h"

namespace quor::host {

class ElementSet final : public Object<ElementSet, IElementSet, QVClone> {
 public:
  static constexpr CLSID kClassID = CLSID_ElementSet;

  HRESULT get_Count(LONG* count) override { return Answer(count, items_.size()); }
  HRESULT QueryItem(LONG index, IElement** element, LONG* z_order) override;
  HRESULT Add(IElement* element, LONG z_order) override;
  HRESULT Clear() override;
  HRESULT Remove(IElement* element) override;

  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT Load(IStream* stream) override;

 private:
  struct Item {
    ComPtr<IElement> element;
    LONG z_order = 0;
  };

  // In order of addition; an index in QueryItem is a position here, so Remove shifts the indexes
  // of later entries down by one.
  std::vector<Item> items_;
};

}  // namespace quor::host
