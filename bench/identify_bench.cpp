/*
 * Times identifying the one feature at a point of a grid layer, at two grid sizes, and fails the
 * run unless exactly one is found.
 */
#include "bench/grid.h"
#include "bench/ratio.h"
#include "plotra/host/system.h"
#include "plotra/layer_query.h"
#include "tests/support/layers.h"

namespace quor::bench {
namespace {

void IdentifyAtPoint(benchmark::State& state) {
  // Under callgrind the sizes shrink to 100 and 10,000, while the benchmark names keep the full
  // ones.
  const auto count = static_cast<LONG>(Scaled(state.range(0)));
  const auto layer = As<IIdentify>(test::LayerOver(PointGrid(count)));
  // A point of the grid, away from its edges.
  const double middle = std::floor(std::sqrt(count) / 2);
  // With 1,000,000 points the sides are 1,000 long and the middle is 500, a whole coordinate where
  // a point lies.
  const auto point = test::MakePoint(middle, middle);
  for (auto _ : Counted(state)) {
    if (Get(Get(layer, &IIdentify::Identify, point), &IArray::get_Count) != 1) {
      state.SkipWithError("the identify found other features");
    }
  }
}
BENCHMARK(IdentifyAtPoint)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

const Ratio kIdentify{"Identify at a point: among 1,000,000 features / among 10,000", "IdentifyAtPoint/1000000",
                      "IdentifyAtPoint/10000", 3, 1.25};

}  // namespace
}  // namespace quor::bench
