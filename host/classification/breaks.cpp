/*
 * Cuts a histogram into classes and returns the smallest value followed by the maximum of each
 * class. The two interval methods share StepsInside, which leaves the last break to them. An empty
 * result means that no classes can be made, and the callers pass it on.
 */
#include "host/classification/breaks.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quor::host {
namespace {

constexpr double kUsualClassCount = 5;

/// The smallest value, then those of `origin` plus a multiple of `step` that lie strictly inside the histogram.
Breaks StepsInside(const Histogram& histogram, double origin, double step) {
  const double minimum = histogram.values.front();
  const double maximum = histogram.values.back();
  // Written as a negation so that NaN is refused too.
  if (!(step > 0 && std::isfinite(step) && (maximum - minimum) / step < kMaxClassCount - 1)) return {};

  Breaks breaks{minimum};
  // Starts at or below the minimum; the loop drops what is not above it. Values from 3 to 12 with
  // origin 0 and step 5 give 3, 5 and 10.
  const double first = std::floor((minimum - origin) / step);
  for (LONG i = 0; i <= kMaxClassCount; ++i) {
    const double value = origin + (first + i) * step;
    if (!(value < maximum)) break;
    if (value > breaks.back()) breaks.push_back(value);
  }
  return breaks;
}

}  // namespace

Breaks EqualIntervalBreaks(const Histogram& histogram, LONG class_count) {
  if (class_count < 1) return {};
  const double minimum = histogram.values.front();
  const double maximum = histogram.values.back();
  const LONG count = minimum < maximum ? std::min(class_count, kMaxClassCount) : 1;

  Breaks breaks;
  for (LONG i = 0; i < count; ++i) breaks.push_back(minimum + (maximum - minimum) * i / count);
  // Added as it is, so rounding cannot leave the largest value out.
  breaks.push_back(maximum);
  return breaks;
}

Breaks QuantileBreaks(const Histogram& histogram, LONG class_count) {
  if (class_count < 1) return {};
  double unclassed = std::accumulate(histogram.frequencies.begin(), histogram.frequencies.end(), 0.0);
  LONG classes_left = std::min(class_count, kMaxClassCount);
  double in_class = 0;

  // Each class takes its share of what is left, so that one very frequent value does not starve the later classes.
  Breaks breaks{histogram.values.front()};
  for (std::size_t i = 0; i + 1 < histogram.values.size() && classes_left > 1; ++i) {
    in_class += histogram.frequencies[i];
    // Frequencies 7, 1, 1, 1 of the values 1 to 4 in three classes: 7 * 3 reaches 10, so 1 ends a
    // class; then 2 * 2 reaches 3, so 3 ends the next. The result is 1, 1, 3, 4.
    if (in_class * classes_left < unclassed) continue;
    breaks.push_back(histogram.values[i]);
    unclassed -= in_class;
    in_class = 0;
    --classes_left;
  }
  breaks.push_back(histogram.values.back());
  return breaks;
}

Breaks DefinedIntervalBreaks(const Histogram& histogram, double size) {
  Breaks breaks = StepsInside(histogram, 0, size);
  const double maximum = histogram.values.back();
  // The last break is rounded up to a multiple, so 12 with size 5 gives 15.
  if (!breaks.empty()) breaks.push_back(std::max(maximum, std::ceil(maximum / size) * size));
  return breaks;
}

Breaks DeviationBreaks(const Histogram& histogram, double mean, double width) {
  // Borders half a width from the mean put it in the middle of a class.
  Breaks breaks = StepsInside(histogram, mean + width / 2, width);
  if (!breaks.empty()) breaks.push_back(histogram.values.back());
  return breaks;
}

double RoundIntervalSize(const Histogram& histogram) {
  const double exact = (histogram.values.back() - histogram.values.front()) / kUsualClassCount;
  if (!(exact > 0)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(exact)));
  for (const double factor : {1, 2, 5}) {
    // A range of 150 gives 30, so 10 and 20 are too small and 50 is taken.
    if (factor * power >= exact) return factor * power;
  }
  return 10 * power;
}

}  // namespace quor::host
