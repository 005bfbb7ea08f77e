#pragma once

#include "corvel/facet.h"
#include "orlan/dynamic_legend_layer.h"

namespace quor::plotra::corvel {

/// The layer's legend, which is its renderer's, and the counts of the legend's classes.
class DynamicLegend final : public CorvelFacet<ILegendInfo, DynamicLegendLayer> {
 public:
  explicit DynamicLegend(Corvel& layer);

  // ILegendInfo. E_NOTIMPL when the renderer has no legend.
  HRESULT get_LegendGroupCount(LONG* count) override;
  HRESULT get_LegendGroup(LONG index, ILegendGroup** group) override;
  HRESULT get_LegendItem(IUnknown** item) override;
  HRESULT get_SymbolsAreGraduated(VARIANT_BOOL* graduated) override;
  HRESULT put_SymbolsAreGraduated(VARIANT_BOOL graduated) override;

 private:
  IUnknown* CountedLayer() override;

  template <class... Arguments>
  HRESULT AskRenderer(HRESULT (ILegendInfo::*method)(Arguments...), Arguments... arguments) const;
};

}  // namespace quor::plotra::corvel
