// What the facets of TopologyLayer have in common.
#pragma once

#include "orlan/pass_on.h"
#include "qvcore/object.h"

namespace quor::plotra::topology {

class TopologyLayer;

Unknown& AsUnknown(TopologyLayer& layer);

/// One concern of the layer. It reaches the others through `layer_`, but not from its constructor or destructor.
template <class... Parts>
class TopologyFacet : public Facet<Parts...> {
 public:
  explicit TopologyFacet(TopologyLayer& layer) : Facet<Parts...>(AsUnknown(layer)), layer_(layer) {}

 protected:
  TopologyLayer& layer_;
};

}  // namespace quor::plotra::topology
