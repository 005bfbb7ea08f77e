/*
 * Works out the order in which a group's direct children are drawn, either once each at a given
 * level or once for each symbol level found inside them. Nested layers add entries, but each entry
 * names the direct child that contains them.
 */
#include "grouplayers/group/draw_list.h"

#include <algorithm>
#include <limits>

#include "orlan/renderer_levels.h"
#include "plotra/corvel.h"
#include "plotra/coverage_annotation.h"

namespace quor::plotra {
namespace {

// Sorting is ascending, so these two groups come ahead of levels from 0 up, and annotation comes
// last.
constexpr LONG kKeyOfOtherLayers = -3;
constexpr LONG kKeyWithoutLevels = -2;
constexpr LONG kKeyOfAnnotation = std::numeric_limits<LONG>::max();

void InsertRendererLevels(DrawList& list, ILayer* owner, ILevelRenderer* renderer) {
  for (const LONG level : LevelArrayOf(renderer)) list.push_back({owner, level});
}

void InsertLayerByLevels(DrawList& list, ILayer* layer, ILayer* owner) {
  if (!layer) return;
  if (const auto features = As<IGeoCorvel>(layer)) {
    if (const auto renderer = As<ILevelRenderer>(Get(features, &IGeoCorvel::get_Renderer))) {
      InsertRendererLevels(list, owner, renderer);
    } else {
      list.push_back({owner, kKeyWithoutLevels});
    }
  } else {
    list.push_back({owner, Is<IDrawAnnotationGeometry>(owner) ? kKeyOfAnnotation : kKeyOfOtherLayers});
  }
  for (const auto& child : ChildrenOf(layer)) InsertLayerByLevels(list, child, owner);
}

}  // namespace

DrawList ListAtLevel(const LayerList& children, LONG level) {
  DrawList list;
  for (auto child = children.rbegin(); child != children.rend(); ++child) list.push_back({*child, level});
  return list;
}

DrawList ListByLevels(const LayerList& children) {
  DrawList list;
  for (const auto& child : children) InsertLayerByLevels(list, child, child);
  // Reversing before the stable sort puts later children first among equal keys. A and B with
  // levels 0 and 1 each become B0 A0 B1 A1.
  std::ranges::reverse(list);
  std::ranges::stable_sort(list, {}, &DrawEntry::key);
  return list;
}

}  // namespace quor::plotra
