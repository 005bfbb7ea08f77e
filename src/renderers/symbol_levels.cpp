#include "renderers/symbol_levels.h"

#include <functional>
#include <optional>

#include "qvcore/property.h"

namespace quor::plotra {
namespace {

constexpr LONG kGroundLevel = 0;  // of whatever has no IMapLevel
constexpr LONG kLevelsInLayers = -1;

struct SymbolLayer {
  ComPtr<ISymbol> symbol;
  std::optional<LONG> level;
  bool visible;

  LONG Level() const { return level.value_or(kGroundLevel); }
};
using SymbolLayers = std::vector<SymbolLayer>;

std::optional<LONG> MapLevelOf(IUnknown* symbol) {
  const auto level = As<IMapLevel>(symbol);
  return level ? std::optional{Get(level, &IMapLevel::get_MapLevel)} : std::nullopt;
}

template <class IMultiLayer>
std::optional<SymbolLayers> LayersThrough(ISymbol* symbol) {
  const auto layered = As<IMultiLayer>(symbol);
  if (!layered) return std::nullopt;
  const auto visibility = As<ILayerVisible>(symbol);
  SymbolLayers layers;
  const LONG count = Get(layered, &IMultiLayer::get_LayerCount);
  for (LONG index = 0; index < count; ++index) {
    const auto layer = Get(layered, &IMultiLayer::get_Layer, index);
    const bool visible = !visibility || Get(visibility, &ILayerVisible::get_LayerVisible, index);
    layers.push_back({As<ISymbol>(layer), MapLevelOf(layer), visible});
  }
  return layers;
}

/// Nothing for a symbol that is not made of layers.
std::optional<SymbolLayers> LayersOf(ISymbol* symbol) {
  if (auto layers = LayersThrough<IMultiLayerMarkerSymbol>(symbol)) return layers;
  if (auto layers = LayersThrough<IMultiLayerLineSymbol>(symbol)) return layers;
  return LayersThrough<IMultiLayerFillSymbol>(symbol);
}

/// Nothing for a symbol of no kind, which lies on no level.
std::optional<LONG> OwnLevelOf(ISymbol* symbol) {
  if (KindOf(symbol) == SymbolKind::None) return std::nullopt;
  return MapLevelOf(symbol).value_or(kGroundLevel);
}

/// What a symbol of one kind draws at each level, through that kind's own interfaces alone.
template <class IKind, class IMultiLayer>
struct KindLevels {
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
        if (!level) {
          levels.insert(kGroundLevel);
        } else if (!visibility || Get(visibility, &ILayerVisible::get_LayerVisible, index)) {
          levels.insert(*level);
        }
      }
    }
  }

  static void Draw(ISymbol* symbol, LONG level, const std::function<void(ISymbol*)>& draw) {
    if (!Is<IKind>(symbol)) return;
    const auto own_level = MapLevelOf(symbol);
    if (!own_level) {
      if (level == kGroundLevel) draw(symbol);
    } else if (*own_level >= 0) {
      if (*own_level == level) draw(symbol);
    } else if (const auto layered = As<IMultiLayer>(symbol)) {
      const auto visibility = As<ILayerVisible>(symbol);
      const LONG count = Get(layered, &IMultiLayer::get_LayerCount);
      for (LONG index = 0; index < count; ++index) {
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
};

using MarkerLevels = KindLevels<IMarkerSymbol, IMultiLayerMarkerSymbol>;
using LineLevels = KindLevels<ILineSymbol, IMultiLayerLineSymbol>;
using FillLevels = KindLevels<IFillSymbol, IMultiLayerFillSymbol>;

}  // namespace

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

LevelIsolation::LevelIsolation(ISymbol* symbol, LONG level) : visibility_(As<ILayerVisible>(symbol)) {
  const auto own_level = OwnLevelOf(symbol);
  draws_ = own_level == level;
  if (draws_ || !own_level || *own_level >= 0 || !visibility_) return;
  const auto layers = LayersOf(symbol);
  if (!layers) return;
  for (LONG index = 0; HasIndex(*layers, index); ++index) {
    if ((*layers)[index].visible && (*layers)[index].Level() != level) hidden_.push_back(index);
  }
  for (const LONG index : hidden_) visibility_->put_LayerVisible(index, VARIANT_FALSE);
  draws_ = true;
}

LevelIsolation::~LevelIsolation() {
  for (const LONG index : hidden_) visibility_->put_LayerVisible(index, VARIANT_TRUE);
}

}  // namespace quor::plotra
