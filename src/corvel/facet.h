// What the facets of Corvel have in common.
#pragma once

#include "orlan/pass_on.h"
#include "qvcore/object.h"

namespace quor::plotra::corvel {

class Corvel;
/// A friend of every facet that has persisted state, so that Save and Load read as one list of fields.
class Persistence;

Unknown& AsUnknown(Corvel& layer);

/// One concern of the layer. It reaches the others through `layer_`, but not from its constructor or destructor.
template <class... Parts>
class CorvelFacet : public Facet<Parts...> {
 public:
  explicit CorvelFacet(Corvel& layer) : Facet<Parts...>(AsUnknown(layer)), layer_(layer) {}

 protected:
  Corvel& layer_;
};

}  // namespace quor::plotra::corvel
