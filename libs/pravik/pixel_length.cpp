/*
 * Turns a count of pixels into data units by laying a level line of that length across the middle
 * of the visible map and measuring it once projected.
 */
#include "pravik/pixel_length.h"

#include <cmath>
#include <iterator>

#include "plotra/host/display.h"
#include "plotra/host/geometry.h"
#include "plotra/host/spatial_reference.h"
#include "qvcore/property.h"

namespace quor {

double GetPixelLength(IDisplayTransformation* transformation, ISpatialReference* map_reference,
                      ISpatialReference* data_reference, LONG pixels) {
  const double on_map = Get(transformation, &IDisplayTransformation::get_PixelSize) * pixels;
  if (!map_reference || !data_reference || SameObject(map_reference, data_reference)) return on_map;

  const auto visible = Get(transformation, &IDisplayTransformation::get_VisibleBounds);
  const auto line = Create<IPolyline>(CLSID_Polyline);
  const auto points = As<IPointCollection>(line);
  if (!visible || !points) return on_map;

  const WKSPoint middle = Get(visible, &IGeometry::QueryBounds).Center();
  // With a pixel size of 10 and 3 pixels, the ends are x and x + 30.
  const WKSPoint ends[] = {middle, {middle.x + on_map, middle.y}};
  points->SetWKSPoints(std::size(ends), ends);
  // Project converts from the reference the line already has, so this must come first.
  line->putref_SpatialReference(map_reference);
  line->Project(data_reference);
  const double in_data = Get(line, &ICurve::get_Length);
  // A NaN or infinite length becomes 0.
  return std::isfinite(in_data) ? in_data : 0;
}

}  // namespace quor
