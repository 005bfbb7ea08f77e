// How a topology layer draws.

#include "orlan/features.h"
#include "topology/topology_layer.h"

namespace quor::plotra::topology {
namespace {

/// Whether the topology has errors of the category's kind of geometry.
bool HasErrors(ITopology* topology, LONG category) {
  VARIANT_BOOL points = VARIANT_FALSE;
  VARIANT_BOOL lines = VARIANT_FALSE;
  VARIANT_BOOL areas = VARIANT_FALSE;
  PassOn(topology, &ITopologyErrors::GetErrorKinds, &points, &lines, &areas);
  const VARIANT_BOOL by_category[kDirtyAreas] = {areas, lines, points, areas, lines, points};
  return by_category[category] == VARIANT_TRUE;
}

}  // namespace

HRESULT TopologyLayer::get_SupportedDrawPhases(LONG* phases) {
  return Answer(phases, static_cast<LONG>(quorDrawPhase::Geography) | static_cast<LONG>(quorDrawPhase::Selection));
}

HRESULT TopologyLayer::Draw(quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) try {
  if (!display) return E_UNEXPECTED;
  if (!settings_.visible || !categories.IsBound()) return S_OK;

  for (LONG category = 0; category < kDirtyAreas; ++category) {
    const auto sub_layer = categories.SubLayer(category);
    if (!sub_layer || !categories.Renderers()[category] || !HasErrors(categories.Topology(), category)) continue;
    // A category that fails hides neither the others nor the rest of the map.
    sub_layer->Draw(phase, display, cancel);
  }
  // Dirty areas are not counted, and a count must not paint.
  if (phase == quorDrawPhase::Geography && !legend.Counter().IsCounting()) DrawDirtyAreas(display, cancel);
  SetDrawingPropertiesChanged(false);
  return S_OK;
}
CATCH_RETURN()

void TopologyLayer::DrawDirtyAreas(IDisplay* display, ITrackCancel* cancel) {
  const auto sub_layer = As<IDisplayFilterManager>(categories.SubLayer(kDirtyAreas));
  const auto renderer = As<ISimpleRenderer>(categories.Renderers()[kDirtyAreas]);
  if (!sub_layer || !renderer) return;

  auto envelope = Get(display, &IDisplay::get_DrawEnvelope);
  const auto dirty_areas = As<ITopologyDirtyAreas>(categories.Topology());
  if (!dirty_areas) return;
  const auto data_reference = Get(&georeference, &IGeoDataset::get_SpatialReference);
  const ComPtr<ISpatialReference> map_reference = georeference.MapReference();
  // Whenever the two differ, the areas are projected, into no reference at all when the map has none.
  const auto projected = [projects = !SameObject(data_reference, map_reference)]<class I>(
                             ComPtr<I> geometry, ISpatialReference* reference) {
    if (!projects) return geometry;
    const auto copy = CloneOf(geometry);
    if (copy) copy->Project(reference);
    return copy;
  };

  envelope = projected(envelope, data_reference);
  const auto search = Get(dirty_areas, &ITopologyDirtyAreas::get_DirtyAreaSearch);
  const auto areas = Get(search, &IDirtyAreaSearch::Search, envelope, quorSpatialRelation::IndexIntersects);
  if (!areas) return;

  display->putref_Filter(As<IDisplayFilter>(Get(sub_layer, &IDisplayFilterManager::get_DisplayFilter)));
  const ScopeExit remove_filter{[&] { display->putref_Filter(nullptr); }};
  display->SetSymbol(Get(renderer, &ISimpleRenderer::get_Symbol));
  for (ComPtr<IFeature> area; areas->Next(area.Put()) == S_OK && !IsCancelled(cancel);) {
    display->DrawPolygon(projected(GetShape(area), map_reference));
  }
}

}  // namespace quor::plotra::topology
