#pragma once

#include "plotra/com.h"

struct ILayer;

namespace quor::LayerTypes {

enum class Type : LONG {
  Other = 0,
  Point = 3,
  Multipoint = 4,
  Line = 5,
  Polygon = 6,
  Multipatch = 7,
  Dimension = 21,
  Annotation = 22,
};

/// What kind of features a layer shows. `Other` for a layer without a feature class, and for null.
Type DetermineType(ILayer* layer);

}  // namespace quor::LayerTypes
