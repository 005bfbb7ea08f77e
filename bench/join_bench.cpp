/*
 * Times joining a table to a layer and taking the join off again, for layers with few and with
 * many fields. Tables, relationship and layer are built before the timed loop.
 */
#include "bench/ratio.h"
#include "tests/support/layers.h"

namespace quor::bench {
namespace {

void JoinAndUnjoin(benchmark::State& state) {
  test::TableSpec spec{.name = L"wide", .shape_type = quorGeometryType::Point};
  // The fields are named F0, F1 and so on; F0 is the key of the relationship below.
  for (LONG i = 0; i < state.range(0); ++i) spec.fields.push_back({String::Format(L"F%d", i)});
  const auto database = test::MakeWorkspace();
  const auto wide = test::MakeFeatureClass(database, spec);
  const auto other = test::MakeTable(database, {L"other", {{L"KEY"}, {L"NOTE"}}});
  const auto relationship = test::MakeRelationship(wide, L"F0", other, L"KEY");
  const auto layer = As<IDisplayRelationshipClass>(test::LayerOver(wide));
  for (auto _ : state) {
    if (FAILED(layer->DisplayRelationshipClass(relationship, quorJoinOption::Outer))) state.SkipWithError("no join");
    // A null relationship removes the join, so that the next iteration starts from an unjoined
    // layer.
    layer->DisplayRelationshipClass(nullptr, quorJoinOption::Outer);
  }
}
BENCHMARK(JoinAndUnjoin)->Arg(100)->Arg(1'000)->Unit(benchmark::kMillisecond);

// Ten times the fields may take twenty times as long, which a cost quadratic in the fields would
// exceed.
const Ratio kJoin{"Layer: joining with 1,000 fields / 100", "JoinAndUnjoin/1000", "JoinAndUnjoin/100", 20};

}  // namespace
}  // namespace quor::bench
