/*
 * Works out which symbol levels a symbol draws at, and draws the share that belongs to one level.
 * KindLevels holds the logic once and is instantiated for markers, lines and fills; the public
 * functions run the three in that order, so a symbol of several kinds is handled once for each. A
 * symbol has a level of its own, has none and counts as ground, or leaves the choice to its
 * layers.
 */
#include "renderers/symbol_levels.h"

#include <functional>
#include <optional>

#include "qvcore/property.h"
#include "qvcore/result.h"

namespace quor::plotra {
namespace {

constexpr LONG kGroundLevel = 0;  // of whatever has no IMapLevel
// As a symbol's own level, this means that each layer brings its level.
constexpr LONG kLevelsInLayers = -1;

std::optional<LONG> MapLevelOf(IUnknown* symbol) {
  const auto level = As<IMapLevel>(symbol);
  return level ? std::optional{Get(level, &IMapLevel::get_MapLevel)} : std::nullopt;
}

/// What a symbol of one kind draws at each level, through that kind's own interfaces alone.
template <class IKind, class IMultiLayer>
struct KindLevels {
  // For example, a symbol at -1 whose visible layers have level 3 and no level, and whose hidden
  // layer has level 5, adds 3 and 0. A symbol at -1 that cannot list its layers adds nothing.
  static void Collect(ISymbol* symbol, std::set<LONG>& levels) {
    if (!Is<IKind>(symbol)) return;
    const auto own_level = MapLevelOf(symbol);
    if (!own_level) {
      levels.insert(kGroundLevel);
    } else if (*own_level != kLevelsInLayers) {
      levels.insert(*own_level);
    } else if (const auto layered = As<IMultiLayer>(symbol)) {
      const auto visibility = As<ILayerVisible>(symbol);
      const LONG count = Get(layered, &IMultiLayer::get_LayerCount);
      for (LONG index = 0; index < count; ++index) {
        const auto level = MapLevelOf(Get(layered, &IMultiLayer::get_Layer, index));
        // A layer without a level counts as ground, and its visibility is not asked; Draw chooses
        // in the same way.
        if (!level) {
          levels.insert(kGroundLevel);
        } else if (!visibility || Get(visibility, &ILayerVisible::get_LayerVisible, index)) {
          levels.insert(*level);
        }
      }
    }
  }

  /// The symbol is asked for both interfaces of the kind before anything else, whatever it turns out to be.
  static void Draw(ISymbol* symbol, LONG level, const std::function<void(ISymbol*)>& draw) {
    const bool of_kind = Is<IKind>(symbol);
    const auto layered = As<IMultiLayer>(symbol);
    if (!of_kind) return;
    const auto own_level = MapLevelOf(symbol);
    if (!own_level) {
      if (level == kGroundLevel) draw(symbol);
    } else if (*own_level >= 0) {
      if (*own_level == level) draw(symbol);
    } else if (layered) {
      const auto visibility = As<ILayerVisible>(symbol);
      const LONG count = Get(layered, &IMultiLayer::get_LayerCount);
      for (LONG index = 0; index < count; ++index) {
        // The layer itself is handed to `draw`, not the whole symbol, so nothing has to be hidden.
        const auto layer = As<ISymbol>(Get(layered, &IMultiLayer::get_Layer, index));
        const auto layer_level = MapLevelOf(layer);
        if (!layer_level
                ? level == kGroundLevel
                : *layer_level == level && (!visibility || Get(visibility, &ILayerVisible::get_LayerVisible, index))) {
          draw(layer);
        }
      }
    }
  }

  /// Draws with the whole symbol, hiding its visible layers of other levels meanwhile. A symbol that leaves its
  /// levels to layers that it cannot list or hide draws nothing.
  static void DrawWhole(ISymbol* symbol, LONG level, const std::function<void()>& draw) {
    if (!Is<IKind>(symbol)) return;
    const auto own_level = MapLevelOf(symbol);
    // The whole symbol belongs to this level, so no layer is touched.
    if (own_level.value_or(kGroundLevel) == level) return draw();
    if (!own_level || *own_level >= 0) return;
    const auto layered = As<IMultiLayer>(symbol);
    const auto visibility = As<ILayerVisible>(symbol);
    if (!layered || !visibility) return;
    // Holds only the layers that this call hides, so a layer that was hidden before stays hidden
    // afterwards.
    std::vector<LONG> hidden;
    // Set up before the first layer is hidden, so the layers come back even when `draw` or a later
    // step throws.
    const ScopeExit show{[&] {
      for (const LONG index : hidden) visibility->put_LayerVisible(index, VARIANT_TRUE);
    }};
    const LONG count = Get(layered, &IMultiLayer::get_LayerCount);
    for (LONG index = 0; index < count; ++index) {
      if (!Get(visibility, &ILayerVisible::get_LayerVisible, index)) continue;
      // With visible layers at levels 0 and 2 and level 2 asked for, the first is hidden during
      // the draw and the second stays. A layer without a level counts as 0.
      if (MapLevelOf(Get(layered, &IMultiLayer::get_Layer, index)).value_or(kGroundLevel) == level) continue;
      visibility->put_LayerVisible(index, VARIANT_FALSE);
      hidden.push_back(index);
    }
    // Called even when no visible layer is left.
    draw();
  }
};

using MarkerLevels = KindLevels<IMarkerSymbol, IMultiLayerMarkerSymbol>;
using LineLevels = KindLevels<ILineSymbol, IMultiLayerLineSymbol>;
using FillLevels = KindLevels<IFillSymbol, IMultiLayerFillSymbol>;

}  // namespace

// The first kind that matches wins, so a symbol that is both marker and fill is reported as a
// marker, although the functions below treat it as both.
SymbolKind KindOf(IUnknown* symbol) {
  if (Is<IMarkerSymbol>(symbol)) return SymbolKind::Marker;
  if (Is<ILineSymbol>(symbol)) return SymbolKind::Line;
  return Is<IFillSymbol>(symbol) ? SymbolKind::Fill : SymbolKind::None;
}

void CollectLevels(ISymbol* symbol, std::set<LONG>& levels) {
  if (!symbol) return;
  MarkerLevels::Collect(symbol, levels);
  LineLevels::Collect(symbol, levels);
  FillLevels::Collect(symbol, levels);
}

void DrawAtLevel(ISymbol* symbol, LONG level, const std::function<void(ISymbol*)>& draw) {
  if (!symbol) return;
  MarkerLevels::Draw(symbol, level, draw);
  LineLevels::Draw(symbol, level, draw);
  FillLevels::Draw(symbol, level, draw);
}

void DrawWholeAtLevel(ISymbol* symbol, LONG level, const std::function<void()>& draw) {
  if (!symbol) return;
  MarkerLevels::DrawWhole(symbol, level, draw);
  LineLevels::DrawWhole(symbol, level, draw);
  FillLevels::DrawWhole(symbol, level, draw);
}

}  // namespace quor::plotra
