/*
 * Hands out one new group layer, wrapped in an enumerator, and declines to judge sources.
 */
#include "grouplayers/group/group_layer_factory.h"

#include "grouplayers/group/group_layer.h"
#include "qvcore/enumerator.h"
#include "resources/strings.h"

namespace quor::plotra {

HRESULT GroupLayerFactory::get_NewLayers(IEnumLayer** layers) try {
  return AnswerEnumerator(layers, LayerList{As<ILayer>(Make<GroupLayer>())});
}
CATCH_RETURN()

HRESULT GroupLayerFactory::CanCreate(IUnknown* /*source*/, VARIANT_BOOL* can) {
  // Filled in before the refusal, so a caller that overlooks E_NOTIMPL still reads a definite no.
  RETURN_IF_FAILED(Answer(can, false));
  return E_NOTIMPL;
}

}  // namespace quor::plotra
