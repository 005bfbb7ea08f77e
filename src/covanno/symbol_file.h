#pragma once

#include <span>

#include "covanno/inner_layer.h"
#include "plotra/host/text_symbol.h"

namespace quor::plotra::covanno {

/// Lists `symbols` in a comma-separated file in the folder of the layer's workspace, named after the layer's feature
/// dataset and the layer. It numbers them from 1, whatever their IDs.
HRESULT WriteSymbolFile(const InnerLayer& layer, std::span<const ComPtr<ITextSymbol>> symbols);

}  // namespace quor::plotra::covanno
