#include <set>
#include <utility>

#include "host/geometry/makers.h"
#include "pravik/display_helper.h"
#include "pravik/multi_word_helper.h"
#include "pravik/pixel_length.h"
#include "pravik/random_symbol.h"
#include "tests/support/display.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

ComPtr<ISymbol> RandomSymbol(quorGeometryType type, IColor* color = nullptr) {
  ComPtr<ISymbol> symbol;
  CreateRandomSymbol(type, symbol.Put(), color);
  return symbol;
}

TEST(CreateRandomSymbol, SuitsTheGeometryAndVariesItsColor) {
  EXPECT_TRUE(Is<IMarkerSymbol>(RandomSymbol(quorGeometryType::Multipoint)));
  EXPECT_TRUE(Is<ILineStyleSymbol>(RandomSymbol(quorGeometryType::Polyline)));
  EXPECT_TRUE(Is<IFillSymbol>(RandomSymbol(quorGeometryType::Multipatch)));
  EXPECT_FALSE(RandomSymbol(quorGeometryType::Null));
  EXPECT_EQ(host::ColorOf(RandomSymbol(quorGeometryType::Point, host::MakeColor(kRed))), kRed);

  std::set<COLORREF> colors;
  for (int i = 0; i < 20; ++i) colors.insert(host::ColorOf(RandomSymbol(quorGeometryType::Polygon)));
  EXPECT_EQ(colors.size(), 20u);
}

TEST(GetPixelLength, CountsInTheUnitsOfTheData) {
  const auto degrees = host::MakeSpatialReference(kWgs1984Code);
  const auto meters = host::MakeSpatialReference(kPlateCarreeCode);
  const auto display = Make<host::Display>(host::View{100, 100, {0, 0, 50, 50}});
  EXPECT_EQ(GetPixelLength(display->Transformation(), degrees, nullptr, 2), 1);
  EXPECT_NEAR(GetPixelLength(display->Transformation(), degrees, meters, 2), 111319.5, 0.1);
}

TEST(GetTaglessText, RemovesOnlyWhatIsATag) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"<font size='9'>Main <B>St</b></font><br/>", L"Main St"},
      {L"<i><Null></i>", L"<Null>"},
      {L"a < b > c</d><>", L"a < b > c</d><>"},
      {L"1 <<u>2</u>", L"1 <2"},
  };
  for (const auto& each : cases) EXPECT_EQ(MultiWordHelper::GetTaglessText(each.first), String{each.second});
}

TEST(DisplayHelper, LendsADisplayAReferenceScale) {
  const auto display = Make<host::Display>();
  const auto scale = [&] { return Get(display->Transformation(), &IDisplayTransformation::get_ReferenceScale); };
  display->Transformation()->put_ReferenceScale(500);
  {
    const DisplayHelper helper{display, 24000};
    EXPECT_EQ(scale(), 24000);
  }
  EXPECT_EQ(scale(), 500);
  EXPECT_EQ(DisplayHelper(nullptr, 1).Display(), nullptr);
}

}  // namespace
}  // namespace quor::test
