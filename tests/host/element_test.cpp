/*
 * Checks map elements (markers, lines, polygons, texts, groups and sets of them) for how they
 * draw, report bounds, answer hits, clone and persist. Bounds and hits depend on a display:
 * without one an element answers from its bare geometry, and with one the size of its symbol
 * counts too. Several tests use this by reading a point element's bounds without a display, which
 * gives back its exact position.
 */
#include "plotra/host/element.h"

#include "host/elements/makers.h"
#include "host/geometry/makers.h"
#include "plotra/host/text_symbol.h"
#include "tests/support/display.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

using host::MakePoint;

/// One map unit to the pixel.
const host::View kView{100, 100, {0, 0, 100, 100}};

// The size is in points, while the position is in map units.
ComPtr<IElement> Marker(double x, double y, double size = 8) {
  return host::MakeShapeElement(MakePoint(x, y), host::MakeMarker(kRed, size));
}

// The element fills in the envelope passed to it. With a null display a point yields an envelope
// of no width or height.
WKSEnvelope BoundsOf(IElement* element, IDisplay* display = nullptr) {
  const auto bounds = host::MakeEnvelope({});
  EXPECT_OK(element->QueryBounds(display, bounds));
  return Get(bounds, &IEnvelope::QueryWKS);
}

bool Hits(IElement* element, double x, double y, double tolerance = 0) {
  return Get(element, &IElement::HitTest, x, y, tolerance);
}

TEST(HostElement, PaintsInsideItsBoundsWhateverItsKind) {
  const ComPtr<IElement> elements[] = {
      Marker(50, 50),
      host::MakeShapeElement(host::MakePolyline({{20, 30}, {70, 60}}), host::MakeLine(kRed, 6)),
      host::MakeShapeElement(host::MakePolygon({{20, 20}, {20, 60}, {60, 20}}), host::MakeFill(kRed)),
      host::MakeTextElement(MakePoint(20, 40), L"Map", As<ITextSymbol>(host::MakeTextSymbol(kRed, 20))),
      host::MakeGroupElement({Marker(20, 20), Marker(70, 40)}),
  };
  for (const auto& original : elements) {
    // Working on a clone shows as well that copies draw like their originals.
    const auto element = CloneOf(original);
    const auto image = Make<host::ImageDisplay>(kView);
    ASSERT_OK(element->Draw(image, nullptr));
    EXPECT_GT(CountPixels(image, kRed), 20u);

    const WKSEnvelope bounds = BoundsOf(element, image);
    // Bounds as large as the view would pass the next check without proving anything, so they have
    // to be narrower.
    EXPECT_LT(bounds.Width(), 70);
    // Painting the reported bounds white must wipe out every red pixel. The white outline allows
    // for pixels on the very edge.
    image->SetSymbol(host::MakeFill(kWhite, host::MakeLine(kWhite, 2)));
    image->DrawPolygon(host::MakeEnvelope(bounds));
    EXPECT_EQ(CountPixels(image, kRed), 0u);
    ExpectStreamFailuresReported(element);
  }
}

TEST(HostElement, IsHitWhereItPaintsOnceActive) {
  const auto display = Make<host::ImageDisplay>(kView);
  const auto marker = Marker(50, 50, 30);
  const auto line = host::MakeShapeElement(host::MakePolyline({{0, 0}, {100, 100}}), host::MakeLine(kRed, 12));
  // Not yet active, the marker is a bare point 5 units away, which a tolerance of exactly 5
  // reaches. The line is 5 / sqrt(2), about 3.5 units, away.
  EXPECT_FALSE(Hits(marker, 55, 50));
  EXPECT_TRUE(Hits(marker, 55, 50, 5));
  EXPECT_FALSE(Hits(line, 55, 50));

  const auto group = host::MakeGroupElement({marker, line});
  // Activating the group also activates its members. The same spot now lies within half the
  // marker's 30 points and half the line's 12.
  group->Activate(display);
  EXPECT_TRUE(Hits(marker, 55, 50));
  EXPECT_TRUE(Hits(line, 55, 50));
  // The spot is inside the group's bounding box but about 56 units from both members, so the box
  // alone must not count as a hit.
  EXPECT_FALSE(Hits(group, 90, 10));
}

TEST(HostElement, GrowsWithItsReferenceScaleAndRestoresTheDisplays) {
  const auto display = Make<host::ImageDisplay>(kView);
  const auto transformation = Get(display, &IDisplay::get_DisplayTransformation);
  const auto marker = Marker(50, 50, 15);
  const double nominal = BoundsOf(marker, display).Width();

  // A reference scale of twice the map scale doubles the symbol. The element has to lend its scale
  // to the transformation for the call only, so the transformation reads 0 again afterwards.
  As<IElementReferenceScale>(marker)->put_ReferenceScale(2 *
                                                         Get(transformation, &IDisplayTransformation::get_MapScale));
  EXPECT_NEAR(BoundsOf(marker, display).Width(), 2 * nominal, 2);
  EXPECT_EQ(Get(transformation, &IDisplayTransformation::get_ReferenceScale), 0);
}

TEST(HostElement, KeepsItsOwnGeometryAndATipApartFromItsText) {
  const auto place = MakePoint(1, 2);
  const auto element = host::MakeTextElement(place, L"text");
  // Moving the caller's point must not move the element, which therefore holds a copy.
  place->PutCoords(8, 9);
  As<IElementTipText>(element)->put_Text(BString{L"tip"});

  const auto copy = CloneOf(element);
  EXPECT_EQ(BoundsOf(copy), (WKSEnvelope{1, 2, 1, 2}));
  EXPECT_EQ(Get(As<IElementTipText>(copy), &IElementTipText::get_Text), L"tip");
  EXPECT_EQ(Get(As<ITextElement>(copy), &ITextElement::get_Text), L"text");
}

TEST(HostTextElement, SetsPropertiesApartFromASharedSymbolAndSplitsIntoParts) {
  const auto shared = host::MakeTextSymbol(kBlue, 10);
  const auto element =
      host::MakeTextElement(host::MakeBag({MakePoint(1, 1), MakePoint(5, 5)}), L"<FNT size='9'>High Street</FNT>");
  const auto properties = As<IElementTextProperties>(element);
  // The size is set before the symbol is replaced and must outlive that. The colour then comes
  // from the shared symbol, whose own size of 10 stays untouched.
  properties->put_Size(24);
  properties->putref_TextPath(Create<ITextPath>(CLSID_PieceTextPath));
  ASSERT_OK(As<IElementSymbolReference>(element)->SetSymbol(3, shared));

  const auto parts = As<IElementDisplayBinding>(CloneOf(element));
  // Each point of the bag takes one word: High goes to (1, 1) and Street to (5, 5). The formatting
  // tag does not show up in the part's text.
  ASSERT_EQ(Get(parts, &IElementDisplayBinding::get_PartCount), 2);
  const auto second = Get(parts, &IElementDisplayBinding::get_Part, 1);
  const auto symbol = Get(As<ITextElement>(second), &ITextElement::get_Symbol);
  EXPECT_EQ(Get(As<ITextElement>(second), &ITextElement::get_Text), L"Street");
  EXPECT_EQ(BoundsOf(second), (WKSEnvelope{5, 5, 5, 5}));
  EXPECT_EQ(Get(symbol, &ITextSymbol::get_Size), 24);
  EXPECT_EQ(host::ColorOf(symbol), kBlue);
  EXPECT_EQ(Get(As<ITextSymbol>(shared), &ITextSymbol::get_Size), 10);
}

TEST(HostGroupElement, MovesItsMembersAndCannotHoldItself) {
  const auto middle = Marker(1, 1);
  const auto inner = host::MakeGroupElement({Marker(0, 0), middle});
  const auto outer = host::MakeGroupElement({inner, Marker(2, 2)});
  // The outer group already holds the inner one, so adding it would close a cycle.
  EXPECT_HR(As<IGroupElement>(inner)->AddElement(outer), E_INVALIDARG);

  // A new envelope stretches the members in proportion, through nested groups too. The outer group
  // spans 0 to 2, so the middle marker at (1, 1) goes halfway, to (20, 22).
  ASSERT_OK(outer->putref_Geometry(host::MakeEnvelope({10, 20, 30, 24})));
  EXPECT_EQ(BoundsOf(middle), (WKSEnvelope{20, 22, 20, 22}));
}

TEST(HostElementSet, PersistsItsElementsWithTheirZOrders) {
  const auto set = host::MakeElementSet({Marker(1, 1), Marker(2, 2)});
  ComPtr<IElement> element;
  LONG z_order = 0;
  ASSERT_OK(As<IElementSet>(Reload(set))->QueryItem(1, element.Put(), &z_order));
  EXPECT_EQ(z_order, 1);
  EXPECT_EQ(BoundsOf(element), (WKSEnvelope{2, 2, 2, 2}));
  // This element comes from the reloaded copy. It equals a member of the first set but is a
  // different object, so nothing is removed.
  EXPECT_HR(set->Remove(element), S_FALSE);
}

}  // namespace
}  // namespace quor::test
