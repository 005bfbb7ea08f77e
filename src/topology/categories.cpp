/*
 * Binds a topology by giving each category a sub-layer over the matching feature class and, where
 * it is to be seen, a renderer. BuildCategories drops everything of the former topology before it
 * builds anew, and putref_Topology wraps it to carry the renderers over. A sub-layer has to exist
 * before its renderer is set, because putref_Renderer passes the renderer on to the sub-layer of
 * the same index.
 */
#include "topology/categories.h"

#include <algorithm>

#include "orlan/dataset_helpers.h"
#include "plotra/layer_definition.h"
#include "qvcore/registry.h"
#include "topology/default_symbols.h"
#include "topology/topology_layer.h"

namespace quor::plotra::topology {
namespace {

bool ShowsDirtyAreasByChoice() {
  // A missing value counts as 0, which means hidden; any other number shows the areas.
  return CRegKey::Open(HKEY_CURRENT_USER, L"Software\\QUOR\\Ravell").Number(L"ShowDirtyAreas").value_or(0) != 0;
}

}  // namespace

void Categories::BuildCategories(ITopology* topology) {
  topology_ = topology;
  info_.Reset();
  sub_layers_ = {};
  renderers_ = {};
  // Unbinding ends here, with every sub-layer and renderer gone.
  if (!topology_) return;

  BuildDirtyAreas();
  BuildErrors(kAreaErrors, kAreaExceptions, quorGeometryType::Polygon, &CreateAreaErrorSymbol);
  BuildErrors(kLineErrors, kLineExceptions, quorGeometryType::Polyline, &CreateLineErrorSymbol);
  BuildErrors(kPointErrors, kPointExceptions, quorGeometryType::Point, &CreatePointErrorSymbol);
  layer_.error_selection.ListRuleTypesOf(topology_);
  layer_.effects.put_Transparency(layer_.effects.Transparency());
}

// This sub-layer never draws. It exists even while dirty areas are hidden, since it holds the filter and the effects.
void Categories::BuildDirtyAreas() {
  // The probe is released at once: all that matters is whether an object of its class can be made.
  const bool probed = Create<IDirtyAreaProbe>(CLSID_DirtyAreaProbe) != nullptr;
  BuildSubLayer(kDirtyAreas, Get(As<ITopologyDirtyAreas>(topology_), &ITopologyDirtyAreas::get_DirtyAreaClass));
  if (probed || ShowsDirtyAreasByChoice()) BuildRenderer(kDirtyAreas, &CreateDirtyAreaSymbol);
}

// Errors and exceptions of one shape share a feature class and are told apart by the filter on
// IsException. Only the errors get a renderer, so exceptions start out hidden.
void Categories::BuildErrors(Category errors, Category exceptions, quorGeometryType type, SymbolMaker make_symbol) {
  const auto feature_class = Get(As<ITopologyErrors>(topology_), &ITopologyErrors::get_ErrorClass, type);
  BuildSubLayer(errors, feature_class, L"IsException = 0");
  BuildRenderer(errors, make_symbol);
  BuildSubLayer(exceptions, feature_class, L"IsException = 1");
}

void Categories::BuildSubLayer(Category category, IFeatureClass* feature_class, const wchar_t* definition) {
  const auto sub_layer = Create<ICorvel>(CLSID_Corvel);
  if (!sub_layer) return;
  if (feature_class) sub_layer->putref_FeatureClass(feature_class);
  if (ISpatialReference* reference = layer_.georeference.MapReference()) sub_layer->putref_SpatialReference(reference);
  if (definition) PassOn(sub_layer, &ICorvelDefinition::put_DefinitionExpression, BString{definition});
  sub_layers_[category] = sub_layer;
}

void Categories::BuildRenderer(Category category, SymbolMaker make_symbol) {
  const auto renderer = Create<IFeatureRenderer>(CLSID_SimpleRenderer);
  PassOn(renderer, &ISimpleRenderer::putref_Symbol, make_symbol());
  putref_Renderer(category, renderer);
}

HRESULT Categories::putref_Topology(ITopology* topology) try {
  // Unbinding keeps the name, to connect from later.
  if (topology) layer_.data_source.SetName(NameObjectOf(topology));
  // A copy, because BuildCategories empties the member.
  const RendererList earlier = renderers_;
  BuildCategories(topology);
  // With no earlier renderer, as at the first binding, the defaults just built stay. Otherwise the
  // earlier ones replace them, even after unbinding, so that they wait there for the next
  // topology.
  if (std::ranges::none_of(earlier, [](IFeatureRenderer* renderer) { return renderer != nullptr; })) return S_OK;
  // The nulls too: a category that was hidden stays so.
  for (LONG category = 0; category < kCategoryCount; ++category) putref_Renderer(category, earlier[category]);
  return S_OK;
}
CATCH_RETURN()

HRESULT Categories::get_Renderer(LONG category, IFeatureRenderer** renderer) {
  RETURN_IF_FAILED(Answer(renderer, nullptr));
  return HasIndex(renderers_, category) ? Answer(renderer, renderers_[category]) : DISP_E_BADINDEX;
}

HRESULT Categories::putref_Renderer(LONG category, IFeatureRenderer* renderer) {
  if (!HasIndex(renderers_, category)) return DISP_E_BADINDEX;
  layer_.SetDrawingPropertiesChanged();
  renderers_[category] = renderer;
  // A null only hides the category; the sub-layer keeps the renderer it had.
  if (renderer) PassOn(SubLayer(category), &IGeoCorvel::putref_Renderer, renderer);
  return S_OK;
}

HRESULT Categories::get_TopologyInfo(ITopologyInfo** info) {
  RETURN_IF_FAILED(Answer(info, nullptr));
  // Made at the first request and kept until the next BuildCategories. An unbound layer answers
  // null with S_OK.
  if (topology_ && !info_) {
    const auto made = Create<ITopologyInfo>(CLSID_TopologyInfo);
    RETURN_IF_FAILED(made ? made->putref_Topology(topology_) : E_FAIL);
    info_ = made;
  }
  return Answer(info, info_);
}

}  // namespace quor::plotra::topology
