/*
 * Checks drawing by painting known shapes and reading exact pixels back. An ImageDisplay built
 * without a view is white, 100 by 100 pixels at one map unit each, with y growing upwards. The
 * filter tests take the filter off before they look at the image. Other tests check the
 * transformation's arithmetic, displays that keep comments or records of what was drawn, and the
 * cancel tracker.
 */
#include "tests/support/display.h"

#include <iterator>
#include <limits>
#include <utility>

#include "host/geometry/makers.h"
#include "tamrel/shp_file.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

using namespace host;

// Out of 255: a colour drawn at this strength lets 127 parts of the ground through, so black on
// white reads 127.
constexpr short kHalf = 128;

void Fill(IDisplay* display, COLORREF color, const WKSEnvelope& area) {
  EXPECT_OK(display->SetSymbol(MakeFill(color)));
  EXPECT_OK(display->DrawPolygon(MakeEnvelope(area)));
}

using Pixel = std::pair<LONG, LONG>;

Pixel PixelOf(IDisplayTransformation* transformation, const WKSPoint& point) {
  POINT pixel{};
  EXPECT_OK(transformation->TransformCoords(&point, &pixel, 1, quorTransformOptions::PositionToDevice));
  return {pixel.x, pixel.y};
}

TEST(DisplayTransformation, CentresTheExtentAndTurnsAboutItsMiddle) {
  // The extent is square but the device twice as wide as high, so the extent widens about x = 1100
  // to 400 by 200 units, two to a pixel.
  const auto display = Make<Display>(View{200, 100, {1000, 0, 1200, 200}});
  const auto transformation = display->Transformation();
  EXPECT_EQ(Get(Get(display, &IDisplayDrawArea::get_DrawArea), &IGeometry::QueryBounds),
            (WKSEnvelope{900, 0, 1300, 200}));
  EXPECT_EQ(PixelOf(transformation, {1000, 200}), Pixel(50, 0));
  // -3.2 units are -1.6 pixels; truncating towards zero would give -1 instead of -2.
  EXPECT_EQ(PixelOf(transformation, {896.8, -0.9}), Pixel(-2, 100));

  transformation->put_Rotation(90);
  // The point is 40 pixels east of the middle at (100, 50), so a quarter turn puts it 40 pixels
  // above.
  EXPECT_EQ(PixelOf(transformation, {1180, 100}), Pixel(100, 10));
  EXPECT_NEAR(Get(Get(display, &IDisplay::get_DrawEnvelope), &IEnvelope::get_Height), 400, 1e-9);
}

TEST(DisplayTransformation, ScalesSymbolsWithTheMapOnlyUnderAReferenceScale) {
  const auto display = Make<Display>(View{100, 100, {0, 0, 254, 254}, 144, MakeSpatialReference(kPlateCarreeCode)});
  const auto transformation = display->Transformation();
  const auto ten_points = [&] { return Get(transformation, &IDisplayTransformation::FromPoints, 10); };
  // A pixel is 2.54 metres on the ground and 1/144 inch on the device: 2.54 * 144 / 0.0254 =
  // 14400. Ten points are 20 such pixels.
  EXPECT_DOUBLE_EQ(Get(transformation, &IDisplayTransformation::get_MapScale), 14400);
  EXPECT_DOUBLE_EQ(ten_points(), 50.8);

  transformation->put_ReferenceScale(28800);
  EXPECT_DOUBLE_EQ(ten_points(), 101.6);
  EXPECT_DOUBLE_EQ(Get(transformation, &IDisplayTransformation::ToPoints, 101.6), 10);

  // With the flag off the reference scale stops counting: ten points are 10 pixels at 72 to the
  // inch, or 25.4 units.
  transformation->put_ScaleFlag(VARIANT_FALSE);
  transformation->put_ScaleValue(72);
  EXPECT_DOUBLE_EQ(ten_points(), 25.4);
  EXPECT_EQ(Get(As<IDisplayScaleSource>(transformation), &IDisplayScaleSource::get_ScaleValue), 144);
}

TEST(DisplayFilter, BlendsAllThatIsDrawnUnderItAsOne) {
  const auto image = Make<ImageDisplay>();
  Fill(image, kBlue, {0, 0, 100, 30});
  image->putref_Filter(MakeTransparency(kHalf));
  Fill(image, kRed, {40, 20, 60, 60});
  // The bars cross in 20 * 10 pixels. Blended one by one they would tint that patch twice; as one
  // drawing it looks like the rest.
  Fill(image, kRed, {10, 50, 90, 70});
  image->putref_Filter(nullptr);
  Fill(image, kGreen, {0, 90, 10, 100});

  EXPECT_EQ(CountPixels(image, RGB(128, 0, 127)), 20 * 10u);
  EXPECT_EQ(CountPixels(image, RGB(255, 127, 127)), 20 * 20 + 80 * 20u);
  EXPECT_EQ(CountPixels(image, kBlue), 100 * 30 - 20 * 10u);
  EXPECT_EQ(CountPixels(image, kGreen), 10 * 10u);
}

TEST(DisplayFilter, AppliesAsItWasWhenInstalledToAllThatASymbolPaints) {
  const auto image = Make<ImageDisplay>();
  const auto filter = As<ITransparencyDisplayFilter>(MakeTransparency(kHalf));
  image->putref_Filter(filter);
  image->SetSymbol(MakeMarker(kBlack, 21));
  image->DrawPoint(MakePoint(20, 20));
  // Changing the filter object must not reach the display, so the marker stays at half strength.
  // Installing it again brings in the 0, under which the line leaves no trace.
  filter->put_Transparency(0);
  image->putref_Filter(filter);
  image->SetSymbol(MakeLine(kBlack, 15));
  image->DrawPolyline(MakePolyline({{50, 50}, {80, 90}, {90, 40}}));
  image->putref_Filter(nullptr);

  EXPECT_EQ(image->PixelAt({20, 20}), RGB(127, 127, 127));
  EXPECT_EQ(image->PixelAt({80, 90}), kWhite);
  EXPECT_EQ(CountPixels(image, kBlack), 0u);
}

TEST(DisplayFilter, PushedOnesNestAndCoverWhatCallersPaintThemselves) {
  const auto image = Make<ImageDisplay>();
  EXPECT_OK(image->PushFilter(MakeTransparency(kHalf)));
  image->putref_Filter(MakeTransparency(kHalf));
  // The inner filter makes black 127, and the pushed one blends that with white again: (127 * 128
  // + 255 * 127) / 255 is about 191.
  Fill(image, kBlack, {0, 0, 10, 10});
  image->putref_Filter(nullptr);
  image->SetSymbol(MakeLayered({MakeLine(kRed)}));
  const POINT line[] = {{20, 50}, {80, 50}};
  // This paints straight through GDI with the pen that SetSymbol selected. Polyline leaves out its
  // last point, hence 60 pixels and not 61.
  Polyline(FromOleHandle<HDC>(Get(image, &IDisplay::get_hDC)), line, std::size(line));
  EXPECT_OK(image->PopFilter());

  EXPECT_EQ(image->PixelAt({5, 5}), RGB(191, 191, 191));
  EXPECT_EQ(CountPixels(image, RGB(255, 127, 127)), 60u);
  EXPECT_HR(image->PopFilter(), E_FAIL);
}

TEST(Display, LeavesWhatAClipPathCutsOutUntouched) {
  const auto image = Make<ImageDisplay>();
  const auto mask = MakeFill(kBlack, MakeLine(kBlack, 5), quorFillStyle::Hollow);
  As<IMaskFillSymbol>(mask)->put_TracesPath(VARIANT_TRUE);
  image->SetSymbol(mask);
  // Between BeginPath and EndPath GDI records the shape instead of painting it, and RGN_DIFF then
  // takes it out of the clip region. Exactly 30 * 20 pixels stay white, so the outline's width
  // adds nothing.
  ASSERT_TRUE(BeginPath(image->Dc()));
  image->DrawPolygon(MakeEnvelope({20, 20, 50, 40}));
  ASSERT_TRUE(EndPath(image->Dc()));
  ASSERT_TRUE(SelectClipPath(image->Dc(), RGN_DIFF));
  Fill(image, kRed, {0, 0, 100, 100});

  EXPECT_EQ(image->PixelAt({30, 30}), kWhite);
  EXPECT_EQ(CountPixels(image, kRed), 100 * 100 - 30 * 20u);
}

TEST(Display, KeepsTheSlopeOfShapesFarLargerThanTheView) {
  const auto image = Make<ImageDisplay>();
  image->SetSymbol(MakeFill(kRed));
  // The long edge is y = x / 4 and passes x = 80 at y = 20. The coordinates overflow a 32-bit
  // LONG, and clamping x and y separately would change the slope.
  image->DrawPolygon(MakePolygon({{-4e9, -1e9}, {4e9, 1e9}, {4e9, -1e9}}));
  EXPECT_EQ(image->PixelAt({80, 18}), kRed);
  EXPECT_EQ(image->PixelAt({80, 22}), kWhite);

  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  for (const auto& symbol : {MakeMarker(kBlue, kInfinity), MakeLine(kBlue, WKSEnvelope::kNoValue), MakeFill(kBlue)}) {
    image->SetSymbol(symbol);
    EXPECT_OK(image->DrawPolygon(MakePolygon({{0, 0}, {kInfinity, 5}, {7, WKSEnvelope::kNoValue}})));
  }
}

TEST(Display, PaintsTheLandOfTheWorldWithItsHoles) {
  ShpFile land{"/usr/share/magics/10m/ne_10m_land.shp"};
  ASSERT_TRUE(land.Open());
  const auto image = Make<ImageDisplay>(View{720, 360, {-180, -90, 180, 90}}, kBlue);
  image->SetSymbol(MakeFill(kGreen));
  const auto shape = MakeGeometry(quorGeometryType::Polygon);
  for (int index = 0; index < land.GetNumRecords(); ++index) {
    const auto record = land.ViewRecord(index).value();
    auto size = static_cast<LONG>(record.size());
    ASSERT_OK(As<IShapeImport>(shape)->ImportShape(&size, record.data()));
    ASSERT_OK(image->DrawPolygon(shape));
  }

  EXPECT_EQ(image->PixelAt({10, 25}), kGreen) << "the Sahara";
  EXPECT_EQ(image->PixelAt({135, -25}), kGreen) << "Australia";
  EXPECT_EQ(image->PixelAt({-40, 25}), kBlue) << "the Atlantic";
  EXPECT_EQ(image->PixelAt({50.5, 42}), kBlue) << "the Caspian Sea";
  // Land takes a larger share here than on the globe, because a plain grid of degrees stretches
  // the polar regions.
  EXPECT_NEAR(static_cast<double>(CountPixels(image, kGreen)) / (720 * 360), 1.0 / 3, 0.02);
}

TEST(MetafileDisplay, HandsOutEachCommentOnce) {
  const auto display = Make<MetafileDisplay>();
  for (const Bytes& comment : {Bytes{1, 2, 3}, Bytes{4, 5, 6, 7}}) {
    const auto dc = FromOleHandle<HDC>(Get(display, &IDisplay::get_hDC));
    EXPECT_EQ(GetObjectType(dc), OBJ_ENHMETADC);
    GdiComment(dc, static_cast<UINT>(comment.size()), comment.data());
    // The second round must return its own comment alone, so taking the comments also clears them.
    EXPECT_THAT(display->TakeComments(), ElementsAre(comment));
  }
}

TEST(RecordingDisplay, KeepsSymbolAndShapeAsTheyWere) {
  const auto display = Make<RecordingDisplay>();
  const auto marker = MakeMarker(kRed);
  const auto point = MakePoint(1, 2);
  display->SetSymbol(marker);
  display->DrawPoint(point);
  // There is no second SetSymbol: the next draw must see the new colour, while the first record
  // keeps red and the old place.
  As<IMarkerSymbol>(marker)->put_Color(MakeColor(kBlue));
  point->PutCoords(3, 4);
  display->DrawPoint(point);

  EXPECT_THAT(display->DrawnColors(), ElementsAre(kRed, kBlue));
  EXPECT_EQ(display->Drawn().front().Bounds(), (WKSEnvelope{1, 2, 1, 2}));
}

TEST(CancelTracker, AnswersThroughBothItsResultAndItsFlag) {
  const auto tracker = Create<ITrackCancel>(CLSID_CancelTracker);
  VARIANT_BOOL go_on = VARIANT_TRUE;
  tracker->Cancel();
  // S_FALSE is a success code, so a caller who tests with FAILED alone does not notice the cancel.
  EXPECT_HR(tracker->Continue(&go_on), S_FALSE);
  EXPECT_EQ(go_on, VARIANT_FALSE);
  tracker->Reset();
  EXPECT_OK(tracker->Continue(nullptr));
}

}  // namespace
}  // namespace quor::test
