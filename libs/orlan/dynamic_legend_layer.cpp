/*
 * Counts the features of legend classes by drawing the layer while its renderers are in counting
 * mode. UpdateCounts clears the old counts, finds the renderers that can count, switches them and
 * the layer's own counter on, draws the phases they need and switches them off again. The pending
 * flag falls only after a draw that neither failed nor was cancelled, so an interrupted count is
 * made again on the next call.
 */
#include "orlan/dynamic_legend_layer.h"

#include "orlan/features.h"
#include "plotra/corvel.h"
#include "plotra/layer_plugins.h"
#include "plotra/topology.h"
#include "qvcore/scoped_property.h"

namespace quor {
namespace {

using Renderers = std::vector<ComPtr<IDynamicLegendRenderer>>;

// The first interface that the layer answers to decides where its renderers come from. Those that
// cannot count are left out, so the list may be empty.
Renderers CountingRenderersOf(IUnknown* layer) {
  constexpr LONG kErrorCategories = 6;  // Dirty areas, which follow them, are not counted.
  Renderers renderers;
  const auto add = [&](IUnknown* renderer) {
    if (auto counting = As<IDynamicLegendRenderer>(renderer)) renderers.push_back(std::move(counting));
  };
  if (const auto features = As<IGeoCorvel>(layer)) {
    add(Get(features, &IGeoCorvel::get_Renderer));
  } else if (const auto rendered = As<IRenderedLayer>(layer)) {
    add(Get(rendered, &IRenderedLayer::get_Renderer));
  } else if (const auto topology = As<ITopologyLayer>(layer)) {
    for (LONG i = 0; i < kErrorCategories; ++i) add(Get(topology, &ITopologyLayer::get_Renderer, i));
  }
  return renderers;
}

/// Draws the phases that the renderers count in, with every feature passing once.
HRESULT DrawCountingPhases(IUnknown* owner, const Renderers& renderers, IDisplay* display, ITrackCancel* cancel) {
  const auto layer = As<ILayer>(owner);
  if (!layer) return E_FAIL;
  // These three hold for the drawing below and end with the function, also when a phase fails.
  // They have to be named objects: a temporary would end with its own statement.
  const ScopedProperty all_levels{owner, &IMapLevel::get_MapLevel, &IMapLevel::put_MapLevel, kAllDrawLevels};
  const ScopedProperty one_pass{owner, &ISymbolLevels::get_UseSymbolLevels, &ISymbolLevels::put_UseSymbolLevels,
                                VARIANT_FALSE};
  const ScopedProperty no_mask{owner, &IAdvancedLayerDrawingAdmin::get_DrawAsMask,
                               &IAdvancedLayerDrawingAdmin::put_DrawAsMask, VARIANT_FALSE};

  LONG phases = 0;
  // The flags of all renderers are merged, so a phase is drawn once even if several count in it.
  for (const auto& renderer : renderers) phases |= Get(renderer, &IDynamicLegendRenderer::get_DynamicLegendFlags);
  for (const auto phase : {quorDrawPhase::Geography, quorDrawPhase::Annotation, quorDrawPhase::Selection}) {
    // Geography starts without asking the tracker. A cancel skips the later phases but still ends
    // in S_OK, so the caller has to ask the tracker itself.
    const bool go_on = phase == quorDrawPhase::Geography || !IsCancelled(cancel);
    if (go_on && (phases & static_cast<LONG>(phase))) RETURN_IF_FAILED(layer->Draw(phase, display, cancel));
  }
  return S_OK;
}

}  // namespace

HRESULT DynamicLegendLayer::UpdateCounts(LONG mode, IDisplay* display, IGeometry* area, ITrackCancel* cancel) try {
  if (!update_pending_) return S_OK;
  IUnknown* layer = CountedLayer();
  ClearCounts(As<ILegendInfo>(layer));
  // The counts are cleared by now, and the update stays pending until a call brings an area.
  if (!area) return S_OK;
  const Renderers renderers = CountingRenderersOf(layer);
  if (renderers.empty()) return E_NOTIMPL;

  {
    // Set up before counting begins, so that an error in any step below still takes the renderers
    // and the counter out of counting mode.
    const ScopeExit end_count{[&] {
      for (const auto& renderer : renderers) renderer->ResetDynamicLegendState();
      counter_.End();
    }};
    counter_.Begin(mode, display, area);
    for (const auto& renderer : renderers) renderer->SetDynamicLegendState(mode, display, area);
    RETURN_IF_FAILED(DrawCountingPhases(layer, renderers, display, cancel));
  }
  update_pending_ = IsCancelled(cancel);
  return S_OK;
}
CATCH_RETURN()

}  // namespace quor
