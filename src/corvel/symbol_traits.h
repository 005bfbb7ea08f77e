// What a layer must know of its renderer's symbols. Every argument may be null.
#pragma once

#include <vector>

#include "plotra/host/symbol.h"
#include "qvcore/com_ptr.h"

namespace quor::plotra::corvel {

/// The symbols of the renderer's legend classes, in order and without nulls.
std::vector<ComPtr<ISymbol>> LegendSymbolsOf(IUnknown* renderer);

/// Whether the symbol, or a layer of it, cannot be compared by its saved bytes.
bool IsSpecialSymbol(IUnknown* symbol);
bool SymbolUsesDisplayFilter(IUnknown* symbol);
/// Whether the symbol depends on the area being drawn.
bool SymbolNeedsRefresh(IUnknown* symbol);

}  // namespace quor::plotra::corvel
