/*
 * Times filling an ID set with consecutive IDs, saving it and loading the result into a second
 * set, at two sizes.
 */
#include "bench/ratio.h"
#include "plotra/class_ids.h"
#include "plotra/feature_id_set.h"
#include "tests/support/streams.h"

namespace quor::bench {
namespace {

void AddAndLoadIds(benchmark::State& state) {
  for (auto _ : state) {
    const auto ids = Create<IFeatureIDSet>(CLSID_FeatureIDSet);
    for (LONG id = 0; id < state.range(0); ++id) ids->Add(id);
    const auto loaded = Create<IFeatureIDSet>(CLSID_FeatureIDSet);
    if (FAILED(test::Load(loaded, test::Save(ids)))) state.SkipWithError("the IDs did not load");
  }
}
BENCHMARK(AddAndLoadIds)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Ten times the IDs may take twenty times as long; quadratic growth would come near a hundred.
const Ratio kIds{"ID set: adding and loading 1,000,000 IDs / 100,000", "AddAndLoadIds/1000000", "AddAndLoadIds/100000",
                 20};

}  // namespace
}  // namespace quor::bench
