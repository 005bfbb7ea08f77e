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
/// Each row holds the factors of the four coefficients, and then the right-hand side.
using LinearSystem = std::array<std::array<double, kTerms + 1>, kTerms>;

/// The curve between two neighbouring points, as polynomials in the distance from the first.
struct IntervalCubic {
  WKSPoint At(double distance) const {
    const double u = distance - start;
    const auto value = [u](const Coefficients& c) { return c[0] + u * (c[1] + u * (c[2] + u * c[3])); };
    return {value(x), value(y)};
  }

  Coefficients x{};
  Coefficients y{};
  double start = 0;
  double end = -1;
};

std::vector<double> CumulativeChordLengths(std::span<const WKSPoint> points) {
  std::vector<double> distances(points.size());
  for (size_t i = 1; i < points.size(); ++i) {
    distances[i] = distances[i - 1] + std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
  }
  return distances;
}

/// Gauss-Jordan elimination. Nothing for a singular system.
std::optional<Coefficients> SolveLinear4(LinearSystem rows) {
  constexpr double kLeastPivot = 1e-38;
  for (size_t column = 0; column < kTerms; ++column) {
    const auto magnitude = [column](const auto& row) { return std::abs(row[column]); };
    std::swap(rows[column], *std::ranges::max_element(rows.begin() + column, rows.end(), {}, magnitude));
    auto& pivot_row = rows[column];
    const double pivot = pivot_row[column];
    if (!(std::abs(pivot) >= kLeastPivot)) return std::nullopt;
    for (double& entry : pivot_row) entry /= pivot;
    for (auto& row : rows) {
      const double factor = row[column];
      for (size_t i = column; &row != &pivot_row && i <= kTerms; ++i) row[i] -= factor * pivot_row[i];
    }
  }
  return Coefficients{rows[0].back(), rows[1].back(), rows[2].back(), rows[3].back()};
}

/// The cubic of the interval that holds `distance`, which lies inside the line. Its slope at each end is that of the
/// chord between the end's neighbours. Repeated points are stepped over.
IntervalCubic FitIntervalCubic(double distance, std::span<const double> d, std::span<const WKSPoint> points) {
  const auto first_above = [&](double value) {
    return static_cast<size_t>(std::ranges::upper_bound(d, value) - d.begin());
  };
  const size_t to = first_above(distance);
  const size_t from = to - 1;
  const size_t before = d[from] > 0 ? static_cast<size_t>(std::ranges::lower_bound(d, d[from]) - d.begin()) - 1 : from;
  const size_t after = d[to] < d.back() ? first_above(d[to]) : to;

  const double h = d[to] - d[from];
  const auto fit = [&](double WKSPoint::*v) {
    const LinearSystem system{{{1, 0, 0, 0, points[from].*v},
                               {1, h, h * h, h * h * h, points[to].*v},
                               {0, 1, 0, 0, (points[to].*v - points[before].*v) / (d[to] - d[before])},
                               {0, 1, 2 * h, 3 * h * h, (points[after].*v - points[from].*v) / (d[after] - d[from])}}};
    return SolveLinear4(system).value_or(Coefficients{points[from].*v});
  };
  return {fit(&WKSPoint::x), fit(&WKSPoint::y), d[from], d[to]};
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

void ResampleCurvedTextLine(const WorkingLine& line, double step) {
  line.curve->CleanUp();
  const LONG count = line.PointCount();
  if (count <= 2 || !(step > 0)) return;
  std::vector<WKSPoint> points(static_cast<size_t>(count));
  if (FAILED(line.points->QueryWKSPoints(0, count, points.data()))) return;
  const std::vector<double> distances = CumulativeChordLengths(points);
  const double length = distances.back();
  if (!std::isnormal(length)) return;
  step = std::max(step, length / kMostSamples);

  std::vector<WKSPoint> samples{points.front()};
  IntervalCubic cubic;
  for (double distance = step; distance <= length - step; distance += step) {
    if (distance > cubic.end) cubic = FitIntervalCubic(distance, distances, points);
    samples.push_back(cubic.At(distance));
  }
  samples.push_back(points.back());
  line.points->SetWKSPoints(static_cast<LONG>(samples.size()), samples.data());
}

void LimitLineVertices(IPointCollection* line, LONG limit, ISpatialReference* reference) {
  constexpr LONG kFarTooMany = 50;
  constexpr double kLargeRaise = 10;
  const auto curve = As<IPolycurve>(line);
  const double length = Get(curve, &ICurve::get_Length);
  if (!curve || !std::isfinite(length)) return;
  limit = std::max<LONG>(limit, 2);

  PassOn(curve, &IPolyline::CleanUp);
  double tolerance = ToleranceForSegments(As<ISegmentCollection>(line), FirstTolerance(length, limit, reference));
  curve->DensifyByDeviation(0, tolerance);
  LONG count = Get(line, &IPointCollection::get_PointCount);
  for (int round = 0; count > limit && round < kMostRounds; ++round) {
    curve->Generalize(tolerance);
    count = Get(line, &IPointCollection::get_PointCount);
    tolerance *= count > kFarTooMany * limit ? kLargeRaise : 2;
  }
}

}  // namespace quor::plotra::covanno
