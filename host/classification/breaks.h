// The arithmetic of the classification methods.
#pragma once

#include <vector>

#include "plotra/com.h"

namespace quor::host {

/// Distinct values in ascending order, each with the number of times it occurs.
struct Histogram {
  std::vector<double> values;
  std::vector<LONG> frequencies;
};

/// The smallest value, then the maximum of each class. Empty when no classes can be made.
using Breaks = std::vector<double>;

/// No method makes more classes than this.
inline constexpr LONG kMaxClassCount = 1000;

/// Each function takes a histogram that is not empty. One with a single value gives a single class.
Breaks EqualIntervalBreaks(const Histogram& histogram, LONG class_count);
Breaks QuantileBreaks(const Histogram& histogram, LONG class_count);
/// Classes end at the multiples of `size`, the last one included.
Breaks DefinedIntervalBreaks(const Histogram& histogram, double size);
/// Classes `width` wide, one of them centred on `mean`.
Breaks DeviationBreaks(const Histogram& histogram, double mean, double width);

/// One, two or five times a power of ten that cuts the histogram into about five classes.
double RoundIntervalSize(const Histogram& histogram);

}  // namespace quor::host
