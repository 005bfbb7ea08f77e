#include "orlan/regions.h"

#include "orlan/pass_on.h"

namespace quor {

void GrowRegion(IGeometry* region, IPoint* center, IEnvelope* measure, double margin) {
  double width = Get(measure, &IEnvelope::get_Width);
  double height = Get(measure, &IEnvelope::get_Height);
  const double grown_width = width + 2 * margin;
  const double grown_height = height + 2 * margin;
  if (width == 0 || height == 0) {
    // No factor grows a side of no length.
    if (width == 0) width = grown_width;
    if (height == 0) height = grown_height;
    PassOn(region, &IEnvelope::Expand, width, height, VARIANT_FALSE);
  }
  PassOn(region, &IShapeTransform::Scale, center, grown_width / width, grown_height / height);
}

}  // namespace quor
