#pragma once

#include <limits>

#include "plotra/com.h"

/// The codes of the kinds that a feature class can hold are stored in layer streams.
enum class quorGeometryType : LONG {
  Null = 0,
  Point = 1,
  Multipoint = 2,
  Polyline = 3,
  Polygon = 4,
  Multipatch = 9,
  Envelope = 20,
  Bag = 21,
  Segment = 22,
};

/// A position: x grows to the right (east), y upwards (north).
struct WKSPoint {
  double x;
  double y;

  friend bool operator==(const WKSPoint&, const WKSPoint&) = default;
};

/// An upright rectangle that includes its edges. It starts out empty; one without width or height is not empty.
struct WKSEnvelope {
  static constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

  double xmin = kNoValue;
  double ymin = kNoValue;
  double xmax = kNoValue;
  double ymax = kNoValue;

  bool IsEmpty() const { return !(xmin <= xmax && ymin <= ymax); }
  double Width() const { return IsEmpty() ? 0 : xmax - xmin; }
  double Height() const { return IsEmpty() ? 0 : ymax - ymin; }
  WKSPoint Center() const { return {(xmin + xmax) / 2, (ymin + ymax) / 2}; }

  bool Contains(const WKSPoint& point) const {
    return xmin <= point.x && point.x <= xmax && ymin <= point.y && point.y <= ymax;
  }
  bool Contains(const WKSEnvelope& other) const {
    return xmin <= other.xmin && other.xmax <= xmax && ymin <= other.ymin && other.ymax <= ymax;
  }
  bool Intersects(const WKSEnvelope& other) const {
    return xmin <= other.xmax && other.xmin <= xmax && ymin <= other.ymax && other.ymin <= ymax;
  }

  /// Grows the rectangle until it holds `other`.
  void Union(const WKSEnvelope& other) {
    if (other.IsEmpty()) return;
    if (IsEmpty()) *this = other;
    if (other.xmin < xmin) xmin = other.xmin;
    if (other.ymin < ymin) ymin = other.ymin;
    if (other.xmax > xmax) xmax = other.xmax;
    if (other.ymax > ymax) ymax = other.ymax;
  }

  friend bool operator==(const WKSEnvelope&, const WKSEnvelope&) = default;
};

/// A geometry's own coordinates, lent until the geometry is changed or released.
///
/// A part is the run of points from `part_starts[i]` up to `part_starts[i + 1]`, and is never empty: a polyline's path,
/// a ring of a polygon or multipatch, or all the points of a point or multipoint. An envelope is one ring. A ring need
/// not repeat its first point. Polygons fill by the even-odd rule; the rings of a multipatch may overlap and fill by
/// the winding rule. An empty geometry has no parts, nor has a bag: see its `IGeometryCollection`.
struct WKSShape {
  quorGeometryType type = quorGeometryType::Null;
  LONG part_count = 0;
  const LONG* part_starts = nullptr;  ///< `part_count` + 1 entries, unless there is no part.
  LONG point_count = 0;
  const WKSPoint* points = nullptr;
};
