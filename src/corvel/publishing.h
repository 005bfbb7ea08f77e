#pragma once

#include "corvel/facet.h"
#include "plotra/layer.h"

namespace quor::plotra::corvel {

/// Tells in words where the layer's data comes from.
class Publishing final : public CorvelFacet<IPublishLayer> {
 public:
  using CorvelFacet::CorvelFacet;

  HRESULT get_Publishable(VARIANT_BOOL* publishable) override { return Answer(publishable, true); }
  HRESULT get_LayerTypeName(BSTR* name) override;
  HRESULT get_DataValid(VARIANT_BOOL* valid) override;
  HRESULT GetDataDetails(BSTR prefix, BSTR* text) override;
  HRESULT PrepareForPublishing() override { return S_OK; }
};

}  // namespace quor::plotra::corvel
