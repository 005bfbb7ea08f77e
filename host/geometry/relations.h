#pragma once

#include <vector>

#include "plotra/host/geometry.h"
#include "qvcore/com_ptr.h"

namespace quor::host {

/// The shapes that make up a geometry: its own, or those of a bag's members. None is empty.
class Shapes {
 public:
  /// With a `reference`, those of a copy projected into it, where that moves them.
  explicit Shapes(IGeometry* geometry, ISpatialReference* reference = nullptr);

  LONG Count() const { return static_cast<LONG>(end() - begin()); }
  const WKSShape* begin() const { return own_.point_count > 0 ? &own_ : members_.data(); }
  const WKSShape* end() const { return begin() + (own_.point_count > 0 ? 1 : members_.size()); }

 private:
  void AddMembers(IGeometry* bag);

  ComPtr<IGeometry> geometry_;
  WKSShape own_;
  std::vector<WKSShape> members_;
};

// Points and envelopes are answered directly. The rest is the engine's work, and these throw when that fails.
bool Meet(const Shapes& a, const Shapes& b);
bool Touch(const Shapes& a, const Shapes& b);
/// Each inner shape must lie within one of the outer ones.
bool Cover(const Shapes& outer, const Shapes& inner);
double DistanceBetween(const Shapes& a, const Shapes& b);

}  // namespace quor::host
