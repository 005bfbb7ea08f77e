// libFuzzer's entry points. PLOTRA_FUZZ_TARGET names the target, and PLOTRA_FUZZ_CORPUS the folder for its seeds.
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "tests/fuzz/targets.h"
#include "tests/support/files.h"

namespace {

using quor::test::FuzzBench;

const FuzzBench* g_bench = nullptr;
const FuzzBench::Target* g_target = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  const char* name = std::getenv("PLOTRA_FUZZ_TARGET");
  const auto targets = FuzzBench::Targets();
  const auto found = std::ranges::find(targets, name ? name : "", &FuzzBench::Target::name);
  if (found == targets.end()) throw std::invalid_argument("PLOTRA_FUZZ_TARGET names no target");
  g_target = &*found;

  quor::test::Library();
  g_bench = new FuzzBench;  // never destroyed, like the library's registration
  if (const char* corpus = std::getenv("PLOTRA_FUZZ_CORPUS")) {
    int number = 0;
    for (const auto& seed : (g_bench->*g_target->seeds)()) {
      quor::test::WriteBytes(std::filesystem::path{corpus} / ("seed-" + std::to_string(++number)), seed);
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (g_bench->*g_target->run)({data, size});
  return 0;
}
