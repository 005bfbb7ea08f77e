#pragma once

#include <unordered_map>

#include "plotra/graphics_layer.h"
#include "qvcore/object.h"

namespace quor {

/// The selected elements of a graphics layer.
class GraphicsContainerSelect : public Facet<IGraphicsContainerSelect> {
 public:
  using Facet::Facet;

  HRESULT SelectElement(IElement* element) override;
  HRESULT UnselectElement(IElement* element) override;
  HRESULT UnselectAllElements() override;
  HRESULT get_SelectedElements(IEnumElement** elements) override;

 private:
  struct Selected {
    ComPtr<IElement> element;
    size_t sequence;
  };

  std::unordered_map<IElement*, Selected> selected_;
  size_t selections_ = 0;
};

}  // namespace quor
