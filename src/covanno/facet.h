#pragma once

#include "orlan/pass_on.h"
#include "qvcore/object.h"

namespace quor::plotra::covanno {

class CoverageAnnotationLayer;

/// A friend of every facet that has persisted state, so that Save and Load read as one list of fields.
class Persistence;

Unknown& AsUnknown(CoverageAnnotationLayer& layer);

/// One concern of the layer. It reaches the others through `layer_`, but not from its constructor or destructor.
template <class... Parts>
class AnnotationFacet : public Facet<Parts...> {
 public:
  explicit AnnotationFacet(CoverageAnnotationLayer& layer) : Facet<Parts...>(AsUnknown(layer)), layer_(layer) {}

 protected:
  CoverageAnnotationLayer& layer_;
};

}  // namespace quor::plotra::covanno
