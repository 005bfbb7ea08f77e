#pragma once

#include <set>

#include "plotra/renderer.h"
#include "qvcore/property.h"

namespace quor {

/// The symbol levels that a renderer draws; none for null.
inline std::set<LONG> LevelsOf(ILevelRenderer* renderer) {
  const Variant value = Get(renderer, &ILevelRenderer::get_LevelArray);
  const SafeArray array{value};
  const auto levels = array.Elements<LONG>(VT_I4);
  return {levels.begin(), levels.end()};
}

}  // namespace quor
