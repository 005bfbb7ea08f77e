#pragma once

#include <array>

#include "plotra/corvel.h"
#include "plotra/renderer.h"
#include "plotra/topology.h"
#include "topology/facet.h"

namespace quor::plotra::topology {

/// In drawing order, which is also that of the legend and the stream.
enum Category : LONG {
  kAreaErrors,
  kLineErrors,
  kPointErrors,
  kAreaExceptions,
  kLineExceptions,
  kPointExceptions,
  kDirtyAreas,
  kCategoryCount,
};

/// The bound topology, and the sub-layer and the renderer of each category.
class Categories final : public TopologyFacet<ITopologyLayer, ITopologyLayerImpl> {
 public:
  using RendererList = std::array<ComPtr<IFeatureRenderer>, kCategoryCount>;

  using LayerFacet::LayerFacet;

  bool IsBound() const { return topology_ != nullptr; }
  ITopology* Topology() const { return topology_; }
  /// Null while the layer is unbound.
  ComPtr<ICorvel> SubLayer(LONG category) const { return sub_layers_[category]; }
  /// Null for a category that is hidden. Its sub-layer cannot tell, since a bound Corvel always has a renderer.
  const RendererList& Renderers() const { return renderers_; }

  /// Binds `topology`, or nothing, with new sub-layers and the default renderers.
  void BuildCategories(ITopology* topology);

  /// Hands a value to each sub-layer that there is.
  template <class I, class Parameter>
  void PassToSubLayers(HRESULT (I::*setter)(Parameter), std::type_identity_t<Parameter> value) const {
    for (LONG category = 0; category < kCategoryCount; ++category) PassOn(SubLayer(category), setter, value);
  }

  // ITopologyLayer
  HRESULT get_Topology(ITopology** topology) override { return Answer(topology, topology_); }
  HRESULT putref_Topology(ITopology* topology) override;
  HRESULT get_Renderer(LONG category, IFeatureRenderer** renderer) override;
  HRESULT putref_Renderer(LONG category, IFeatureRenderer* renderer) override;

  // ITopologyLayerImpl
  HRESULT get_TopologyInfo(ITopologyInfo** info) override;

 private:
  /// The symbol of a new renderer is made once the renderer is.
  using SymbolMaker = ComPtr<ISymbol> (*)();

  void BuildDirtyAreas();
  void BuildErrors(Category errors, Category exceptions, quorGeometryType type, SymbolMaker make_symbol);
  void BuildSubLayer(Category category, IFeatureClass* feature_class, const wchar_t* definition = nullptr);
  void BuildRenderer(Category category, SymbolMaker make_symbol);

  ComPtr<ITopology> topology_;
  ComPtr<ITopologyInfo> info_;
  std::array<ComPtr<ICorvel>, kCategoryCount> sub_layers_;
  RendererList renderers_;
};

}  // namespace quor::plotra::topology
