#pragma once

#include <span>
#include <vector>

#include "plotra/host/coordinates.h"

namespace quor::host {

using Points = std::span<const WKSPoint>;

inline Points PointsOf(const WKSShape& shape) { return {shape.points, shape.points + shape.point_count}; }

inline Points PartOf(const WKSShape& shape, LONG part) {
  return {shape.points + shape.part_starts[part], shape.points + shape.part_starts[part + 1]};
}

/// Points in parts, in two plain arrays that keep their storage when refilled. No part is empty.
/// The points given to a method must not be the figure's own.
class Figure {
 public:
  Figure() = default;
  explicit Figure(const WKSShape& shape);

  WKSShape View(quorGeometryType type) const {
    return {type, PartCount(), starts_.data(), PointCount(), points_.data()};
  }
  LONG PartCount() const { return starts_.empty() ? 0 : static_cast<LONG>(starts_.size()) - 1; }
  LONG PointCount() const { return static_cast<LONG>(points_.size()); }
  /// The index of the part's first point; `PartCount()` gives the point count.
  LONG PartStart(LONG part) const { return starts_.empty() ? 0 : starts_[static_cast<size_t>(part)]; }
  std::span<WKSPoint> MutablePoints() { return points_; }

  void Clear();
  /// Makes them the only part.
  void SetPoints(Points points);
  /// Appends a part of `count` points for the caller to fill.
  std::span<WKSPoint> NewPart(size_t count);
  /// Makes room for that many points in all.
  void Reserve(size_t point_count) { points_.reserve(point_count); }
  void AddPart(Points points) { InsertPart(PartCount(), points); }
  void InsertPart(LONG part, Points points);
  /// The replacement joins the part that holds the point at `index`, or the last part.
  void Replace(LONG index, LONG count, Points replacement);
  void JoinParts();
  void Reverse();

 private:
  std::vector<WKSPoint> points_;
  std::vector<LONG> starts_;  // Ends with the point count, unless there is no part.
};

}  // namespace quor::host
