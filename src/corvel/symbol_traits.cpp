/*
 * Answers questions about symbols by the interfaces they support and, for symbols built of layers,
 * by asking the layers in turn. AnyLayer does the walking for the multi-layer kinds.
 * SymbolUsesDisplayFilter calls itself through it, so nested symbols are followed down to their
 * innermost layers.
 */
#include "corvel/symbol_traits.h"

#include <algorithm>
#include <iterator>

#include "orlan/legend.h"

namespace quor::plotra::corvel {
namespace {

/// Tests the layers of a multi-layer symbol until one passes. False for null.
template <class IMultiLayer, class Test>
bool AnyLayer(const ComPtr<IMultiLayer>& symbol, Test test) {
  for (LONG i = 0, count = Get(symbol, &IMultiLayer::get_LayerCount); i < count; ++i) {
    if (test(Get(symbol, &IMultiLayer::get_Layer, i).Get())) return true;
  }
  return false;
}

// A pattern fill is judged by the symbol that makes up its pattern, any other layer by itself.
bool FillLayerUsesDisplayFilter(IUnknown* layer) {
  const auto pattern = As<IPatternFillSymbol>(layer);
  return pattern ? SymbolUsesDisplayFilter(Get(pattern, &IPatternFillSymbol::get_PatternSymbol))
                 : SymbolUsesDisplayFilter(layer);
}

// A template line counts only if its template has both a nonzero interval and at least one pattern
// element. With an interval of 2 and no elements the answer is no.
bool LineSymbolNeedsRefresh(IUnknown* line) {
  if (Is<IRefreshedLineSymbol>(line) || Is<IRefreshedLineSymbol2>(line)) return true;
  if (!Is<ITemplateLineSymbol>(line)) return false;
  const auto dashes = Get(As<IDecoratedLineSymbol>(line), &IDecoratedLineSymbol::get_Template);
  return Get(dashes, &ILineTemplate::get_Interval) != 0 && Get(dashes, &ILineTemplate::get_PatternElementCount) != 0;
}

}  // namespace

std::vector<ComPtr<ISymbol>> LegendSymbolsOf(IUnknown* renderer) {
  std::vector<ComPtr<ISymbol>> symbols;
  for (const auto& legend_class : LegendClassesOf(As<ILegendInfo>(renderer))) {
    if (auto symbol = Get(legend_class, &ILegendClass::get_Symbol)) symbols.push_back(std::move(symbol));
  }
  return symbols;
}

// The layers of a multi-layer fill are tested as well, each by its own interface.
bool IsSpecialSymbol(IUnknown* symbol) {
  return Is<ISpecialSymbol>(symbol) || AnyLayer(As<IMultiLayerFillSymbol>(symbol), Is<ISpecialSymbol, IUnknown*>);
}

bool SymbolUsesDisplayFilter(IUnknown* symbol) {
  if (Is<IFilteredSymbol>(symbol)) return true;
  const bool kinds[] = {Is<IBlendingSymbol>(symbol), Is<ISpecialSymbol>(symbol), Is<IBlendingSymbol2>(symbol)};
  if (std::ranges::find(kinds, true) != std::end(kinds)) {
    // The symbol is asked once for each kind that it is, and its last answer counts. No answer counts as yes.
    VARIANT_BOOL uses = VARIANT_TRUE;
    const auto query = As<ISymbolFilterQuery>(symbol);
    for (const bool is_kind : kinds) {
      if (is_kind && query) query->get_UsesDisplayFilter(&uses);
    }
    return uses != VARIANT_FALSE;
  }
  // Fill layers go through their own helper, which looks into patterns; marker and line layers
  // come straight back to this function.
  if (const auto fills = As<IMultiLayerFillSymbol>(symbol)) return AnyLayer(fills, FillLayerUsesDisplayFilter);
  if (const auto markers = As<IMultiLayerMarkerSymbol>(symbol)) return AnyLayer(markers, SymbolUsesDisplayFilter);
  return AnyLayer(As<IMultiLayerLineSymbol>(symbol), SymbolUsesDisplayFilter);
}

// A fill is judged by its outline, which may itself have several layers. Without an outline the
// line tests say no, and the symbol's own interface decides.
bool SymbolNeedsRefresh(IUnknown* symbol) {
  const auto fill = As<IFillSymbol>(symbol);
  const auto line = fill ? Get(fill, &IFillSymbol::get_Outline) : As<ILineSymbol>(symbol);
  const auto lines = As<IMultiLayerLineSymbol>(line);
  return (lines ? AnyLayer(lines, LineSymbolNeedsRefresh) : LineSymbolNeedsRefresh(line)) ||
         Is<IRefreshedSymbol>(symbol);
}

}  // namespace quor::plotra::corvel
