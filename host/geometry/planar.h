#pragma once

#include <cmath>
#include <numbers>

#include "host/geometry/figure.h"

namespace quor::host {

inline constexpr double kRadiansPerDegree = std::numbers::pi / 180;
inline constexpr WKSPoint kNoPoint{WKSEnvelope::kNoValue, WKSEnvelope::kNoValue};

inline bool IsFinite(const WKSPoint& point) { return std::isfinite(point.x) && std::isfinite(point.y); }
inline double Distance(const WKSPoint& a, const WKSPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

inline bool IsArea(quorGeometryType type) {
  return type == quorGeometryType::Polygon || type == quorGeometryType::Multipatch ||
         type == quorGeometryType::Envelope;
}

inline bool IsPoints(quorGeometryType type) {
  return type == quorGeometryType::Point || type == quorGeometryType::Multipoint;
}

/// The straight way from one point to another.
struct Edge {
  WKSPoint from;
  WKSPoint to;

  double Length() const { return Distance(from, to); }
  /// The point at `fraction` of the way.
  WKSPoint At(double fraction) const;
  /// The fraction at which the endless line through the edge is nearest to `point`.
  double FractionNearest(const WKSPoint& point) const;
  double DistanceTo(const WKSPoint& point) const;
  /// Positive when `point` lies to the left, negative to the right, and 0 on the line.
  double Side(const WKSPoint& point) const {
    return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
  }
};

/// Passes over points that are not numbers.
WKSEnvelope BoundsOf(Points points);

/// Positive for an anticlockwise ring.
double SignedArea(Points ring);

/// How often the ring winds anticlockwise around `point`.
int WindingNumber(Points ring, const WKSPoint& point);

/// How many other rings enclose a ring, and the innermost of them (-1 for none).
struct Nesting {
  int depth = 0;
  LONG parent = -1;
};
std::vector<Nesting> NestRings(const WKSShape& area);

struct Mass {
  double area = 0;
  WKSPoint center = kNoPoint;
};
/// A shape without area has its centre in the middle of its bounds.
Mass MassOf(const WKSShape& area);

/// 0 inside an area; infinite for an empty shape.
double DistanceTo(const WKSShape& shape, const WKSPoint& point);

bool Meets(const WKSShape& shape, const WKSEnvelope& rectangle);

}  // namespace quor::host
