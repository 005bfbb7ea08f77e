// The three feature renderers.
#include <string>

#include "bench/ratio.h"
#include "bench/thematic_data.h"
#include "host/symbols/makers.h"
#include "plotra/class_breaks_renderer.h"
#include "plotra/class_ids.h"
#include "plotra/unique_value_renderer.h"
#include "tests/support/display.h"
#include "tests/support/streams.h"

namespace quor::bench {
namespace {

// Fills a renderer with the texts "0" up to value_count - 1, each with a marker of its own
// coloured by its number, so 100,000 values also mean 100,000 symbol objects. The default field
// serves the benchmarks that build, load or describe values without drawing them.
ComPtr<IUniqueValueRenderer> RendererOf(int64_t value_count, const String& field = L"V100000") {
  auto renderer = Create<IUniqueValueRenderer>(CLSID_UniqueValueRenderer);
  renderer->put_FieldCount(1);
  renderer->put_Field(0, BString{field});
  for (int64_t value = 0; value < value_count; ++value) {
    renderer->AddValue(BString{std::to_wstring(value)}, nullptr, host::MakeMarker(static_cast<COLORREF>(value)));
  }
  return renderer;
}

// The baseline for DrawSimply: the same points and the same V10 filter, but each shape goes
// straight to the display, so the quotient of the two shows what a renderer adds.
void DrawWithoutRenderer(benchmark::State& state) {
  IFeatureClass* const points = ThematicPoints();
  const auto display = Make<test::DiscardingDisplay>();
  for (auto _ : Counted(state)) {
    const auto cursor = Get(points, &IFeatureClass::Search, ThematicFilter(L"V10"), VARIANT_TRUE);
    // The test is for S_OK and not for success in general, because S_FALSE is a success code too
    // and would keep the loop going.
    for (ComPtr<IFeature> feature; cursor->NextFeature(feature.Put()) == S_OK;) {
      display->DrawPoint(Get(feature, &IFeature::get_Shape));
    }
  }
}
BENCHMARK(DrawWithoutRenderer)->Unit(benchmark::kMillisecond);

// V10 is fetched although one symbol serves all points, so that the cursor does the same work here
// as in DrawByBreaks and DrawByValues/10.
void DrawSimply(benchmark::State& state) {
  const auto renderer = Create<ISimpleRenderer>(CLSID_SimpleRenderer);
  renderer->putref_Symbol(host::MakeMarker(test::kRed));
  DrawThematicPoints(state, renderer, L"V10");
}
BENCHMARK(DrawSimply)->Unit(benchmark::kMillisecond);

// The argument is both the number of values and the number in the field's name: 10 draws by V10,
// which holds 0 to 9, just the ten values that RendererOf adds. A new argument therefore needs a
// field of that name in MakePoints.
void DrawByValues(benchmark::State& state) {
  const String field = String::Format(L"V%d", state.range(0));
  DrawThematicPoints(state, RendererOf(state.range(0), field), field.c_str());
}
// Each argument becomes part of the registered name, as in "DrawByValues/10", and kRatios refers
// to the runs by these names.
BENCHMARK(DrawByValues)->Arg(10)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Break i lies at i, so the last one, 9, equals the largest number in V10. Changing the count or
// the field means keeping the two in step, or values end up above the last break.
void DrawByBreaks(benchmark::State& state) {
  constexpr LONG kBreakCount = 10;
  const auto renderer = Create<IClassBreaksRenderer>(CLSID_ClassBreaksRenderer);
  renderer->put_Field(BString{L"V10"});
  renderer->put_BreakCount(kBreakCount);
  for (LONG index = 0; index < kBreakCount; ++index) {
    renderer->put_Break(index, index);
    renderer->put_Symbol(index, host::MakeMarker(static_cast<COLORREF>(index)));
  }
  DrawThematicPoints(state, renderer, L"V10");
}
BENCHMARK(DrawByBreaks)->Unit(benchmark::kMillisecond);

// Times one lookup and nothing else: the renderer is built and prepared and the row fetched before
// the loop. V10 holds only 0 to 9, so the row's value is among those of the renderer at either
// argument.
void SymbolByFeature(benchmark::State& state) {
  const auto renderer = As<IFeatureRenderer>(RendererOf(state.range(0), L"V10"));
  renderer->PrepareFilter(ThematicPoints(), nullptr);
  const auto feature = As<IFeature>(Get(As<ITable>(ThematicPoints()), &ITable::GetRow, 1));
  for (auto _ : state) {
    if (!Get(renderer, &IFeatureRenderer::get_SymbolByFeature, feature)) state.SkipWithError("no symbol was found");
  }
}
BENCHMARK(SymbolByFeature)->Arg(10)->Arg(100'000);

// The renderer is a temporary that dies at the end of each pass, so the time covers making the
// markers and releasing everything as well as adding the values.
void AddValues(benchmark::State& state) {
  for (auto _ : state) RendererOf(state.range(0));
}
BENCHMARK(AddValues)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The bytes are saved once, outside the timing. Each pass loads them into a new object, so no pass
// meets values left by the one before, and creating and releasing that object are timed too.
void LoadValues(benchmark::State& state) {
  const test::Bytes bytes = test::Save(RendererOf(state.range(0)));
  for (auto _ : state) {
    if (FAILED(test::Load(Create<IUnknown>(CLSID_UniqueValueRenderer), bytes)))
      state.SkipWithError("the values did not load");
  }
}
BENCHMARK(LoadValues)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void WriteValueClauses(benchmark::State& state) {
  const auto renderer = RendererOf(state.range(0));
  renderer->putref_DefaultSymbol(host::MakeMarker(test::kRed));
  renderer->put_UseDefaultSymbol(VARIANT_TRUE);
  const auto classes = As<IRendererClasses>(renderer);
  const auto table = As<ITable>(ThematicPoints());
  for (auto _ : state) {
    // An edit, so that the list of classes is built again too.
    renderer->put_ReferenceValue(BString{L"-1"}, BString{L"0"});
    // The count is asked for again at each step, so its cost is part of what is measured.
    for (LONG index = 0; index < Get(classes, &IRendererClasses::get_ClassCount); ++index) {
      // The clause goes into a temporary string that is freed at the end of the condition.
      // Comparing with S_OK makes S_FALSE count as a missing clause as well.
      if (classes->get_WhereClause(index, table, BString{}.Put()) != S_OK) state.SkipWithError("a clause is missing");
    }
  }
}
BENCHMARK(WriteValueClauses)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Each entry names the dividend first and the divisor second, by their registered names with the
// argument included. Renaming a benchmark or changing an Arg above means changing the entry here
// too.
const Ratio kRatios[] = {
    {"Simple renderer: draw / bare loop over the cursor", "DrawSimply", "DrawWithoutRenderer", 1.3, 1.15},
    // A draw asks each feature's symbol whether it is a marker, also where markers are neither turned nor sized, and
    // each feature's drawing for its feature.
    {"Unique values: draw by 10 / simple draw", "DrawByValues/10", "DrawSimply", 1.8, 1.5},
    // Each draw builds the table of the symbols of all the values, with a reference to each.
    {"Unique values: draw by 100,000 / by 10", "DrawByValues/100000", "DrawByValues/10", 3, 1.35},
    // Each symbol by feature builds the symbols of all the values first.
    {"Unique values: one symbol among 100,000 / among 10", "SymbolByFeature/100000", "SymbolByFeature/10", 40'000},
    {"Unique values: adding 100,000 / 10,000", "AddValues/100000", "AddValues/10000", 20},
    {"Unique values: loading 100,000 / 10,000", "LoadValues/100000", "LoadValues/10000", 20},
    {"Unique values: clauses of 100,000 / 10,000", "WriteValueClauses/100000", "WriteValueClauses/10000", 20},
    // A draw asks each feature's class for its symbol, and the symbol whether it is a marker.
    {"Class breaks: draw by 10 / simple draw", "DrawByBreaks", "DrawSimply", 1.8, 1.4},
};

}  // namespace
}  // namespace quor::bench
