/*
 * Measures, cuts and rewrites lines of one or more parts. LengthOf, PointAlong, NearestPlaceOn and
 * Stretch walk the line through ForEachLeg, which hands out the edges that have a length with the
 * distance at which each starts, so gaps between parts add nothing. EdgeCount and EdgeAt go by
 * index instead and count edges without length too. Densified, Generalized and WithoutRepeats
 * build a new figure through RewriteParts and leave the given shape alone.
 */
#include "host/geometry/line_math.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace quor::host {
namespace {

constexpr double kEndless = std::numeric_limits<double>::infinity();
constexpr double kMostDensifiedPoints = 1e7;

/// An edge that has a length, and where on the line it lies.
struct Leg {
  Edge edge;
  LONG part;
  // The summed length of the legs before this one, those of earlier parts included.
  double start;
  double length;

  // Below 0 or above 1 for a distance that lies off this leg.
  double FractionAt(double distance) const { return (distance - start) / length; }
};

template <class Visit>
void ForEachLeg(const WKSShape& line, Visit visit) {
  double start = 0;
  for (LONG part = 0; part < line.part_count; ++part) {
    const Points points = PartOf(line, part);
    for (size_t i = 1; i < points.size(); ++i) {
      const Edge edge{points[i - 1], points[i]};
      const double length = edge.Length();
      // Repeated points make such edges, and FractionAt would divide by their length.
      if (length == 0) continue;
      visit(Leg{edge, part, start, length});
      start += length;
    }
  }
}

/// The figure whose parts `rewrite` makes from the line's, one by one.
template <class Rewrite>
Figure RewriteParts(const WKSShape& line, Rewrite rewrite) {
  Figure result;
  std::vector<WKSPoint> rewritten;
  for (LONG part = 0; part < line.part_count; ++part) {
    rewritten.clear();
    rewrite(PartOf(line, part), rewritten);
    result.AddPart(rewritten);
  }
  return result;
}

/// Splits the path at its farthest point until every stretch is within the tolerance of its chord.
void GeneralizePath(Points path, double tolerance, std::vector<WKSPoint>& kept) {
  kept.push_back(path.front());
  // A stack of the ends still to be reached, the nearest on top, in place of recursion. If point 4
  // is farthest out between points 0 and 9, the stack holds 9 and 4; once the stretch from 0 to 4
  // is settled, 4 is popped and begins the stretch to 9.
  std::vector<size_t> ends;
  if (path.size() > 1) ends.push_back(path.size() - 1);
  for (size_t begin = 0; !ends.empty();) {
    const Edge chord{path[begin], path[ends.back()]};
    size_t farthest = begin;
    // Starting from the tolerance means that a point exactly that far from the chord does not
    // split the stretch.
    double reach = tolerance;
    for (size_t i = begin + 1; i < ends.back(); ++i) {
      if (const double distance = chord.DistanceTo(path[i]); distance > reach) {
        reach = distance;
        farthest = i;
      }
    }
    if (farthest != begin) {
      ends.push_back(farthest);
    } else {
      kept.push_back(chord.to);
      begin = ends.back();
      ends.pop_back();
    }
  }
}

}  // namespace

double LengthOf(const WKSShape& line) {
  double length = 0;
  ForEachLeg(line, [&](const Leg& leg) { length += leg.length; });
  return length;
}

LONG EdgeCount(const WKSShape& line) { return line.point_count - line.part_count; }

Edge EdgeAt(const WKSShape& line, LONG index) {
  LONG from = index;
  // A part has one edge fewer than it has points, so the index gains one for each part passed.
  // With part starts 0, 3 and 5, index 2 becomes point 3, where the second part begins.
  for (LONG part = 0; from + 1 >= line.part_starts[part + 1]; ++part) ++from;
  return {line.points[from], line.points[from + 1]};
}

WKSPoint PointAlong(const WKSShape& line, double distance, bool extend) {
  std::optional<Leg> found;
  ForEachLeg(line, [&](const Leg& leg) {
    // The last leg that starts before the distance wins, so a distance right at a joint falls on
    // the end of the earlier leg. A distance of 0 or less stays with the first leg.
    if (!found || leg.start < distance) found = leg;
  });
  if (!found) return line.points[0];
  const double fraction = found->FractionAt(distance);
  return found->edge.At(extend ? fraction : std::clamp(fraction, 0.0, 1.0));
}

NearestPlace NearestPlaceOn(const WKSShape& line, const WKSPoint& point, bool extend) {
  const double length = LengthOf(line);
  std::optional<NearestPlace> nearest;
  ForEachLeg(line, [&](const Leg& leg) {
    const double least = extend && leg.start == 0 ? -kEndless : 0;
    // Exact comparison works here because LengthOf adds the same lengths in the same order.
    const double most = extend && leg.start + leg.length == length ? kEndless : 1;
    const double fraction = std::clamp(leg.edge.FractionNearest(point), least, most);
    const WKSPoint foot = leg.edge.At(fraction);
    const double distance = Distance(foot, point);
    // On a tie, the place nearer the start of the line stays.
    if (nearest && !(distance < nearest->distance_from)) return;
    nearest = {foot, leg.start + fraction * leg.length, distance, leg.edge.Side(point) < 0};
  });
  return nearest.value_or(NearestPlace{line.points[0], 0, Distance(line.points[0], point), false});
}

Figure Stretch(const WKSShape& line, double from, double to) {
  const double begin = std::min(from, to);
  const double end = std::max(from, to);
  Figure stretch;
  LONG open_part = -1;
  ForEachLeg(line, [&](const Leg& leg) {
    const double leg_end = leg.start + leg.length;
    // Leaves out legs that share no more than an end with the stretch, so two equal distances give
    // an empty figure.
    if (!(std::max(begin, leg.start) < std::min(end, leg_end))) return;
    // The first leg taken from a part opens a part in the result; later ones add just their last
    // point.
    if (std::exchange(open_part, leg.part) != leg.part) {
      stretch.NewPart(1).front() = begin > leg.start ? leg.edge.At(leg.FractionAt(begin)) : leg.edge.from;
    }
    const WKSPoint last = end < leg_end ? leg.edge.At(leg.FractionAt(end)) : leg.edge.to;
    stretch.Replace(stretch.PointCount(), 0, {&last, 1});
  });
  if (from > to) stretch.Reverse();
  return stretch;
}

std::optional<Figure> Densified(const WKSShape& line, double max_length) {
  // Put this way round, the test also refuses NaN, as from 0 / 0.
  if (!(LengthOf(line) / max_length <= kMostDensifiedPoints)) return std::nullopt;
  return RewriteParts(line, [&](Points path, std::vector<WKSPoint>& dense) {
    dense.push_back(path.front());
    for (size_t i = 1; i < path.size(); ++i) {
      const Edge edge{path[i - 1], path[i]};
      // An edge of length 10 with a limit of 4 gives 3 pieces, cut at 1/3 and 2/3.
      const int pieces = static_cast<int>(std::ceil(edge.Length() / max_length));
      for (int piece = 1; piece < pieces; ++piece) dense.push_back(edge.At(static_cast<double>(piece) / pieces));
      dense.push_back(edge.to);
    }
  });
}

Figure Generalized(const WKSShape& line, double tolerance) {
  return RewriteParts(line, [&](Points path, std::vector<WKSPoint>& kept) { GeneralizePath(path, tolerance, kept); });
}

Figure WithoutRepeats(const WKSShape& line, double tolerance) {
  return RewriteParts(line, [&](Points path, std::vector<WKSPoint>& kept) {
    for (const WKSPoint& point : path) {
      if (IsFinite(point) && (kept.empty() || Distance(kept.back(), point) > tolerance)) kept.push_back(point);
    }
    // The path keeps its end, which takes the place of the point that it came too near to.
    if (!IsFinite(path.back()) || kept.back() == path.back()) return;
    // A lone kept point is the start and must stay. With tolerance 1, the x values 0, 5, 5.5
    // become 0, 5.5, while 0, 0.5 keeps both.
    if (kept.size() > 1) kept.pop_back();
    kept.push_back(path.back());
  });
}

}  // namespace quor::host
