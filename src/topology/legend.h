#pragma once

#include "orlan/dynamic_legend_layer.h"
#include "topology/facet.h"

namespace quor::plotra::topology {

/// One legend group for each category that has a renderer, and the counts of their classes.
class Legend final : public TopologyFacet<ILegendInfo, DynamicLegendLayer> {
 public:
  explicit Legend(TopologyLayer& layer) : LayerFacet(layer) { SetCountingObject(Create<IPolygon>(CLSID_Polygon)); }

  // ILegendInfo
  HRESULT get_LegendGroupCount(LONG* count) override;
  /// The renderer's own first group, which gets the category's title as its heading. E_FAIL when it has none.
  HRESULT get_LegendGroup(LONG index, ILegendGroup** group) override;
  HRESULT get_LegendItem(IUnknown** item) override;
  HRESULT get_SymbolsAreGraduated(VARIANT_BOOL* graduated) override { return Answer(graduated, false); }
  HRESULT put_SymbolsAreGraduated(VARIANT_BOOL /*graduated*/) override { return E_FAIL; }

 private:
  IUnknown* CountedLayer() override;
};

}  // namespace quor::plotra::topology
