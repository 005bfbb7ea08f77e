#pragma once

#include <vector>

#include "grouplayers/group/children.h"

namespace quor::plotra {

/// One draw of a direct child. The key is handed to it as its map level.
struct DrawEntry {
  ComPtr<ILayer> layer;
  LONG key;
};

/// By ascending key, and among equal keys from the last child to the first.
using DrawList = std::vector<DrawEntry>;

/// Each child once.
DrawList ListAtLevel(const LayerList& children, LONG level);

/// Each child once for every symbol level of every feature layer inside it.
DrawList ListByLevels(const LayerList& children);

}  // namespace quor::plotra
