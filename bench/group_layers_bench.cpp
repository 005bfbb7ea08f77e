/*
 * Times two kinds of layers that hold many members. EditElements puts a graphics layer through a
 * full cycle of edits at two sizes, to show how the cost grows. The other benchmarks draw the same
 * hundred point layers through DrawEach, singly or inside one group, to show what the group adds.
 */
#include "bench/ratio.h"
#include "host/elements/makers.h"
#include "plotra/graphics_layer.h"
#include "plotra/group_layer.h"
#include "qvcore/enumerator.h"
#include "tests/support/display.h"
#include "tests/support/layers.h"

namespace quor::bench {
namespace {

using namespace test;

ComPtr<IEnumElement> Enumerate(std::span<const ComPtr<IElement>> elements) {
  ComPtr<IEnumElement> enumerator;
  AnswerEnumerator(enumerator.Put(), elements);
  return enumerator;
}

void EditElements(benchmark::State& state) {
  const auto marker = host::MakeMarker(kRed);
  // The elements are made once and reused. Each iteration starts with a new, empty layer, so it
  // does the same work as the one before.
  std::vector<ComPtr<IElement>> elements;
  while (std::ssize(elements) < state.range(0)) elements.push_back(host::MakeShapeElement(MakePoint(1, 1), marker));
  for (auto _ : state) {
    const auto layer = Create<IGraphicsContainer>(CLSID_CompositeGraphicsLayer);
    for (const auto& element : elements) layer->AddElement(element, 0);
    for (const auto& element : elements) layer->UpdateElement(element);
    // One element is passed per call, as a span of length one, so a layer of 100,000 elements is
    // reordered 100,000 times.
    for (const auto& element : elements) layer->BringToFront(Enumerate({&element, 1}));
    const Variant order = Get(layer, &IGraphicsContainer::GetElementOrder, Enumerate(elements));
    layer->SendBackward(Enumerate(elements));
    // The order was read before SendBackward, so this puts the earlier order back over a changed
    // one.
    layer->PutElementOrder(order);
    for (const auto& element : elements) {
      // Each element must still be found after all the reordering, so one that an earlier step
      // dropped fails the run.
      if (FAILED(layer->DeleteElement(element))) state.SkipWithError("an element was lost");
    }
  }
}
BENCHMARK(EditElements)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

/// 100 layers of 1,000 points each.
std::vector<ComPtr<ILayer>> PointLayers() {
  RowList rows;
  // The points spread over a square of about 100 units: number 257 lies at x = 57, y = 25.7.
  for (int i = 0; i < 1000; ++i) rows.push_back({MakePoint(i % 100, i / 10.0)});
  const auto points = MakeFeatureClass(L"points", {}, rows);
  std::vector<ComPtr<ILayer>> layers;
  while (layers.size() < 100) layers.emplace_back(LayerOver(points));
  return layers;
}

void DrawEach(benchmark::State& state, const std::vector<ComPtr<ILayer>>& layers) {
  const auto display = Make<DiscardingDisplay>(host::View{100, 100});
  for (auto _ : Counted(state)) {
    for (const auto& layer : layers) layer->Draw(quorDrawPhase::Geography, display, nullptr);
  }
  // The display adds up the shapes of all iterations; zero means that no draw produced anything.
  if (display->shapes == 0) state.SkipWithError("nothing was drawn");
}

void DrawLayersOneByOne(benchmark::State& state) { DrawEach(state, PointLayers()); }
BENCHMARK(DrawLayersOneByOne)->Unit(benchmark::kMillisecond);

void DrawLayersAsGroup(benchmark::State& state) {
  const auto group = Create<IGroupLayer>(CLSID_GroupLayer);
  for (const auto& layer : PointLayers()) group->Add(layer);
  // The group goes in as the only layer, so both benchmarks run the same loop and differ by the
  // group alone.
  DrawEach(state, {group});
}
BENCHMARK(DrawLayersAsGroup)->Unit(benchmark::kMillisecond);

const Ratio kElements{"Graphics: adding, updating, reordering and deleting 100,000 elements / 10,000",
                      "EditElements/100000", "EditElements/10000", 20};
// The group may add a tenth to the time and a twentieth to the instructions. The second limit
// works because DrawEach loops with Counted.
const Ratio kGroup{"Group: drawing 100 layers / drawing each by itself", "DrawLayersAsGroup", "DrawLayersOneByOne", 1.1,
                   1.05};

}  // namespace
}  // namespace quor::bench
