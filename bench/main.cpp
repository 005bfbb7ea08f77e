// Runs the benchmarks, then prints each ratio beside its limit. The status is 1 when one is over.
//
// Each ratio comes from pairs of runs of its two benchmarks, taken in turn: the median of the pairs' ratios, with the
// lowest and the highest beside it. Benchmarks that are in no ratio run once first.
//
// With --instructions the program runs itself under callgrind instead, on smaller data, and compares the instructions
// of the rows that give an instruction limit.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string_view>
#include <vector>

#include "bench/ratio.h"
#include "tests/support/library.h"

extern char** environ;

namespace quor::bench {
namespace {

constexpr int kDefaultPairs = 10;
constexpr std::string_view kPairsFlag = "--pairs=";
constexpr std::string_view kInstructionsFlag = "--instructions";
constexpr std::string_view kCountedFlag = "--counted-run";  // the program under callgrind

struct Row {
  std::string title;
  std::string measured;
  std::string baseline;
  double limit;
  double instruction_limit;
};

std::vector<Row>& Rows() {
  static std::vector<Row> rows;
  return rows;
}

/// The benchmark that a counted run reports its instructions under.
std::string& CountedName() {
  static std::string name;
  return name;
}

/// Keeps the seconds per iteration of each run, and the errors. Prints the runs only when asked to.
class Collector : public benchmark::ConsoleReporter {
 public:
  explicit Collector(bool print) : ConsoleReporter(OO_Tabular), print_(print) {}

  bool ReportContext(const Context& context) override { return !print_ || ConsoleReporter::ReportContext(context); }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.benchmark_name();
      if (run.error_occurred) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), run.error_message.c_str());
        errors_.insert(name);
      } else if (run.run_type == Run::RT_Iteration) {
        seconds_[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
      }
    }
    if (print_) ConsoleReporter::ReportRuns(runs);
  }

  /// The seconds per iteration of the last run of `name`; none when it failed or did not run.
  std::optional<double> Take(const std::string& name) {
    const auto found = seconds_.find(name);
    if (found == seconds_.end() || errors_.contains(name)) return std::nullopt;
    const double seconds = found->second;
    seconds_.erase(found);
    return seconds;
  }
  bool Failed() const { return !errors_.empty(); }

 private:
  bool print_;
  std::map<std::string, double> seconds_;
  std::set<std::string> errors_;
};

std::string Exactly(const std::string& name) { return "^" + name + "$"; }

bool IsEverything(const std::string& filter) { return filter.empty() || filter == "." || filter == "all"; }

/// Rows whose benchmarks the filter names.
std::vector<Row> ChosenRows(const std::string& filter) {
  if (IsEverything(filter)) return Rows();
  const std::regex pattern{filter, std::regex::extended};
  std::vector<Row> chosen;
  for (const Row& row : Rows()) {
    if (std::regex_search(row.measured, pattern) || std::regex_search(row.baseline, pattern)) chosen.push_back(row);
  }
  return chosen;
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void PrintHeading(const char* first, const char* second, const char* third) {
  std::printf("\n%-84s %8s %8s %8s %8s\n", "Ratio", first, second, third, "limit");
}

void PrintRow(const std::string& title, double value, double lowest, double highest, double limit) {
  std::printf("%-84s %8.3f %8.3f %8.3f %8.3g%s\n", title.c_str(), value, lowest, highest, limit,
              value > limit ? "  OVER" : "");
  std::fflush(stdout);
}

// Timing

/// The benchmarks in no row run once, so that their checks and times show too.
bool RunUnpaired(const std::string& filter, const std::vector<Row>& rows) {
  std::string spec = filter;
  if (IsEverything(filter)) {
    std::string names;
    for (const Row& row : rows) names += (names.empty() ? "" : "|") + row.measured + "|" + row.baseline;
    spec = names.empty() ? "." : "-^(" + names + ")$";
  }
  Collector reporter{true};
  benchmark::RunSpecifiedBenchmarks(&reporter, spec);
  return !reporter.Failed();
}

bool RunPairs(const std::vector<Row>& rows, int pairs) {
  bool within = true;
  PrintHeading("median", "lowest", "highest");
  for (const Row& row : rows) {
    Collector reporter{false};
    std::vector<double> ratios;
    for (int pair = 0; pair < pairs; ++pair) {
      benchmark::RunSpecifiedBenchmarks(&reporter, Exactly(row.measured));
      benchmark::RunSpecifiedBenchmarks(&reporter, Exactly(row.baseline));
      const auto measured = reporter.Take(row.measured);
      const auto baseline = reporter.Take(row.baseline);
      if (!measured || !baseline) break;
      ratios.push_back(*measured / *baseline);
    }
    if (std::ssize(ratios) < pairs) {
      std::printf("%-84s  failed\n", row.title.c_str());
      within = false;
      continue;
    }
    const double median = Median(ratios);
    PrintRow(row.title, median, std::ranges::min(ratios), std::ranges::max(ratios), row.limit);
    within &= median <= row.limit;
  }
  return within;
}

// Counting instructions

std::vector<std::string> CountedBenchmarks(const std::string& filter) {
  std::vector<std::string> names;
  for (const Row& row : ChosenRows(filter)) {
    if (row.instruction_limit <= 0) continue;
    for (const std::string& name : {row.measured, row.baseline}) {
      if (std::ranges::find(names, name) == names.end()) names.push_back(name);
    }
  }
  return names;
}

/// Under callgrind: each counted benchmark once, each writing its counts out under its name.
bool RunCounted(const std::string& filter) {
  Collector reporter{false};
  for (const std::string& name : CountedBenchmarks(filter)) {
    CountedName() = name;
    if (benchmark::RunSpecifiedBenchmarks(&reporter, Exactly(name)) != 1) {
      std::fprintf(stderr, "%s: no such benchmark\n", name.c_str());
      return false;
    }
  }
  return !reporter.Failed();
}

/// The instructions in each file that callgrind wrote for a counted benchmark, by the benchmark's name.
std::map<std::string, double> ReadCounts(const std::filesystem::path& folder) {
  constexpr std::string_view kTrigger = "desc: Trigger: Client Request: ";
  constexpr std::string_view kSummary = "summary: ";
  std::map<std::string, double> counts;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream file{entry.path()};
    std::string name;
    for (std::string line; std::getline(file, line);) {
      if (line.starts_with(kTrigger)) name = line.substr(kTrigger.size());
      if (line.starts_with(kSummary) && !name.empty()) counts[name] = std::strtod(&line[kSummary.size()], nullptr);
    }
  }
  return counts;
}

int RunProgram(std::vector<std::string> words) {
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Runs the program under callgrind with `arguments`, which may choose rows as in a timed run.
bool CompareInstructions(std::vector<std::string> arguments) {
  char folder_name[] = "/tmp/plotra-bench-XXXXXX";
  if (!mkdtemp(folder_name)) return false;
  const std::filesystem::path folder = folder_name;
  std::vector<std::string> command{"valgrind",
                                   "--tool=callgrind",
                                   "--quiet",
                                   "--instr-atstart=no",
                                   "--callgrind-out-file=" + (folder / "counts").string(),
                                   std::filesystem::read_symlink("/proc/self/exe"),
                                   std::string{kCountedFlag}};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const int status = RunProgram(command);
  const auto counts = ReadCounts(folder);
  std::filesystem::remove_all(folder);
  if (status != 0) {
    std::fprintf(stderr, "the counted run under callgrind failed\n");
    return false;
  }

  constexpr std::string_view kFilterFlag = "--benchmark_filter=";
  std::string filter;
  for (const std::string& argument : arguments) {
    if (argument.starts_with(kFilterFlag)) filter = argument.substr(kFilterFlag.size());
  }
  bool within = true;
  PrintHeading("ratio", "measured", "baseline");
  for (const Row& row : ChosenRows(filter)) {
    if (row.instruction_limit <= 0) continue;
    if (!counts.contains(row.measured) || !counts.contains(row.baseline)) {
      std::printf("%-84s  not counted\n", row.title.c_str());
      within = false;
      continue;
    }
    const double measured = counts.at(row.measured);
    const double baseline = counts.at(row.baseline);
    const double ratio = measured / baseline;
    std::printf("%-84s %8.3f %7.1fM %7.1fM %8.3g%s\n", row.title.c_str(), ratio, measured / 1e6, baseline / 1e6,
                row.instruction_limit, ratio > row.instruction_limit ? "  OVER" : "");
    within &= ratio <= row.instruction_limit;
  }
  return within;
}

/// Takes out the flag `name`, with its value after it when it ends in '='.
std::optional<std::string> TakeFlag(int& argc, char** argv, std::string_view name) {
  for (int index = 1; index < argc; ++index) {
    const std::string_view word = argv[index];
    const bool valued = name.ends_with('=');
    if (valued ? !word.starts_with(name) : word != name) continue;
    std::string value{word.substr(name.size())};
    std::copy(argv + index + 1, argv + argc + 1, argv + index);
    --argc;
    return value;
  }
  return std::nullopt;
}

}  // namespace

Ratio::Ratio(std::string title, std::string measured, std::string baseline, double limit, double instruction_limit) {
  Rows().push_back({std::move(title), std::move(measured), std::move(baseline), limit, instruction_limit});
}

bool CountingInstructions() { return RUNNING_ON_VALGRIND; }

int64_t Scaled(int64_t count) {
  constexpr int64_t kShare = 100;
  return CountingInstructions() ? count / kShare : count;
}

// The program runs uninstrumented, which is many times faster, except where it is counted.
void Counted::Begin(bool rehearsal) {
  if (!CountingInstructions() || rehearsal) return;
  CALLGRIND_START_INSTRUMENTATION;
  CALLGRIND_ZERO_STATS;
}

void Counted::End() {
  if (!CountingInstructions()) return;
  CALLGRIND_DUMP_STATS_AT(CountedName().c_str());
  CALLGRIND_STOP_INSTRUMENTATION;
}

}  // namespace quor::bench

int main(int argc, char** argv) {
  using namespace quor::bench;
  const bool compare_instructions = TakeFlag(argc, argv, kInstructionsFlag).has_value();
  const bool counted = TakeFlag(argc, argv, kCountedFlag).has_value();
  const auto pairs_flag = TakeFlag(argc, argv, kPairsFlag);
  const int pairs = pairs_flag ? std::atoi(pairs_flag->c_str()) : kDefaultPairs;
  if (pairs < 1) return 2;
  if (compare_instructions) return CompareInstructions({argv + 1, argv + argc}) ? 0 : 1;

  // A counted run measures one iteration of each benchmark, whatever its time.
  std::vector<char*> arguments(argv, argv + argc);
  char one_iteration[] = "--benchmark_min_time=1e-9";
  if (counted) arguments.push_back(one_iteration);
  arguments.push_back(nullptr);
  int count = static_cast<int>(arguments.size()) - 1;
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;
  quor::test::Library();
  const std::string filter = benchmark::GetBenchmarkFilter();
  if (counted) return RunCounted(filter) ? 0 : 1;

  const auto rows = ChosenRows(filter);
  const bool unpaired = RunUnpaired(filter, rows);
  return RunPairs(rows, pairs) && unpaired ? 0 : 1;
}
