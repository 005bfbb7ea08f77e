// The areas that layers draw and search.
#pragma once

#include "plotra/host/display.h"
#include "plotra/host/geometry.h"
#include "qvcore/object.h"

namespace quor {

/// What `display` wants drawn; null when it does not say.
inline ComPtr<IGeometry> DrawAreaOf(IDisplay* display) {
  return Get(As<IDisplayDrawArea>(display), &IDisplayDrawArea::get_DrawArea);
}

/// Scales `region` about `center` by the factors that would add `margin` to every side of `measure`, so that a region
/// that is no envelope keeps its form.
void GrowRegion(IGeometry* region, IPoint* center, IEnvelope* measure, double margin);

}  // namespace quor
