// What the facets of TopologyLayer have in common.
#pragma once

#include "orlan/layer_facet.h"
#include "orlan/pass_on.h"

namespace quor::plotra::topology {

class TopologyLayer;

template <class... Parts>
using TopologyFacet = LayerFacet<TopologyLayer, Parts...>;

}  // namespace quor::plotra::topology
