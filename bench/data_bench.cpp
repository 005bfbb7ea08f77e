/*
 * Times reading features through a recycling cursor, from a grid in memory and from a shapefile.
 * The benchmarks differ in source and filter and hand both to Scan, which also fails a run that
 * finds the wrong number of features or allocates too often. Sources are opened or built before
 * the timed loop.
 */
#include "bench/allocations.h"
#include "bench/grid.h"
#include "bench/ratio.h"

namespace quor::bench {
namespace {

constexpr LONG kGridSize = 1'000'000;

/// Reads `expected` features through a recycling cursor, which may allocate only while its buffers grow.
void Scan(benchmark::State& state, IFeatureClass* features, IQueryFilter* filter, LONG expected) {
  constexpr uint64_t kGrowthAllowance = 100;
  for (auto _ : state) {
    const auto cursor = Get(features, &IFeatureClass::Search, filter, VARIANT_TRUE);
    // Counting starts once the cursor is open, so what the search itself allocates is left out.
    const uint64_t before = AllocationCount();
    LONG count = 0;
    for (ComPtr<IFeature> feature; cursor->NextFeature(feature.Put()) == S_OK;) ++count;
    const uint64_t allocations = AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (count != expected) state.SkipWithError("the search found other features");
    if (allocations > kGrowthAllowance) state.SkipWithError("the cursor allocates for its features");
  }
}

void ScanDatabase(benchmark::State& state) { Scan(state, PointGrid(kGridSize), nullptr, kGridSize); }
BENCHMARK(ScanDatabase)->Unit(benchmark::kMillisecond);

void SearchDatabase(benchmark::State& state) {
  // The grid has sides of 1,000 points at whole coordinates. From 500 to 509 with both ends
  // included is 10 by 10, hence 100.
  Scan(state, PointGrid(kGridSize), test::Meeting(test::MakeEnvelope({500, 500, 509, 509})), 100);
}
BENCHMARK(SearchDatabase)->Unit(benchmark::kMillisecond);

// The hits are one in 10,000 features, and the search may take a hundredth of the scan's time.
// Reading every feature to test it would exceed that.
const Ratio kSearch{"Database: a search that hits 100 of 1,000,000 features / a full scan", "SearchDatabase",
                    "ScanDatabase", 0.01};

void ScanShapefile(benchmark::State& state, const wchar_t* fields, const wchar_t* clause) {
  constexpr LONG kLineCount = 595'470;
  const auto filter = test::Where(clause);
  filter->put_FieldList(BString{fields});
  // Both captures expect the full line count, so the clause must hold for each line.
  Scan(state, test::OpenShapefile(test::kSampleData + L"efas/ExtendedDomain/lines.shp"), filter, kLineCount);
}
BENCHMARK_CAPTURE(ScanShapefile, shapes, L"Shape", L"")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScanShapefile, clause, L"*", L"upArea >= 0")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quor::bench
