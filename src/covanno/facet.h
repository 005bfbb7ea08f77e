#pragma once

#include "orlan/layer_facet.h"
#include "orlan/pass_on.h"

namespace quor::plotra::covanno {

class CoverageAnnotationLayer;

/// A friend of every facet that has persisted state, so that Save and Load read as one list of fields.
class Persistence;

template <class... Parts>
using AnnotationFacet = LayerFacet<CoverageAnnotationLayer, Parts...>;

}  // namespace quor::plotra::covanno
