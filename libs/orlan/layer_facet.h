#pragma once

#include "qvcore/object.h"

namespace quor {

/// One concern of a layer. It reaches the others through `layer_`, but not from its constructor or destructor.
template <class Layer, class... Parts>
class LayerFacet : public Facet<Parts...> {
 public:
  explicit LayerFacet(Layer& layer) : Facet<Parts...>(layer), layer_(layer) {}

 protected:
  Layer& layer_;
};

}  // namespace quor
