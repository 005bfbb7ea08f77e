/*
 * Checks polylines on short right-angled paths where every distance can be added up by hand.
 * Positions are measured along the line from its start, and a gap between two parts adds no
 * length. The same measure serves for finding points, cutting stretches and locating the nearest
 * place. The last test runs the thinning and filling calls one after another on a single line, so
 * each step depends on the one before.
 */
#include <cmath>
#include <numbers>

#include "qvcore/enumerator.h"
#include "tests/host/shapes.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

using namespace host;

/// East for 10 and north for 5; after a gap, east for 5.
ComPtr<IPolyline> Hook() {
  // The length is 10 + 5 + 5 = 20, and the second part begins at distance 15.
  return As<IPolyline>(MakeShape(quorGeometryType::Polyline, {{{0, 0}, {10, 0}, {10, 5}}, {{20, 5}, {25, 5}}}));
}

TEST(Polyline, FindsPlacesAlongItself) {
  const auto line = Hook();
  const auto point = MakePoint(0, 0);
  const auto along = [&](VARIANT_BOOL extend, double distance, VARIANT_BOOL as_ratio) {
    EXPECT_OK(line->QueryPoint(extend, distance, as_ratio, point));
    return PartsOf(point)[0][0];
  };
  EXPECT_EQ(Get(line, &ICurve::get_Length), 20);
  // 0.625 of 20 is 12.5: all 10 east and 2.5 north. A distance past the end stops there, unless
  // the line may be extended.
  EXPECT_EQ(along(VARIANT_FALSE, 0.625, VARIANT_TRUE), (WKSPoint{10, 2.5}));
  EXPECT_EQ(along(VARIANT_FALSE, 30, VARIANT_FALSE), (WKSPoint{25, 5}));
  EXPECT_EQ(along(VARIANT_TRUE, -5, VARIANT_FALSE), (WKSPoint{-5, 0}));

  // Right is meant looking along the line. From (13, 2.5) the nearest stretch runs north, so east
  // of it is right. The point (29, 2) lies beyond the end, 4 across and 3 down, hence 5 away.
  const struct {
    WKSPoint from, nearest;
    double along, away;
    VARIANT_BOOL right;
  } cases[] = {
      {{5, 2}, {5, 0}, 5, 2, VARIANT_FALSE},
      {{13, 2.5}, {10, 2.5}, 12.5, 3, VARIANT_TRUE},
      {{29, 2}, {25, 5}, 20, 5, VARIANT_TRUE},
  };
  for (const auto& c : cases) {
    double distance_along = 0;
    double away = 0;
    VARIANT_BOOL right = VARIANT_FALSE;
    ASSERT_OK(line->QueryPointAndDistance(VARIANT_FALSE, MakePoint(c.from.x, c.from.y), VARIANT_FALSE, point,
                                          &distance_along, &away, &right));
    EXPECT_EQ(std::tuple(PartsOf(point)[0][0], distance_along, away, right),
              std::tuple(c.nearest, c.along, c.away, c.right));
  }
  EXPECT_HR(MakePolyline({})->QueryFromPoint(point), E_FAIL);
}

TEST(Polyline, CutsOutStretches) {
  const auto stretch = [](double from, double to) {
    return PartsOf(Get(Hook(), &IPolycurve::GetSubcurve, from, to, VARIANT_FALSE));
  };
  EXPECT_EQ(stretch(5, 17.5), (Parts{{{5, 0}, {10, 0}, {10, 5}}, {{20, 5}, {22.5, 5}}}));
  // 99 is cut back to the length of 20. As the start lies behind the end, the stretch runs
  // backwards, from (25, 5) to (10, 0), and its parts change order too.
  EXPECT_EQ(stretch(99, 10), (Parts{{{25, 5}, {20, 5}}, {{10, 5}, {10, 0}}}));
  EXPECT_THAT(stretch(3, 3), IsEmpty());
}

TEST(Polyline, HandsOutItsSegments) {
  const auto segments = Drain(Get(As<ISegmentCollection>(Hook()), &ISegmentCollection::EnumSegments));
  // The gap between the parts is no segment.
  ASSERT_EQ(segments.size(), 3U);
  EXPECT_DOUBLE_EQ(Get(As<ILineSegment>(segments[1]), &ILineSegment::get_Angle), std::numbers::pi / 2);
  EXPECT_EQ(PartsOf(segments[2]), (Parts{{{20, 5}, {25, 5}}}));
}

TEST(Polyline, ThinsAndFillsItsPoints) {
  const auto line = MakePolyline({{0, 0}, {0, 0}, {2, 0.1}, {NAN, 1}, {4, 0}, {4, 4}, {4, 4}});
  // This drops repeated points and the one with NAN, but keeps the slight bend at (2, 0.1), which
  // Generalize then removes as it is within 0.5 of the straight line.
  ASSERT_OK(line->CleanUp());
  EXPECT_EQ(PartsOf(line), (Parts{{{0, 0}, {2, 0.1}, {4, 0}, {4, 4}}}));
  ASSERT_OK(line->Generalize(0.5));
  EXPECT_EQ(PartsOf(line), (Parts{{{0, 0}, {4, 0}, {4, 4}}}));
  // Each side of 4 exceeds 3 and is halved.
  ASSERT_OK(line->DensifyByDeviation(3, 0));
  EXPECT_EQ(PartsOf(line), (Parts{{{0, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}}}));
  // So tiny a step would ask for more points than could ever be stored.
  EXPECT_HR(line->DensifyByDeviation(1e-300, 0), E_INVALIDARG);
  // The points just 2 apart are thinned out. The corner stays although it is only about 2.8 from
  // the direct line between the ends, so spacing decides here and not deviation.
  ASSERT_OK(line->ApplyTolerance(3));
  EXPECT_EQ(PartsOf(line), (Parts{{{0, 0}, {4, 0}, {4, 4}}}));
}

}  // namespace
}  // namespace quor::test
