// What a symbol draws at each symbol level.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "plotra/host/symbol.h"
#include "qvcore/com_ptr.h"

namespace quor::plotra {

enum class SymbolKind { None, Marker, Line, Fill };

SymbolKind KindOf(IUnknown* symbol);

/// Adds, for each kind that `symbol` (which may be null) is of, in the order marker, line, fill, its level, or the
/// levels of its visible layers when it leaves the choice to them.
void CollectLevels(ISymbol* symbol, std::set<LONG>& levels);

/// Hands `draw` the symbols that draw the share of `symbol` at `level`, kind by kind as CollectLevels finds them:
/// itself, some of its layers, or none. Each layer is handed on as soon as it is found.
void DrawAtLevel(ISymbol* symbol, LONG level, const std::function<void(ISymbol*)>& draw);

/// Calls `draw` once for each kind of `symbol` (which may be null) that draws at `level` as a whole: one at that level,
/// or one whose layers choose, with its visible layers of other levels hidden until `draw` returns.
void DrawWholeAtLevel(ISymbol* symbol, LONG level, const std::function<void()>& draw);

}  // namespace quor::plotra
