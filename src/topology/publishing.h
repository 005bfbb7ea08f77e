#pragma once

#include "plotra/layer.h"
#include "topology/facet.h"

namespace quor::plotra::topology {

/// The texts that describe the layer and its source. They never hold a password.
class Publishing final : public TopologyFacet<IPublishLayer> {
 public:
  using TopologyFacet::TopologyFacet;

  HRESULT get_Publishable(VARIANT_BOOL* publishable) override { return Answer(publishable, true); }
  HRESULT get_LayerTypeName(BSTR* name) override;
  HRESULT get_DataValid(VARIANT_BOOL* valid) override;
  HRESULT GetDataDetails(BSTR prefix, BSTR* text) override;
  HRESULT PrepareForPublishing() override { return S_OK; }
};

}  // namespace quor::plotra::topology
