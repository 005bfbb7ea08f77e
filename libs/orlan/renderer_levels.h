#pragma once

#include <set>
#include <vector>

#include "plotra/renderer.h"
#include "qvcore/property.h"

namespace quor {

/// The symbol levels as a renderer lists them; none for null, or when it answers no array of 32-bit numbers.
inline std::vector<LONG> LevelArrayOf(ILevelRenderer* renderer) {
  const Variant value = Get(renderer, &ILevelRenderer::get_LevelArray);
  const SafeArray array{value};
  const auto levels = array.Elements<LONG>(VT_I4);
  return {levels.begin(), levels.end()};
}

/// The same, ascending and each once.
inline std::set<LONG> LevelsOf(ILevelRenderer* renderer) {
  const std::vector<LONG> levels = LevelArrayOf(renderer);
  return {levels.begin(), levels.end()};
}

}  // namespace quor
