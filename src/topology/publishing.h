#pragma once

#include "plotra/layer.h"
#include "resources/layer_texts.h"
#include "topology/facet.h"

namespace quor::plotra::topology {

/// The texts that describe the layer and its source. They never hold a password.
class Publishing final : public TopologyFacet<PublishedAs<StringId::TopologyLayerType>> {
 public:
  using LayerFacet::LayerFacet;

  HRESULT get_DataValid(VARIANT_BOOL* valid) override;
  HRESULT GetDataDetails(BSTR prefix, BSTR* text) override;
};

}  // namespace quor::plotra::topology
