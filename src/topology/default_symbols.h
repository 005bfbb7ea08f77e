// The symbols that the categories start with. Each is null when the host cannot make it.
#pragma once

#include "plotra/host/symbol.h"
#include "qvcore/com_ptr.h"

namespace quor::plotra::topology {

ComPtr<ISymbol> CreateAreaErrorSymbol();
ComPtr<ISymbol> CreateLineErrorSymbol();
ComPtr<ISymbol> CreatePointErrorSymbol();
ComPtr<ISymbol> CreateDirtyAreaSymbol();

}  // namespace quor::plotra::topology
