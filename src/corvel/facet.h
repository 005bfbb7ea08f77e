// What the facets of Corvel have in common.
#pragma once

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

/// Calls `method` on `target`; E_FAIL when that is null or lacks the interface.
template <class I, class... Parameters, class... Arguments>
HRESULT PassOn(IUnknown* target, HRESULT (I::*method)(Parameters...), const Arguments&... arguments) {
  const auto receiver = As<I>(target);
  return receiver ? (receiver.Get()->*method)(arguments...) : E_FAIL;
}

}  // namespace quor::plotra::corvel
