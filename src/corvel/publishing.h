#pragma once

#include "corvel/facet.h"
#include "plotra/layer.h"
#include "resources/layer_texts.h"

namespace quor::plotra::corvel {

/// Tells in words where the layer's data comes from.
class Publishing final : public CorvelFacet<PublishedAs<StringId::CorvelLayerType>> {
 public:
  using LayerFacet::LayerFacet;

  HRESULT get_DataValid(VARIANT_BOOL* valid) override;
  HRESULT GetDataDetails(BSTR prefix, BSTR* text) override;
};

}  // namespace quor::plotra::corvel
