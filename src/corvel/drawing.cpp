/*
 * Takes the drawing objects over from the layer's furnishings and runs each phase through a
 * DrawPass that lives for that one call.
 */
#include "corvel/drawing.h"

#include "corvel/corvel.h"
#include "corvel/draw_pass.h"

namespace quor::plotra::corvel {

Drawing::Drawing(Corvel& layer)
    : LayerFacet(layer),
      exclusion_set_(std::move(layer.furnishings.exclusion_set)),
      export_options_(std::move(layer.furnishings.export_options)),
      stopwatch_(std::move(layer.furnishings.stopwatch)) {}

HRESULT Drawing::Draw(quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) try {
  RETURN_IF_NULL(display);
  DrawPass pass{layer_, phase, display, cancel};
  pass.ApplyDisplayTime();
  if (!layer_.binding.Class() || !layer_.properties.IsVisible()) return S_OK;

  pass.CallExtensions(&ILayerExtensionDraw::BeforeDraw);
  // Puts back the former value rather than false, so that a nested draw leaves the flag set for
  // the outer one.
  const ScopeExit finished{[this, nested = std::exchange(in_progress_, true)] { in_progress_ = nested; }};
  return pass.Run();
}
CATCH_RETURN()

}  // namespace quor::plotra::corvel
