/*
 * Works out how points, edges, rings and boxes lie to each other, and the areas and centres of
 * shapes. AnyEdge walks the edges and Encloses adds up winding numbers; Meets joins the two, and
 * DistanceTo builds on Meets. MassOf tells holes from outer rings by the depth that NestRings
 * finds, not by their direction. Parts need at least one point, since the walks read the first or
 * last one straight away.
 */
#include "host/geometry/planar.h"

#include <algorithm>
#include <limits>

namespace quor::host {
namespace {

/// Whether `test` holds for an edge of the shape. A point that stands alone counts as an edge without length.
template <class Test>
bool AnyEdge(const WKSShape& shape, Test test) {
  for (LONG part = 0; part < shape.part_count; ++part) {
    const Points points = PartOf(shape, part);
    // Starting from an area's last point tests the closing edge even if the ring is open. A line
    // starts with an edge from its first point to itself, which also covers a part of one point.
    WKSPoint previous = IsArea(shape.type) ? points.back() : points.front();
    for (const WKSPoint& point : points) {
      if (test(Edge{IsPoints(shape.type) ? point : previous, point})) return true;
      previous = point;
    }
  }
  return false;
}

bool Encloses(const WKSShape& shape, const WKSPoint& point) {
  if (!IsArea(shape.type)) return false;
  int winding = 0;
  for (LONG part = 0; part < shape.part_count; ++part) winding += WindingNumber(PartOf(shape, part), point);
  // Where two rings of the same direction overlap, the sum is 2: inside for a multipatch, outside
  // for the others. An odd negative sum leaves -1, hence the comparison with 0.
  return shape.type == quorGeometryType::Multipatch ? winding != 0 : winding % 2 != 0;
}

bool EdgeMeets(const Edge& edge, const WKSEnvelope& box) {
  // NaN would make the comparisons at the end false, and the edge would count as a hit.
  if (!IsFinite(edge.from) || !IsFinite(edge.to)) return false;
  const auto [xmin, xmax] = std::minmax(edge.from.x, edge.to.x);
  const auto [ymin, ymax] = std::minmax(edge.from.y, edge.to.y);
  // The bounds alone are not enough: the edge 0,0 to 4,4 and the box 3,0 to 4,1 overlap in bounds,
  // but the corners give sides from -16 to -8, all to the right, so they do not meet.
  if (!box.Intersects({xmin, ymin, xmax, ymax})) return false;

  // Within its own bounds, the edge misses the box only when all four corners lie on one side of it.
  const auto [rightmost, leftmost] = std::minmax({edge.Side({box.xmin, box.ymin}), edge.Side({box.xmin, box.ymax}),
                                                  edge.Side({box.xmax, box.ymax}), edge.Side({box.xmax, box.ymin})});
  return !(rightmost > 0 || leftmost < 0);
}

/// Rings may touch, so the first point of `inner` that is off `outer` decides.
bool RingEncloses(Points outer, Points inner) {
  const LONG starts[] = {0, static_cast<LONG>(outer.size())};
  const WKSShape outline{quorGeometryType::Polygon, 1, starts, starts[1], outer.data()};
  for (const WKSPoint& point : inner) {
    const WKSEnvelope spot{point.x, point.y, point.x, point.y};
    // A point on the outline cannot tell inside from outside. If all are on it, as with two equal
    // rings, neither encloses the other.
    if (!AnyEdge(outline, [&](const Edge& edge) { return EdgeMeets(edge, spot); })) return Encloses(outline, point);
  }
  return false;
}

/// The ring's area, signed, and its centre.
Mass MassOfRing(Points ring) {
  // Triangles fan out from the first point, and their signs cancel what lies outside a concave
  // ring. Moments are taken relative to it, which spares precision far from 0,0. The clockwise
  // square from 10,10 to 12,12 gives two triangles of -2, so area -4, moment -4,-4 and centre
  // 11,11.
  const WKSPoint origin = ring.front();
  double area = 0;
  WKSPoint moment{0, 0};
  for (size_t i = 2; i < ring.size(); ++i) {
    const double triangle = Edge{origin, ring[i - 1]}.Side(ring[i]) / 2;
    area += triangle;
    moment.x += triangle * (ring[i - 1].x + ring[i].x - 2 * origin.x) / 3;
    moment.y += triangle * (ring[i - 1].y + ring[i].y - 2 * origin.y) / 3;
  }
  return {area, area == 0 ? origin : WKSPoint{origin.x + moment.x / area, origin.y + moment.y / area}};
}

}  // namespace

WKSPoint Edge::At(double fraction) const {
  // lerp hits both ends exactly at 0 and 1, and runs on beyond them for other fractions.
  return {std::lerp(from.x, to.x, fraction), std::lerp(from.y, to.y, fraction)};
}

double Edge::FractionNearest(const WKSPoint& point) const {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double squared_length = dx * dx + dy * dy;
  return squared_length > 0 ? ((point.x - from.x) * dx + (point.y - from.y) * dy) / squared_length : 0;
}

double Edge::DistanceTo(const WKSPoint& point) const {
  return Distance(point, At(std::clamp(FractionNearest(point), 0.0, 1.0)));
}

WKSEnvelope BoundsOf(Points points) {
  constexpr double kFar = std::numeric_limits<double>::infinity();
  WKSEnvelope bounds{kFar, kFar, -kFar, -kFar};
  for (const WKSPoint& point : points) {
    // The order of arguments matters: when the second is NaN, std::min and std::max return the
    // first.
    bounds = {std::min(bounds.xmin, point.x), std::min(bounds.ymin, point.y), std::max(bounds.xmax, point.x),
              std::max(bounds.ymax, point.y)};
  }
  return bounds.IsEmpty() ? WKSEnvelope{} : bounds;
}

double SignedArea(Points ring) { return ring.empty() ? 0 : MassOfRing(ring).area; }

int WindingNumber(Points ring, const WKSPoint& point) {
  int winding = 0;
  WKSPoint from = ring.back();
  for (const WKSPoint& to : ring) {
    // Taking in the lower end but not the upper counts a corner level with the point once, and
    // level edges not at all.
    if (from.y <= point.y && to.y > point.y && Edge{from, to}.Side(point) > 0) ++winding;
    if (from.y > point.y && to.y <= point.y && Edge{from, to}.Side(point) < 0) --winding;
    from = to;
  }
  return winding;
}

std::vector<Nesting> NestRings(const WKSShape& area) {
  std::vector<WKSEnvelope> bounds;
  for (LONG ring = 0; ring < area.part_count; ++ring) bounds.push_back(BoundsOf(PartOf(area, ring)));
  const auto bounds_of = [&](LONG ring) -> const WKSEnvelope& { return bounds[static_cast<size_t>(ring)]; };

  std::vector<Nesting> rings;
  for (LONG inner = 0; inner < area.part_count; ++inner) {
    Nesting& nesting = rings.emplace_back();
    for (LONG outer = 0; outer < area.part_count; ++outer) {
      if (outer == inner || !bounds_of(outer).Contains(bounds_of(inner))) continue;
      if (!RingEncloses(PartOf(area, outer), PartOf(area, inner))) continue;
      // The depth is tested first because the parent is still -1 at the first find. After that, a
      // ring whose bounds lie within the parent's is further in and replaces it.
      if (++nesting.depth == 1 || bounds_of(nesting.parent).Contains(bounds_of(outer))) nesting.parent = outer;
    }
  }
  return rings;
}

Mass MassOf(const WKSShape& area) {
  if (area.type == quorGeometryType::Envelope) {
    const WKSEnvelope bounds = BoundsOf(PointsOf(area));
    return {bounds.Width() * bounds.Height(), bounds.Center()};
  }
  double total = 0;
  WKSPoint moment{0, 0};
  LONG part = 0;
  for (const Nesting& nesting : NestRings(area)) {
    const Mass ring = MassOfRing(PartOf(area, part++));
    // A ring of area 100 with a hole of 4 comes to 96, and an island in the hole, at depth 2, adds
    // again.
    const double weight = nesting.depth % 2 == 0 ? std::abs(ring.area) : -std::abs(ring.area);
    total += weight;
    moment = {moment.x + weight * ring.center.x, moment.y + weight * ring.center.y};
  }
  if (!(total > 0)) return {0, BoundsOf(PointsOf(area)).Center()};
  return {total, {moment.x / total, moment.y / total}};
}

double DistanceTo(const WKSShape& shape, const WKSPoint& point) {
  if (Meets(shape, {point.x, point.y, point.x, point.y})) return 0;
  double nearest = std::numeric_limits<double>::infinity();
  AnyEdge(shape, [&](const Edge& edge) {
    nearest = std::min(nearest, edge.DistanceTo(point));
    // Returning false keeps AnyEdge going, so that no edge is left out.
    return false;
  });
  return nearest;
}

bool Meets(const WKSShape& shape, const WKSEnvelope& rectangle) {
  // If no edge meets the rectangle, it lies wholly inside or wholly outside, so one corner
  // decides.
  return AnyEdge(shape, [&](const Edge& edge) { return EdgeMeets(edge, rectangle); }) ||
         Encloses(shape, {rectangle.xmin, rectangle.ymin});
}

}  // namespace quor::host
