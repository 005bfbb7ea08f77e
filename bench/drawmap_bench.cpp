// The whole drawmap process beside MapServer's map2img, on the same file, extent and size. It runs only where that
// program is installed.
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "bench/ratio.h"
#include "plotra/host/workspace.h"
#include "tests/support/data.h"

extern char** environ;

namespace quor::bench {
namespace {

constexpr const char* kMap2img = "/usr/bin/map2img";
// prlimit takes bytes, so Drawmap multiplies this by 1024 again: 134,217,728 bytes.
constexpr long kMemoryLimitKiB = 128L * 1024;

struct Map {
  const wchar_t* file;
  bool lines;

  String Path() const { return test::kSampleData + file; }
  String Extent(const wchar_t* separator) const {
    const auto data = As<IGeoDataset>(test::OpenShapefile(Path()));
    const WKSEnvelope box = Get(Get(data, &IGeoDataset::get_Extent), &IGeometry::QueryBounds);
    // Seventeen significant digits bring a double back unchanged, so both programs get the same
    // extent. The numbers are printed with spaces between them, which are then exchanged for the
    // separator: a comma for drawmap's command line, a space for the map file.
    return ReplaceAll(String::Format(L"%.17g %.17g %.17g %.17g", box.xmin, box.ymin, box.xmax, box.ymax), L" ",
                      separator);
  }
};

constexpr Map kLines{L"efas/ExtendedDomain/lines.shp", true};
constexpr Map kLand{L"10m/ne_10m_land.shp", false};

void RunProgram(benchmark::State& state, const StringArray& command) {
  std::vector<std::string> words;
  // All the words are stored before any pointer is taken, because a growing vector moves its
  // strings and would leave the pointers dangling.
  for (const String& word : command) words.push_back(ToUtf8(word));
  // The extra element stays null and ends the argument list, as posix_spawn requires.
  std::vector<char*> arguments(words.size() + 1);
  std::ranges::transform(words, arguments.begin(), [](std::string& word) { return word.data(); });
  for (auto _ : state) {
    pid_t child = 0;
    // Starting at 1 makes a failed spawn count as a failure, since waitpid is then skipped.
    // Otherwise the status is 0 only when the child exits normally with code 0.
    int status = 1;
    if (posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) == 0) waitpid(child, &status, 0);
    if (status != 0) state.SkipWithError("the program failed");
  }
}

void Drawmap(benchmark::State& state, const Map& map) {
  // The folder lives as long as the benchmark, and each iteration writes the same map.png in it.
  const test::TempFolder folder;
  // A child's own peak cannot be told from the memory of this large parent, so its data segment is limited instead.
  RunProgram(state, {L"/usr/bin/prlimit", String::Format(L"--data=%ld", kMemoryLimitKiB * 1024),
                     String::FromUtf8(DRAWMAP), L"-o", folder / L"map.png", L"--size", L"2048x1024", L"--extent",
                     map.Extent(L","), map.Path(), L"--color", L"336699"});
}

void Map2img(benchmark::State& state, const Map& map) {
  const test::TempFolder folder;
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // program starts. The colour 51 102 153 is the 336699 that Drawmap passes, in decimal, and the
  // size is the same too.
  std::ofstream{ToUtf8(folder / L"a.map")} << ToUtf8(
      String::Format(L"MAP EXTENT %s SIZE 2048 1024 IMAGECOLOR 255 255 255 IMAGETYPE \"png\"\n"
                     L"  OUTPUTFORMAT NAME \"png\" DRIVER \"AGG/PNG\" IMAGEMODE RGB END\n"
                     L"  LAYER NAME \"a\" STATUS ON TYPE %s DATA \"%s\" CLASS STYLE COLOR 51 102 153 END END END\n"
                     L"END\n",
                     map.Extent(L" "), map.lines ? L"LINE" : L"POLYGON", map.Path()));
  std::ofstream{ToUtf8(folder / L"a.conf")} << "CONFIG END\n";
  RunProgram(state, {String::FromUtf8(kMap2img), L"-conf", folder / L"a.conf", L"-m", folder / L"a.map", L"-o",
                     folder / L"map.png"});
}

// Initialising this constant runs the lambda during program start, so the benchmarks and their
// rows are registered before main chooses what to run.
[[maybe_unused]] const bool kRegistered = [] {
  if (!std::filesystem::exists(kMap2img)) return false;
  for (auto* registered : {benchmark::RegisterBenchmark("Drawmap/lines", Drawmap, kLines),
                           benchmark::RegisterBenchmark("Map2img/lines", Map2img, kLines),
                           benchmark::RegisterBenchmark("Drawmap/land", Drawmap, kLand),
                           benchmark::RegisterBenchmark("Map2img/land", Map2img, kLand)}) {
    // The work happens in child processes, which the CPU time of this process does not include, so
    // wall time is measured. It also adds /real_time to the names, which the rows below must
    // repeat.
    registered->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  // The rows exist only beside their benchmarks, whose names carry the real time that they are measured by.
  static const Ratio lines{"drawmap / map2img, whole process: 595,470 lines at 2048x1024", "Drawmap/lines/real_time",
                           "Map2img/lines/real_time", 0.75};
  static const Ratio land{"drawmap / map2img, whole process: 7,980 land polygons at 2048x1024",
                          "Drawmap/land/real_time", "Map2img/land/real_time", 1.0};
  return true;
}();

}  // namespace
}  // namespace quor::bench
