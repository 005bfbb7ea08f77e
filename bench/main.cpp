// Runs the benchmarks, then prints each ratio beside its limit. The status is 1 when one is over.
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/ratio.h"
#include "tests/support/library.h"

namespace quor::bench {
namespace {

struct Row {
  std::string title;
  std::string measured;
  std::string baseline;
  double limit;
};

std::vector<Row>& Rows() {
  static std::vector<Row> rows;
  return rows;
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  // Noise only ever adds time, so the best repetition counts.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      failed_ |= run.error_occurred;
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      double& best = seconds_.try_emplace(name, seconds).first->second;
      best = std::min(best, seconds);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  bool PrintTable() const {
    bool within = !failed_;
    std::printf("\n%-84s %8s %8s\n", "Ratio", "measured", "limit");
    for (const Row& row : Rows()) {
      if (!seconds_.contains(row.measured) || !seconds_.contains(row.baseline)) continue;
      const double ratio = seconds_.at(row.measured) / seconds_.at(row.baseline);
      std::printf("%-84s %8.3f %8.3g%s\n", row.title.c_str(), ratio, row.limit, ratio > row.limit ? "  OVER" : "");
      within &= ratio <= row.limit;
    }
    return within;
  }

 private:
  std::map<std::string, double> seconds_;
  bool failed_ = false;
};

}  // namespace

Ratio::Ratio(std::string title, std::string measured, std::string baseline, double limit) {
  Rows().push_back({std::move(title), std::move(measured), std::move(baseline), limit});
}

}  // namespace quor::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  quor::test::Library();
  quor::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return reporter.PrintTable() ? 0 : 1;
}
