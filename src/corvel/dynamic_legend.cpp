/*
 * Answers the legend questions of a layer by passing them to the layer's current renderer, so no
 * legend is stored here. Each getter puts a default in its out parameter and then goes through
 * AskRenderer, which looks the renderer up anew on each call.
 */
#include "corvel/dynamic_legend.h"

#include "corvel/corvel.h"

namespace quor::plotra::corvel {

DynamicLegend::DynamicLegend(Corvel& layer) : LayerFacet(layer) {
  // Moves the boundary out of the layer's furnishings, so later code must not count on finding it
  // there.
  SetCountingObject(std::move(layer.furnishings.legend_boundary));
}

template <class... Arguments>
HRESULT DynamicLegend::AskRenderer(HRESULT (ILegendInfo::*method)(Arguments...), Arguments... arguments) const {
  // A renderer that lacks ILegendInfo ends as E_NOTIMPL, and a getter's default then stands, such
  // as a count of 0.
  const auto legend = As<ILegendInfo>(layer_.symbology.Renderer());
  return legend ? (legend.Get()->*method)(arguments...) : E_NOTIMPL;
}

HRESULT DynamicLegend::get_LegendGroupCount(LONG* count) {
  RETURN_IF_FAILED(Answer(count, 0));
  return AskRenderer(&ILegendInfo::get_LegendGroupCount, count);
}

HRESULT DynamicLegend::get_LegendGroup(LONG index, ILegendGroup** group) {
  RETURN_IF_FAILED(Answer(group, nullptr));
  return AskRenderer(&ILegendInfo::get_LegendGroup, index, group);
}

HRESULT DynamicLegend::get_LegendItem(IUnknown** item) {
  RETURN_IF_FAILED(Answer(item, nullptr));
  return AskRenderer(&ILegendInfo::get_LegendItem, item);
}

HRESULT DynamicLegend::get_SymbolsAreGraduated(VARIANT_BOOL* graduated) {
  RETURN_IF_FAILED(Answer(graduated, false));
  return AskRenderer(&ILegendInfo::get_SymbolsAreGraduated, graduated);
}

HRESULT DynamicLegend::put_SymbolsAreGraduated(VARIANT_BOOL graduated) {
  return AskRenderer(&ILegendInfo::put_SymbolsAreGraduated, graduated);
}

IUnknown* DynamicLegend::CountedLayer() { return layer_.Inner(); }

}  // namespace quor::plotra::corvel
