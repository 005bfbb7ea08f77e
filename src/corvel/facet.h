// What the facets of Corvel have in common.
#pragma once

#include "orlan/layer_facet.h"
#include "orlan/pass_on.h"

namespace quor::plotra::corvel {

class Corvel;
/// A friend of every facet that has persisted state, so that Save and Load read as one list of fields.
class Persistence;

template <class... Parts>
using CorvelFacet = LayerFacet<Corvel, Parts...>;

}  // namespace quor::plotra::corvel
