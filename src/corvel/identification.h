#pragma once

#include "corvel/facet.h"
#include "plotra/layer_query.h"

namespace quor::plotra::corvel {

/// Identify, find and map tips.
class Identification final : public CorvelFacet<IUnknown> {  // PENDING corvel-query
 public:
  using CorvelFacet::CorvelFacet;

  HRESULT GetTipText(IDisplay*, double, double, double, BSTR*) { return S_FALSE; }  // PENDING corvel-query
};

}  // namespace quor::plotra::corvel
