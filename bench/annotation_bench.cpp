// Coverage annotation.

#include <benchmark/benchmark.h>

#include "bench/ratio.h"
#include "tests/support/annotation.h"
#include "tests/support/display.h"

namespace quor::bench {
namespace {

constexpr int kColumns = 400;
constexpr double kSpacing = 100;

/// Texts at points, on straight lines and on curves by turns.
ComPtr<IFeatureClass> MakeAnnotation(int64_t count) {
  const auto feature_class = test::MakeAnnotationClass();
  const auto batch = Get(feature_class, &IFeatureClass::Insert, VARIANT_TRUE);
  for (int index = 0; index < count; ++index) {
    const double x = kSpacing * (index % kColumns);
    const double y = kSpacing * (index / kColumns);
    std::vector<WKSPoint> points{{x, y}, {x + 40, y + 30}, {x + 80, y}};
    // The size is still 3 when the remainder is taken, so indexes 0, 1 and 2 keep one, two and
    // three points, and index 3 starts again with one.
    points.resize(index % points.size() + 1);
    test::AddAnnotation(feature_class, test::MakeRecord("Alder Street", points));
  }
  return feature_class;
}

void DrawAnnotation(benchmark::State& state) {
  const auto layer = test::AnnotationLayerOver(MakeAnnotation(state.range(0)));
  // The view is a square of 40,000 units. At 400 texts a row, 100,000 texts fill 250 rows up to y
  // = 24,900, so each text starts inside it and the count below can demand them all.
  const auto display =
      Make<test::DiscardingDisplay>(host::View{1000, 1000, {0, 0, kColumns * kSpacing, kColumns * kSpacing}});
  for (auto _ : state) {
    // The display outlives the iterations. Without the reset the second draw would end at twice
    // the expected count.
    display->shapes = 0;
    layer->Draw(quorDrawPhase::Geography, display, nullptr);
    if (std::cmp_not_equal(display->shapes, state.range(0))) state.SkipWithError("some texts were not drawn");
  }
}
BENCHMARK(DrawAnnotation)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Ten times the texts may take at most twelve times as long, which leaves little room above linear
// growth.
const Ratio kRatio{"Annotation: drawing 100,000 / 10,000", "DrawAnnotation/100000", "DrawAnnotation/10000", 12};

}  // namespace
}  // namespace quor::bench
