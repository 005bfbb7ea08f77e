#pragma once

#include <vector>

#include "plotra/com.h"

namespace quor::plotra {

struct Statistics {
  LONG count = 0;
  double minimum = 0;
  double maximum = 0;
  double sum = 0;
  double mean = 0;
  double deviation = 0;  ///< of the population
  double median = 0;
};

/// Ascending values, each with the number of times that it occurs.
struct FrequencyTable {
  /// Values that are not finite are left out.
  static FrequencyTable MakeHistogram(std::vector<double> sample);

  /// The values from `minimum` to `maximum`, both included.
  FrequencyTable Between(double minimum, double maximum) const;

  /// Only for a table that has values. When none of them occurs, the mean and the deviation are left as they were.
  void Summarize(Statistics& statistics) const;

  std::vector<double> values;
  std::vector<LONG> frequencies;
};

}  // namespace quor::plotra
