/*
 * Answers whether geometries meet, touch or cover one another and how far apart they lie. Shapes
 * flattens each geometry into a list of non-empty shapes, and the public functions combine the
 * answers for pairs from two such lists. A pair is first tried against its bounds and the planar
 * helpers; AskEngine, which creates a geometry engine for each question, is the costly last
 * resort.
 */
#include "host/geometry/relations.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "host/geometry/geometry_engine.h"
#include "host/geometry/makers.h"
#include "host/geometry/planar.h"
#include "host/geometry/projection.h"
#include "qvcore/property.h"

namespace quor::host {
namespace {

template <class Result>
Result AskEngine(HRESULT (IGeometryEngine::*question)(const WKSShape*, const WKSShape*, Result*), const WKSShape& a,
                 const WKSShape& b) {
  // A missing engine and a failed call both throw, so no caller can take a failure for the answer
  // "no" or for a distance of 0.
  const auto engine = Create<IGeometryEngine>(CLSID_GeometryEngine);
  Result result{};
  if (!engine || FAILED((engine.Get()->*question)(&a, &b, &result))) throw std::runtime_error{"geometry engine"};
  return result;
}

// True for a shape that is the same as its bounding rectangle, which for a single point has no
// extent. For these, a test on the bounds is exact.
bool FillsItsBounds(const WKSShape& shape) {
  return shape.type == quorGeometryType::Envelope || shape.point_count == 1;
}

bool ShapesMeet(const WKSShape& a, const WKSShape& b) {
  const WKSEnvelope a_bounds = BoundsOf(PointsOf(a));
  const WKSEnvelope b_bounds = BoundsOf(PointsOf(b));
  if (!a_bounds.Intersects(b_bounds)) return false;
  // An envelope from 0 to 10 holds a shape with bounds from 2 to 5 entirely, so they meet without
  // a look at its edges.
  if (FillsItsBounds(a)) return a_bounds.Contains(b_bounds) || Meets(b, a_bounds);
  if (FillsItsBounds(b)) return b_bounds.Contains(a_bounds) || Meets(a, b_bounds);
  return AskEngine(&IGeometryEngine::Intersects, a, b);
}

bool ShapeCovers(const WKSShape& outer, const WKSShape& inner) {
  if (!BoundsOf(PointsOf(outer)).Contains(BoundsOf(PointsOf(inner)))) return false;
  if (FillsItsBounds(outer)) return true;
  // ShapesMeet settles a single point without the engine, since the point fills its bounds.
  if (inner.point_count == 1) return ShapesMeet(outer, inner);
  return AskEngine(&IGeometryEngine::Covers, outer, inner);
}

double ShapeDistance(const WKSShape& a, const WKSShape& b) {
  if (a.point_count == 1) return DistanceTo(b, a.points[0]);
  if (b.point_count == 1) return DistanceTo(a, b.points[0]);
  return AskEngine(&IGeometryEngine::Distance, a, b);
}

template <class Test>
bool AnyPair(const Shapes& a, const Shapes& b, Test test) {
  return std::ranges::any_of(a, [&](const WKSShape& one) {
    return std::ranges::any_of(b, [&](const WKSShape& other) { return test(one, other); });
  });
}

}  // namespace

Shapes::Shapes(IGeometry* geometry, ISpatialReference* reference)
    : geometry_(InReference(geometry, reference)), own_(ShapeOf(geometry_)) {
  if (own_.type == quorGeometryType::Bag) AddMembers(geometry_);
}

// Bags within bags are flattened by recursion. Empty members are left out, because ShapeDistance
// and the bounds tests expect points.
void Shapes::AddMembers(IGeometry* bag) {
  const auto members = As<IGeometryCollection>(bag);
  for (LONG i = 0; i < Get(members, &IGeometryCollection::get_GeometryCount); ++i) {
    const ComPtr<IGeometry> member = Get(members, &IGeometryCollection::get_Geometry, i);
    const WKSShape shape = ShapeOf(member);
    if (shape.type == quorGeometryType::Bag) AddMembers(member);
    if (shape.point_count > 0) members_.push_back(shape);
  }
}

bool Meet(const Shapes& a, const Shapes& b) { return AnyPair(a, b, ShapesMeet); }

bool Touch(const Shapes& a, const Shapes& b) {
  // One pair that meets without merely touching spoils the result: a bag with one polygon beside b
  // and another overlapping b does not touch it. Pairs that lie apart do not count against it.
  return Meet(a, b) && !AnyPair(a, b, [](const WKSShape& one, const WKSShape& other) {
           return ShapesMeet(one, other) && !AskEngine(&IGeometryEngine::Touches, one, other);
         });
}

bool Cover(const Shapes& outer, const Shapes& inner) {
  // Without the count, an empty inner list would pass all_of and appear covered. Two adjacent
  // squares do not cover a shape that straddles their common edge, as neither holds it alone.
  return inner.Count() > 0 && std::ranges::all_of(inner, [&](const WKSShape& within) {
           return std::ranges::any_of(outer, [&](const WKSShape& around) { return ShapeCovers(around, within); });
         });
}

double DistanceBetween(const Shapes& a, const Shapes& b) {
  // This remains the answer when either list is empty.
  double shortest = std::numeric_limits<double>::infinity();
  for (const WKSShape& one : a) {
    for (const WKSShape& other : b) shortest = std::min(shortest, ShapeDistance(one, other));
  }
  return shortest;
}

}  // namespace quor::host
