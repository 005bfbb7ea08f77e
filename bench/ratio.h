// Speed is stated as the ratio of two benchmarks that run in the same process.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace quor::bench {

/// A row of the closing table: `measured` may take at most `limit` times as long as `baseline`. Both are full
/// benchmark names, arguments included. Define one at namespace scope beside its benchmarks.
class Ratio {
 public:
  Ratio(std::string title, std::string measured, std::string baseline, double limit);
};

}  // namespace quor::bench
