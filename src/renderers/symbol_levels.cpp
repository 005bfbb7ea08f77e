#include "renderers/symbol_levels.h"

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
  /// Visibility is only consulted for a layer that has a level.
  bool TakesPart() const { return visible || !level; }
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

}  // namespace

SymbolKind KindOf(IUnknown* symbol) {
  if (Is<IMarkerSymbol>(symbol)) return SymbolKind::Marker;
  if (Is<ILineSymbol>(symbol)) return SymbolKind::Line;
  return Is<IFillSymbol>(symbol) ? SymbolKind::Fill : SymbolKind::None;
}

void CollectLevels(ISymbol* symbol, std::set<LONG>& levels) {
  const auto own_level = OwnLevelOf(symbol);
  if (!own_level) return;
  if (*own_level != kLevelsInLayers) {
    levels.insert(*own_level);
  } else if (const auto layers = LayersOf(symbol)) {
    for (const SymbolLayer& layer : *layers) {
      if (layer.TakesPart()) levels.insert(layer.Level());
    }
  }
}

std::vector<ComPtr<ISymbol>> SymbolsAtLevel(ISymbol* symbol, LONG level) {
  std::vector<ComPtr<ISymbol>> symbols;
  const auto own_level = OwnLevelOf(symbol);
  if (!own_level) return symbols;
  if (*own_level >= 0) {
    if (*own_level == level) symbols.emplace_back(symbol);
  } else if (const auto layers = LayersOf(symbol)) {
    for (const SymbolLayer& layer : *layers) {
      if (layer.TakesPart() && layer.Level() == level) symbols.push_back(layer.symbol);
    }
  }
  return symbols;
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
