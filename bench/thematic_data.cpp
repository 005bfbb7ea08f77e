/*
 * Supplies the benchmarks with one shared set of points and times draws of it. The first call of
 * ThematicPoints builds the set, and later calls return the same pointer. DrawThematicPoints asks
 * for it before its loop, so that building is not timed.
 */
#include "bench/thematic_data.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "bench/ratio.h"
#include "tests/support/data.h"
#include "tests/support/display.h"

namespace quor::bench {
namespace {

ComPtr<IFeatureClass> MakePoints() {
  const auto points =
      test::MakeFeatureClass(L"points", {{L"V10", quorFieldType::Integer}, {L"V100000", quorFieldType::Integer}});
  const auto buffer = Get(points, &IFeatureClass::CreateFeatureBuffer);
  const auto inserter = Get(points, &IFeatureClass::Insert, VARIANT_TRUE);

  std::vector<LONG> numbers(ThematicFeatures());
  std::iota(numbers.begin(), numbers.end(), 0);
  // A default-constructed generator has a fixed seed, so runs are comparable. Shuffling changes
  // only the order: among 1,000,000 points each V10 value still occurs 100,000 times.
  std::ranges::shuffle(numbers, std::mt19937{});
  double x = 0;
  for (const LONG number : numbers) {
    buffer->putref_Shape(host::MakePoint(++x, 0));
    // Indexes 2 and 3 are V10 and V100000. The buffer is reused, so each pass must overwrite all
    // that differs.
    buffer->put_Value(2, Variant{number % 10});
    buffer->put_Value(3, Variant{number % 100'000});
    inserter->InsertFeature(buffer, nullptr);
  }
  return points;
}

}  // namespace

// The smaller number still gives V100000 each of its values once.
LONG ThematicFeatures() { return CountingInstructions() ? 100'000 : 1'000'000; }

IFeatureClass* ThematicPoints() {
  // Never released: at exit the host may be gone before it.
  static IFeatureClass* const points = MakePoints().Detach();
  return points;
}

ComPtr<IQueryFilter> ThematicFilter(const wchar_t* field) {
  auto filter = Create<IQueryFilter>(CLSID_QueryFilter);
  filter->put_FieldList(BString{String::Format(L"Shape,%s", field)});
  return filter;
}

void DrawThematicPoints(benchmark::State& state, IUnknown* renderer, const wchar_t* field) {
  IFeatureClass* const points = ThematicPoints();
  const auto drawing = As<IFeatureRenderer>(renderer);
  for (auto _ : Counted(state)) {
    const auto display = Make<test::DiscardingDisplay>();
    const auto filter = ThematicFilter(field);
    // The renderer sees the filter before the search uses it. A new filter each pass keeps its
    // changes from piling up.
    drawing->PrepareFilter(points, filter);
    drawing->Draw(Get(points, &IFeatureClass::Search, filter, VARIANT_TRUE), quorDrawPhase::Geography, display,
                  nullptr);
    if (std::cmp_not_equal(display->shapes, ThematicFeatures())) state.SkipWithError("not every feature was drawn");
  }
}

}  // namespace quor::bench
