#include "host/symbols/multi_layer_symbol.h"

#include <utility>

#include "host/symbols/drawing_tools.h"

namespace quor::host {

// A stack of one plain line counts as a plain line, whose pen callers may paint with.
void MultiLayerLineSymbol::Prepare(const Canvas& canvas) {
  if (layers_.size() != 1) return;
  if (!layers_.front().visible) return SelectNoPen(canvas.Dc());
  prepared_layer_ = As<ISymbol>(Top());
  if (prepared_layer_) prepared_layer_->SetupDC(canvas.Handle(), canvas.Transformation());
}

HRESULT MultiLayerLineSymbol::Paint(const Canvas& canvas, IGeometry* shape) {
  const HRESULT result = Layered::Paint(canvas, shape);
  Prepare(canvas);  // Each layer has taken its pen out again.
  return result;
}

HRESULT MultiLayerLineSymbol::ResetDC() {
  if (const auto layer = std::exchange(prepared_layer_, nullptr)) layer->ResetDC();
  return Symbol::ResetDC();
}

}  // namespace quor::host
