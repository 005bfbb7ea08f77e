#pragma once

#include "corvel/facet.h"

namespace quor::plotra::corvel {

/// The layer's legend, which is its renderer's, and the counts of the legend's classes.
class DynamicLegend final : public CorvelFacet<IUnknown> {  // PENDING corvel-draw
 public:
  using CorvelFacet::CorvelFacet;
};

}  // namespace quor::plotra::corvel
