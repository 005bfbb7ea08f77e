/*
 * Condenses a sample into distinct values with their counts, cuts ranges out of it and computes
 * statistics without expanding the repetitions. The two vectors run in parallel, and both the
 * searches in Between and the walk to the median need the values ascending.
 */
#include "renderers/frequency_table.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quor::plotra {
namespace {

/// Ranks count from 1, over the values repeated by their frequencies.
double ValueAtRank(const FrequencyTable& table, LONG rank) {
  // With frequencies 2, 3, 1 and rank 4, the first step leaves 2 and the second -1, so the result
  // is values[1]. The rank must lie between 1 and the total count, as the loop has no other end.
  size_t index = 0;
  while ((rank -= table.frequencies[index]) > 0) ++index;
  return table.values[index];
}

}  // namespace

FrequencyTable FrequencyTable::MakeHistogram(std::vector<double> sample) {
  // NaN has to go before the sort, which needs a consistent order.
  std::erase_if(sample, [](double value) { return !std::isfinite(value); });
  std::ranges::sort(sample);
  FrequencyTable table;
  for (const double value : sample) {
    if (table.values.empty() || value != table.values.back()) {
      table.values.push_back(value);
      table.frequencies.push_back(0);
    }
    ++table.frequencies.back();
  }
  return table;
}

FrequencyTable FrequencyTable::Between(double minimum, double maximum) const {
  const auto first = std::ranges::lower_bound(values, minimum) - values.begin();
  const auto end = std::ranges::upper_bound(values, maximum) - values.begin();
  // Also catches a minimum above the maximum.
  if (first >= end) return {};
  return {{values.begin() + first, values.begin() + end}, {frequencies.begin() + first, frequencies.begin() + end}};
}

void FrequencyTable::Summarize(Statistics& statistics) const {
  const LONG count = std::accumulate(frequencies.begin(), frequencies.end(), LONG{0});
  statistics.count = count;
  statistics.minimum = values.front();
  statistics.maximum = values.back();
  statistics.sum = std::inner_product(values.begin(), values.end(), frequencies.begin(), 0.0);
  statistics.median = 0;
  if (count == 0) return;

  statistics.mean = statistics.sum / count;
  double squares = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    const double distance = values[i] - statistics.mean;
    squares += frequencies[i] * distance * distance;
  }
  statistics.deviation = std::sqrt(squares / count);
  // For an odd count the two ranks are the same.
  statistics.median = std::midpoint(ValueAtRank(*this, count - count / 2), ValueAtRank(*this, count / 2 + 1));
}

}  // namespace quor::plotra
