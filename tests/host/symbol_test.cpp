/*
 * Paints symbols into an image in memory and checks single pixels, pixel counts and the boundaries
 * they report. Painted and BoundaryOf do this for one symbol and one shape, and the expected
 * values follow from sizes, offsets and widths by simple arithmetic. The tests also cover color
 * ramps, cloning, saving, and symbols made of several layers.
 */
#include <vector>

#include "host/geometry/makers.h"
#include "qvcore/enumerator.h"
#include "tests/support/display.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

using namespace host;

// Every kind of shape goes through DrawPolygon, points and lines included. Each call starts with a
// new image, so nothing painted earlier can be counted.
ComPtr<ImageDisplay> Painted(ISymbol* symbol, IGeometry* shape) {
  auto image = Make<ImageDisplay>();
  EXPECT_OK(image->SetSymbol(symbol));
  EXPECT_OK(image->DrawPolygon(shape));
  return image;
}

WKSEnvelope BoundaryOf(ISymbol* symbol, IGeometry* shape) {
  const auto boundary = Create<IPolygon>(CLSID_Polygon);
  EXPECT_OK(symbol->QueryBoundary(0, Make<Display>()->Transformation(), shape, boundary));
  return Get(boundary, &IGeometry::QueryBounds);
}

/// A red line of 2 points, 10 to the left of its shape, dashed 6 and 4, with a blue arrowhead at its end.
ComPtr<ISymbol> MakeArrow() {
  const auto dashes = Create<ILineTemplate>(CLSID_LineTemplate);
  // The pattern counts in intervals, so marks of 3 and gaps of 2 become 6 and 4.
  dashes->put_Interval(2);
  dashes->AddPatternElement(3, 2);
  const auto head = Create<IMarkerSymbol>(CLSID_ArrowheadSymbol);
  head->put_Color(MakeColor(kBlue));
  head->put_Size(20);
  const auto element = Create<IDecorationElement>(CLSID_DecorationElement);
  element->putref_MarkerSymbol(head);
  // A position of 1 puts the marker at the end of the line.
  element->put_ValueA(1);
  const auto decoration = Create<ILineDecoration>(CLSID_LineDecoration);
  decoration->AddElement(element);

  const auto line = Create<IDecoratedLineSymbol>(CLSID_DecoratedLineSymbol);
  line->putref_Template(dashes);
  line->putref_Decoration(decoration);
  line->put_Offset(10);
  As<ILineSymbol>(line)->put_Color(MakeColor(kRed));
  As<ILineSymbol>(line)->put_Width(2);
  return As<ISymbol>(line);
}

TEST(ColorRamp, RunsEvenlyThroughItsStops) {
  // The ramp is cloned before it is used, so its stops must survive the copying.
  const auto ramp = CloneOf(MakeRamp({kRed, kWhite, kBlue}));
  ComPtr<IColor> color;
  // No colors exist until a size is set and CreateRamp has run, so even index 0 is out of range.
  EXPECT_HR(ramp->get_Color(0, color.Put()), E_INVALIDARG);

  ramp->put_Size(5);
  ASSERT_TRUE(Get(ramp, &IColorRamp::CreateRamp));
  std::vector<COLORREF> series;
  for (const auto& each : Drain(Get(ramp, &IColorRamp::get_Colors))) series.push_back(Get(each, &IColor::get_RGB));
  // With five colors over three stops, indexes 0, 2 and 4 fall on the stops and the others halfway
  // between. Halfway from 0 to 255 is 127.5, which is rounded up to 128.
  EXPECT_THAT(series, ElementsAre(kRed, RGB(255, 128, 128), kWhite, RGB(128, 128, 255), kBlue));
  EXPECT_HR(ramp->get_Color(5, color.Put()), E_INVALIDARG);

  const auto without_stops = MakeRamp({});
  without_stops->put_Size(5);
  EXPECT_FALSE(Get(without_stops, &IColorRamp::CreateRamp));
}

TEST(Symbol, TakesTheValueOfAColorAndHandsBackTheOldOne) {
  const auto fill = MakeFill(kRed);
  const auto support = As<IPropertySupport>(fill);
  const auto color = MakeColor(kGreen);
  EXPECT_TRUE(Get(support, &IPropertySupport::Applies, color));
  EXPECT_FALSE(Get(support, &IPropertySupport::Applies, fill));

  const auto old = As<IColor>(Get(support, &IPropertySupport::Apply, color));
  // Changing the color after it was applied must not reach the fill, which holds a value and not
  // this object.
  color->put_RGB(kBlue);
  EXPECT_EQ(Get(old, &IColor::get_RGB), kRed);
  EXPECT_EQ(ColorOf(fill), kGreen);
}

TEST(Symbol, ClonesPaintTheSameAndDamagedStreamsFail) {
  const auto turned = MakeMarker(kRed, 20, quorMarkerStyle::Square);
  As<IMarkerSymbol>(turned)->put_Angle(30);
  As<IMarkerSymbol>(turned)->put_XOffset(7);
  // Hiding a layer gives the clone a state to keep that differs from the default.
  const auto hiding = MakeLayered({MakeLine(kRed, 9), MakeLine(kBlue, 3, quorLineStyle::Dashed)});
  As<ILayerVisible>(hiding)->put_LayerVisible(0, VARIANT_FALSE);
  const auto shape = MakePolygon({{20, 20}, {30, 80}, {80, 70}});

  for (const auto& symbol :
       {MakeLayered({turned, MakeMarker(kBlue)}), hiding, MakeArrow(),
        MakeLayered({MakeFill(kGreen), MakeFill(kRed, MakeLine(kBlue, 3), quorFillStyle::Hatched)})}) {
    const auto copy = CloneOf(AtLevel(4, symbol));
    EXPECT_EQ(Get(As<IMapLevel>(copy), &IMapLevel::get_MapLevel), 4);
    // Painted before the symbol is changed below, since it serves as the reference for the copy.
    const auto original = Painted(symbol, shape);
    // Makes sure that something is painted, as two blank images would compare equal too.
    EXPECT_LT(CountPixels(original, kWhite), original->Pixels().size());
    // Blackens the symbol after cloning. A copy that shared a layer or a color with it would turn
    // black as well.
    As<IPropertySupport>(symbol)->Apply(MakeColor(kBlack), nullptr);
    EXPECT_TRUE(SamePixels(Painted(copy, shape), original));
    ExpectStreamFailuresReported(symbol);
  }
}

TEST(MarkerSymbol, HasItsSizeOffsetAndAngle) {
  const auto symbol = MakeMarker(kRed, 10, quorMarkerStyle::Square);
  const auto marker = As<IMarkerSymbol>(symbol);
  marker->put_XOffset(20);
  marker->put_YOffset(10);
  const auto point = MakePoint(50, 50);
  const auto upright = Painted(symbol, point);
  // The center is 50 + 20, 50 + 10, so the square runs from 65 to 75 and from 55 to 65, which is
  // 100 pixels.
  EXPECT_EQ(CountPixels(upright, kRed), 100u);
  EXPECT_EQ(upright->PixelAt({74, 64}), kRed);
  EXPECT_EQ(BoundaryOf(symbol, point), (WKSEnvelope{65, 55, 75, 65}));

  // The marker turns about its own center at 70, 60, and the offset doesn't turn with it. Half the
  // diagonal is 7.07, so pixel 75, 60 is now inside while the old corner at 74, 65 is outside.
  marker->put_Angle(45);
  const auto turned = Painted(symbol, point);
  EXPECT_EQ(turned->PixelAt({74, 65}), kWhite);
  EXPECT_EQ(turned->PixelAt({75, 60}), kRed);
  EXPECT_NEAR(BoundaryOf(symbol, point).Width(), 14.142, 0.001);
}

TEST(MarkerSymbol, MarksEveryPointOfAMultipointAndTheMiddleOfAnArea) {
  const auto marker = MakeMarker(kRed, 4, quorMarkerStyle::Square);
  EXPECT_EQ(CountPixels(Painted(marker, MakeMultipoint({{10, 10}, {30, 30}, {50, 10}})), kRed), 3 * 16u);
  const auto area = Painted(marker, MakeEnvelope({20, 20, 60, 40}));
  EXPECT_EQ(CountPixels(area, kRed), 16u);
  EXPECT_EQ(area->PixelAt({40, 30}), kRed);
}

TEST(FillSymbol, LeavesHolesOpenAndOutlinesEveryRing) {
  const auto shape = MakePolygon({{10, 10}, {10, 90}, {90, 90}, {90, 10}});
  // Runs in the opposite direction to the first ring, as a hole does.
  AddPart(shape, {{40, 40}, {60, 40}, {60, 60}, {40, 60}});
  EXPECT_EQ(CountPixels(Painted(MakeFill(kRed), shape), kRed), 80 * 80 - 20 * 20u);

  const auto hollow = Painted(MakeFill(kRed, MakeLine(kBlue), quorFillStyle::Hollow), shape);
  EXPECT_EQ(CountPixels(hollow, kRed), 0u);
  // An outline one pixel wide covers the length of both rings, 320 + 80.
  EXPECT_EQ(CountPixels(hollow, kBlue), 4 * 80 + 4 * 20u);
  // Half of the outline's width, 3, lies outside the ring, so 10 becomes 7 and 90 becomes 93.
  EXPECT_EQ(BoundaryOf(MakeFill(kRed, MakeLine(kBlue, 6)), shape), (WKSEnvelope{7, 7, 93, 93}));
}

TEST(Symbol, PaintsNothingInAnEmptyColorOrForAShapeThatDoesNotSuit) {
  const auto empty = MakeColor(kRed);
  // The color still has its red value, and only this flag says that there is nothing to paint.
  empty->put_IsEmpty(VARIANT_TRUE);
  const auto blank = Make<ImageDisplay>();
  for (const auto& symbol : {MakeMarker(kRed), MakeLine(kRed), MakeFill(kRed)}) {
    As<IPropertySupport>(symbol)->Apply(empty, nullptr);
    EXPECT_TRUE(SamePixels(Painted(symbol, MakeEnvelope({20, 20, 60, 40})), blank));
  }
  // Drawing a shape that doesn't suit succeeds and paints nothing, while asking for its boundary
  // is an error.
  EXPECT_TRUE(SamePixels(Painted(MakeFill(kRed, MakeLine(kRed)), MakePolyline({{0, 0}, {50, 80}, {90, 0}})), blank));
  EXPECT_HR(MakeLine(kRed)->QueryBoundary(0, blank->Transformation(), MakePoint(1, 1), Create<IPolygon>(CLSID_Polygon)),
            E_INVALIDARG);
}

TEST(DecoratedLineSymbol, RunsDashedBesideItsShapeAndTurnsItsMarker) {
  const auto upwards = MakePolyline({{50, 10}, {50, 90}});
  const auto image = Painted(MakeArrow(), upwards);
  // The line runs upwards, so 10 to its left is x = 40. Starting from y = 10, the first dash
  // reaches 16, the gap 20 and the second dash 26.
  EXPECT_EQ(image->PixelAt({40, 13}), kRed);
  EXPECT_EQ(image->PixelAt({40, 18}), kWhite);
  EXPECT_EQ(image->PixelAt({40, 23}), kRed);
  EXPECT_EQ(image->PixelAt({50, 13}), kWhite);
  // The head has its tip at 40, 90 and opens downwards along the line. One that still pointed to
  // the right would cover 25, 90, which must stay white.
  EXPECT_EQ(image->PixelAt({43, 76}), kBlue);
  EXPECT_EQ(image->PixelAt({25, 90}), kWhite);
  // The line itself reaches only to 39. The 32 comes from the head, so the boundary has to include
  // decorations.
  EXPECT_NEAR(BoundaryOf(MakeArrow(), upwards).xmin, 32, 1e-9);
}

TEST(MultiLayerSymbol, PaintsItsVisibleLayersBottomFirst) {
  const auto road = MakeLayered({MakeLine(kBlack, 9), MakeLine(kRed, 3)});
  // A symbol that was never given a level reports -1.
  EXPECT_EQ(Get(As<IMapLevel>(road), &IMapLevel::get_MapLevel), -1);
  const auto shape = MakePolyline({{10, 50}, {90, 50}});
  EXPECT_EQ(Painted(road, shape)->PixelAt({50, 50}), kRed);
  // The red line covers 1.5 to each side and the black one 4.5, so at 53 only the lower layer
  // shows. Layer 0 is the bottom one.
  EXPECT_EQ(Painted(road, shape)->PixelAt({50, 53}), kBlack);
  EXPECT_EQ(BoundaryOf(road, shape).Height(), 9);

  As<ILayerVisible>(road)->put_LayerVisible(0, VARIANT_FALSE);
  EXPECT_EQ(CountPixels(Painted(road, shape), kBlack), 0u);
  // A hidden layer no longer counts towards the boundary either.
  EXPECT_EQ(BoundaryOf(road, shape).Height(), 3);
  EXPECT_HR(As<ILayerVisible>(road)->put_LayerVisible(2, VARIANT_FALSE), E_INVALIDARG);
}

TEST(MultiLayerSymbol, KeepsItsProportionsThroughASizeOfZero) {
  const auto dot = MakeMarker(kRed, 4);
  const auto marker = As<IMarkerSymbol>(MakeLayered({MakeMarker(kBlack, 16), dot}));
  // After a size of 0 the proportions can't be worked out from the layers' current sizes, so they
  // have to be remembered. From 16 to 8 is half, which makes the dot 2 instead of 4.
  marker->put_Size(0);
  marker->put_Size(8);
  EXPECT_EQ(Get(marker, &IMarkerSymbol::get_Size), 8);
  // Read through the marker that was passed in, which is therefore the layer itself and not a
  // copy.
  EXPECT_EQ(Get(As<IMarkerSymbol>(dot), &IMarkerSymbol::get_Size), 2);
}

}  // namespace
}  // namespace quor::test
