// Finding places along a run of map points.
#pragma once

#include <array>
#include <vector>

#include "host/geometry/planar.h"

namespace quor::host {

/// A point and a direction.
struct Pose {
  WKSPoint point{};
  double radians = 0;

  /// The point that far ahead and to the left.
  WKSPoint Moved(double ahead, double left) const;
  /// The inverse of Moved: how far ahead (x) and to the left (y) `other` lies.
  WKSPoint Locate(const WKSPoint& other) const;
};

/// Clockwise from the lower left one. The x and y of `box` count ahead and to the left of `frame`.
std::array<WKSPoint, 4> CornersOf(const WKSEnvelope& box, const Pose& frame);

double LengthOf(Points path);

/// Beyond its ends the path goes straight on. `path` is not empty; one without length heads to the right.
Pose PoseAlong(Points path, double distance);

/// Fills `beside` with the path that runs `distance` to the left of `path`.
void OffsetPath(Points path, double distance, std::vector<WKSPoint>& beside);

}  // namespace quor::host
