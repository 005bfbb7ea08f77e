#pragma once

#include <optional>

#include "host/geometry/planar.h"

// Arithmetic on lines. Distances along a line count from its start through all its parts; with `extend`, the line goes
// straight on beyond its ends.
namespace quor::host {

double LengthOf(const WKSShape& line);

LONG EdgeCount(const WKSShape& line);
/// `index` must be below `EdgeCount`.
Edge EdgeAt(const WKSShape& line, LONG index);

/// The line must not be empty.
WKSPoint PointAlong(const WKSShape& line, double distance, bool extend);

struct NearestPlace {
  WKSPoint point;
  double distance_along;
  double distance_from;
  bool on_right_side;
};
/// The line must not be empty.
NearestPlace NearestPlaceOn(const WKSShape& line, const WKSPoint& point, bool extend);

/// The stretch between two distances; it runs backwards when `from` is the greater.
Figure Stretch(const WKSShape& line, double from, double to);

/// No edge longer than `max_length`, or nothing when that takes unreasonably many points.
std::optional<Figure> Densified(const WKSShape& line, double max_length);

/// Without the points that the line needs not to stay within `tolerance`.
Figure Generalized(const WKSShape& line, double tolerance);

/// Without the points that are not finite or lie within `tolerance` of the one before.
Figure WithoutRepeats(const WKSShape& line, double tolerance);

}  // namespace quor::host
