#include "covanno/curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "orlan/pass_on.h"
#include "qvcore/enumerator.h"

namespace quor::plotra::covanno {
namespace {

constexpr size_t kTerms = 4;
constexpr double kMostSamples = 4096;
/// A tolerance that has been doubled so often exceeds the line it started from, so more rounds would be in vain.
constexpr int kMostRounds = 64;

using Coefficients = std::array<double, kTerms>;
/// A 4 x 4 system kept column by column, with the right-hand side as its fifth column.
using LinearSystem = std::array<double, kTerms*(kTerms + 1)>;

/// The curve between two neighbouring points, as polynomials in the distance from a point shortly before them.
struct IntervalCubic {
  WKSPoint At(double distance) const {
    const double u = distance - shift;
    const auto value = [u](const Coefficients& c) { return c[0] + c[1] * u + c[2] * (u * u) + c[3] * (u * u * u); };
    return {value(x), value(y)};
  }

  Coefficients x{};
  Coefficients y{};
  double shift = 0;
  /// Where the next interval begins.
  double end = -999.0;
};

std::vector<double> CumulativeChordLengths(std::span<const WKSPoint> points) {
  std::vector<double> distances(points.size());
  for (size_t i = 1; i < points.size(); ++i) {
    distances[i] = distances[i - 1] + std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
  }
  return distances;
}

/// Gauss-Jordan elimination; on success the fifth column holds the solution. False when a column finds no pivot, or
/// when an entry of the pivot's row lies too many decimal orders away from it.
bool SolveLinear4(LinearSystem& system) {
  constexpr double kLeastPivot = 1e-38;
  constexpr double kMostOrders = 9806;
  const auto at = [&system](size_t row, size_t column) -> double& { return system[kTerms * column + row]; };
  bool failed = false;
  for (size_t column = 0; column < kTerms; ++column) {
    size_t pivot_row = column;
    for (size_t row = column + 1; row < kTerms; ++row) {
      if (std::abs(at(row, column)) > std::abs(at(pivot_row, column))) pivot_row = row;
    }
    const double pivot = at(pivot_row, column);
    if (!(std::abs(pivot) >= kLeastPivot)) {
      failed = true;
      continue;
    }
    bool swapped = true;
    for (size_t i = column; i <= kTerms; ++i) {
      const double entry = at(pivot_row, i);
      if (std::abs(entry) > kLeastPivot &&
          std::abs(std::log10(std::abs(entry)) - std::log10(std::abs(pivot))) > kMostOrders) {
        swapped = false;
        break;
      }
      const double replaced = at(column, i);
      at(column, i) = entry / pivot;
      if (pivot_row != column) at(pivot_row, i) = replaced;
    }
    if (!swapped) {
      failed = true;
      continue;
    }
    for (size_t row = 0; row < kTerms; ++row) {
      if (row == column) continue;
      const double factor = -at(row, column);
      for (size_t i = column; i <= kTerms; ++i) at(row, i) += factor * at(column, i);
    }
  }
  return !failed;
}

/// The cubic of the interval that holds `distance`, which lies inside the line. Its slope at each end is that of the
/// chord between the end's neighbours. Repeated points are stepped over. A coordinate that cannot be fitted stays at
/// the interval's first point, and so do those after it.
IntervalCubic FitIntervalCubic(double distance, std::span<const double> d, std::span<const WKSPoint> points) {
  IntervalCubic cubic{.end = d.front()};
  const size_t to = static_cast<size_t>(std::ranges::upper_bound(d, distance) - d.begin());
  if (distance < d.front() || to == d.size()) return cubic;
  const size_t from = to - 1;
  const size_t before = d[from] > 0 ? static_cast<size_t>(std::ranges::lower_bound(d, d[from]) - d.begin()) - 1 : from;
  const size_t after = static_cast<size_t>(std::ranges::upper_bound(d, d[to]) - d.begin());
  const size_t next = after < d.size() ? after : to;
  cubic.end = d[to];

  // The knot before the interval lies at 1, so that no knot is 0.
  cubic.shift = d[before] - 1.0;
  const double t_prev = d[before] - cubic.shift;
  const double t0 = d[from] - cubic.shift;
  const double t1 = d[to] - cubic.shift;
  const double t_next = d[next] - cubic.shift;
  bool fitted = true;
  for (auto [v, c] : {std::pair{&WKSPoint::x, &cubic.x}, {&WKSPoint::y, &cubic.y}}) {
    if (fitted) {
      LinearSystem system{1,
                          1,
                          0,
                          0,
                          t0,
                          t1,
                          1,
                          1,
                          t0 * t0,
                          t1 * t1,
                          2 * t0,
                          2 * t1,
                          t0 * t0 * t0,
                          t1 * t1 * t1,
                          3 * (t0 * t0),
                          3 * (t1 * t1),
                          points[from].*v,
                          points[to].*v,
                          (points[to].*v - points[before].*v) / (t1 - t_prev),
                          (points[next].*v - points[from].*v) / (t_next - t0)};
      fitted = SolveLinear4(system);
      if (fitted) {
        std::copy_n(system.end() - kTerms, kTerms, c->begin());
        continue;
      }
    }
    *c = Coefficients{points[from].*v};
  }
  return cubic;
}

/// A line may stray by a hundred times the error of the data's grid, or by a tiny share of its length.
double FirstTolerance(double length, LONG limit, ISpatialReference* reference) {
  double false_x = 0;
  double false_y = 0;
  double steps_per_unit = 0;
  const bool has_grid = reference && SUCCEEDED(reference->GetFalseOriginAndUnits(&false_x, &false_y, &steps_per_unit));
  const double by_grid = has_grid ? 2.0 / steps_per_unit * 100.0 : std::numeric_limits<double>::quiet_NaN();
  const double by_length = length / limit / 100000.0;
  return std::isnan(by_grid) ? by_length : std::max(by_grid, by_length);
}

/// Raises `tolerance` until no segment needs very many points to be straightened. The walk ends at the first segment
/// that is no curve.
double ToleranceForSegments(ISegmentCollection* segments, double tolerance) {
  struct Raise {
    LONG above;
    double factor;
  };
  constexpr Raise kRaises[] = {{5000, 50}, {2000, 20}, {1000, 5}, {360, 2}};
  const auto all = Get(segments, &ISegmentCollection::EnumSegments);
  if (!all) return tolerance;
  all->Reset();
  for (ComPtr<ICurve> item; all->Next(item.Put()) == S_OK;) {
    const auto segment = As<ICurveSegment>(item);
    if (!segment) break;
    for (int round = 0; round < kMostRounds; ++round) {
      const LONG count = Get(segment, &ICurveSegment::QueryDensifyPointCount, tolerance);
      const auto* raise = std::ranges::find_if(kRaises, [count](const Raise& step) { return count > step.above; });
      if (raise == std::end(kRaises)) break;
      tolerance *= raise->factor;
    }
  }
  return tolerance;
}

}  // namespace

void ResampleCurvedTextLine(const WorkingLine& line, const WorkingLine& spline, double step) {
  line.curve->CleanUp();
  const LONG count = line.PointCount();
  if (count <= 2 || !(step > 0)) return;
  std::vector<WKSPoint> points(static_cast<size_t>(count));
  if (FAILED(line.points->QueryWKSPoints(0, count, points.data()))) return;
  const std::vector<double> distances = CumulativeChordLengths(points);
  const double length = distances.back();
  // Steps along an endless line never end.
  if (std::isinf(length)) return;
  step = std::max(step, length / kMostSamples);

  spline.points->AddWKSPoints(1, &points.front());
  IntervalCubic cubic;
  for (double distance = step; distance <= length - step; distance += step) {
    if (distance > cubic.end) cubic = FitIntervalCubic(distance, distances, points);
    const WKSPoint sample = cubic.At(distance);
    spline.points->AddWKSPoints(1, &sample);
  }
  spline.points->AddWKSPoints(1, &points.back());
  line.points->ReplacePoints(0, count, spline.points);
  spline.points->RemovePoints(0, spline.PointCount());
}

void LimitLineVertices(IPointCollection* line, LONG limit, ISpatialReference* reference) {
  constexpr LONG kFarTooMany = 50;
  constexpr double kLargeRaise = 10;
  const auto curve = As<ICurve>(line);
  const double length = Get(curve, &ICurve::get_Length);
  if (!curve || !std::isfinite(length)) return;
  limit = std::max<LONG>(limit, 2);

  // The first tolerance is that of the line as it was given.
  double tolerance = FirstTolerance(length, limit, reference);
  PassOn(curve, &IPolyline::CleanUp);
  tolerance = ToleranceForSegments(As<ISegmentCollection>(line), tolerance);
  // Only a line made of parts can be densified and thinned.
  const auto parts = As<IPolycurve>(line);
  if (parts) parts->DensifyByDeviation(0, tolerance);
  LONG count = Get(line, &IPointCollection::get_PointCount);
  for (int round = 0; parts && count > limit && round < kMostRounds; ++round) {
    parts->Generalize(tolerance);
    count = Get(line, &IPointCollection::get_PointCount);
    tolerance *= count > kFarTooMany * limit ? kLargeRaise : 2;
  }
}

}  // namespace quor::plotra::covanno
