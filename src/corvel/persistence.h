#pragma once

#include "corvel/facet.h"

namespace quor::plotra::corvel {

/// Saves and loads the layer.
class Persistence final : public CorvelFacet<IUnknown> {  // PENDING corvel-store
 public:
  using CorvelFacet::CorvelFacet;

  HRESULT Load(IStream* stream);  // PENDING corvel-store
};

}  // namespace quor::plotra::corvel
