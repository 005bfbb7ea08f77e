// A simple draw of an unindexed shapefile grows with the number of features in time, and not at all in memory.
#include "bench/allocations.h"
#include "bench/ratio.h"
#include "tests/support/display.h"
#include "tests/support/layers.h"

namespace quor::bench {
namespace {

using namespace test;

/// Far fewer than the features of the smaller draw.
constexpr size_t kMostAllocations = 500;

void DrawPoints(benchmark::State& state) {
  const TempFolder folder;
  RowList rows;
  for (int i = 0; i < state.range(0); ++i) rows.push_back({MakePoint(i % 1000 / 10.0, i % 997 / 10.0)});
  const auto layer = LayerOver(MakeShapefile(folder / L"points.shp", {{L"NAME"}}, std::exchange(rows, {})));
  const auto display = Make<DiscardingDisplay>(host::View{100, 100});
  for (auto _ : state) {
    const size_t before = AllocationCount();
    layer->Draw(quorDrawPhase::Geography, display, nullptr);
    const size_t allocations = AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations > kMostAllocations) state.SkipWithError("the draw allocates as it goes");
  }
  if (std::cmp_less(display->shapes, state.range(0))) state.SkipWithError("features were left out");
}
BENCHMARK(DrawPoints)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

const Ratio kScaling{"Simple draw without an index: 1,000,000 features / 100,000", "DrawPoints/1000000",
                     "DrawPoints/100000", 12};

}  // namespace
}  // namespace quor::bench
