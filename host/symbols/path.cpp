/*
 * Converts distances along a run of points into places with a direction, and builds paths parallel
 * to it. Pose does the turning in both directions, and the other functions express their results
 * through it. Angles are in radians, counted from the x axis towards the y axis. Walks along a
 * path skip repeated points, since two equal points give no direction.
 */
#include "host/symbols/path.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>

namespace quor::host {
namespace {

/// Keeps the corner of a hairpin bend within twice the offset.
constexpr double kSharpestMitre = 0.5;

double Direction(const WKSPoint& from, const WKSPoint& to) { return std::atan2(to.y - from.y, to.x - from.x); }

WKSPoint MitreCorner(const WKSPoint& corner, double arriving, double leaving, double distance) {
  // The remainder takes the short way round: arriving at 170 degrees and leaving at -170 is a turn
  // of 20, not -340, so the corner faces 180.
  const double half_turn = std::remainder(leaving - arriving, 2 * std::numbers::pi) / 2;
  // A right-angle bend has a half turn of 45 degrees, so a distance of 1 becomes about 1.41 along
  // the bisector, where the two offset sides meet.
  return Pose{corner, arriving + half_turn}.Moved(0, distance / std::max(std::cos(half_turn), kSharpestMitre));
}

}  // namespace

WKSPoint Pose::Moved(double ahead, double left) const {
  const double cosine = std::cos(radians);
  const double sine = std::sin(radians);
  return {point.x + ahead * cosine - left * sine, point.y + ahead * sine + left * cosine};
}

WKSPoint Pose::Locate(const WKSPoint& other) const {
  return Pose{{0, 0}, -radians}.Moved(other.x - point.x, other.y - point.y);
}

std::array<WKSPoint, 4> CornersOf(const WKSEnvelope& box, const Pose& frame) {
  return {frame.Moved(box.xmin, box.ymin), frame.Moved(box.xmin, box.ymax), frame.Moved(box.xmax, box.ymax),
          frame.Moved(box.xmax, box.ymin)};
}

double LengthOf(Points path) {
  double length = 0;
  for (std::size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);
  return length;
}

Pose PoseAlong(Points path, double distance) {
  std::size_t end = 0;
  double beyond_end = distance;
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (path[i] == path[i - 1]) continue;
    end = i;
    beyond_end -= Distance(path[i - 1], path[i]);
    // At zero or below, the place lies on this segment or before it. With segments of 3 and 4, a
    // distance of 5 leaves 2 and then -2: two units back from the second end.
    if (beyond_end <= 0) break;
  }
  const Pose last{path[end], end == 0 ? 0 : Direction(path[end - 1], path[end])};
  return {last.Moved(beyond_end, 0), last.radians};
}

void OffsetPath(Points path, double distance, std::vector<WKSPoint>& beside) {
  beside.clear();
  std::optional<double> arriving;
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (path[i] == path[i - 1]) continue;
    const double leaving = Direction(path[i - 1], path[i]);
    // The first corner has no arriving direction, so it uses the leaving one twice and is moved
    // squarely sideways.
    beside.push_back(MitreCorner(path[i - 1], arriving.value_or(leaving), leaving, distance));
    arriving = leaving;
  }
  beside.push_back(Pose{path.back(), arriving.value_or(0)}.Moved(0, distance));
}

}  // namespace quor::host
