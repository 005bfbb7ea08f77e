#include "host/geometry/figure.h"

#include <algorithm>

namespace quor::host {

Figure::Figure(const WKSShape& shape) {
  for (LONG part = 0; part < shape.part_count; ++part) AddPart(PartOf(shape, part));
}

void Figure::SetPoints(Points points) {
  Clear();
  std::ranges::copy(points, NewPart(points.size()).begin());
}

void Figure::Clear() {
  points_.clear();
  starts_.clear();
}

std::span<WKSPoint> Figure::NewPart(size_t count) {
  if (count == 0) return {};
  if (starts_.empty()) starts_.push_back(0);
  points_.resize(points_.size() + count);
  starts_.push_back(PointCount());
  return std::span{points_}.last(count);
}

void Figure::InsertPart(LONG part, Points points) {
  if (points.empty()) return;
  if (starts_.empty()) starts_.push_back(0);
  const LONG start = PartStart(part);
  points_.insert(points_.begin() + start, points.begin(), points.end());
  const auto inserted = starts_.insert(starts_.begin() + part, start);
  std::for_each(inserted + 1, starts_.end(), [&](LONG& later) { later += static_cast<LONG>(points.size()); });
}

void Figure::Replace(LONG index, LONG count, Points replacement) {
  if (points_.empty()) return AddPart(replacement);

  const auto gap = points_.erase(points_.begin() + index, points_.begin() + index + count);
  points_.insert(gap, replacement.begin(), replacement.end());
  for (LONG& start : starts_) {
    if (start > index) start = std::max(start - count, index) + static_cast<LONG>(replacement.size());
  }
  starts_.back() = PointCount();
  starts_.erase(std::unique(starts_.begin(), starts_.end()), starts_.end());
}

void Figure::JoinParts() {
  if (PartCount() > 1) starts_ = {0, PointCount()};
}

void Figure::Reverse() {
  std::ranges::reverse(points_);
  std::ranges::reverse(starts_);
  for (LONG& start : starts_) start = PointCount() - start;
}

}  // namespace quor::host
