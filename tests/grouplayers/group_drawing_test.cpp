// Groups of real feature layers, checked in pixels.
#include "plotra/group_layer.h"
#include "plotra/layer_drawing.h"
#include "tests/support/display.h"
#include "tests/support/layers.h"
#include "tests/support/temp_folder.h"

namespace quor::test {
namespace {

using host::AtLevel;
using host::MakeFill;
using host::MakeLine;

// The renderer gives every feature the same symbol, so a pixel's colour tells which layer painted
// it.
ComPtr<IGeoCorvel> Symbolized(IFeatureClass* features, ISymbol* symbol) {
  auto layer = LayerOver(features);
  const auto renderer = Create<ISimpleRenderer>(CLSID_SimpleRenderer);
  renderer->putref_Symbol(symbol);
  layer->putref_Renderer(As<IFeatureRenderer>(renderer));
  return layer;
}

ComPtr<IGeoCorvel> LayerOf(const Literal& shape, ISymbol* symbol) {
  return Symbolized(MakeFeatureClass(L"features", {}, {{shape}}), symbol);
}

/// A casing on level 0 under a fill on level 1.
ComPtr<ISymbol> Road(COLORREF fill) {
  return AtLevel(-1, host::MakeLayered({AtLevel(0, MakeLine(kBlack, 11)), AtLevel(1, MakeLine(fill, 5))}));
}

// The first child lies on top, as a group paints from its last child back to its first. The
// colours expected where shapes overlap rest on this order.
ComPtr<IGroupLayer> GroupOf(std::initializer_list<ILayer*> children) {
  auto group = Create<IGroupLayer>(CLSID_GroupLayer);
  for (ILayer* child : children) group->Add(child);
  return group;
}

// A cancelled draw has to succeed too, since the same check runs with and without `cancel`.
ComPtr<RecordingImage> Drawn(ILayer* layer, ITrackCancel* cancel = nullptr) {
  auto image = Make<RecordingImage>(host::View{100, 100});
  EXPECT_OK(layer->Draw(quorDrawPhase::Geography, image, cancel));
  return image;
}

// Masks are listed for one child, while the switch for masking is set on the whole group. A failed
// ASSERT ends only this helper, not the test that called it.
void Mask(IGroupLayer* group, ILayer* layer, ILayer* mask) {
  const auto masks = Create<IArray>(CLSID_Array);
  masks->Add(mask);
  ASSERT_OK(As<ILayerMasking>(group)->put_MaskingLayers(layer, masks));
  As<ILayerMasking>(group)->put_UseMasking(VARIANT_TRUE);
}

TEST(GroupLayerDraw, PaintsAllCasingsOfNestedGroupsBeforeAnyFill) {
  const auto across = LayerOf(MakePolyline({{0, 50}, {100, 50}}), Road(kRed));
  const auto down = LayerOf(MakePolyline({{50, 0}, {50, 100}}), Road(kBlue));
  const auto group = GroupOf({GroupOf({across}), GroupOf({down})});
  // The casing is 11 wide and the fill 5, so they reach 5.5 and 2.5 from their line. At y 54 the
  // point is on the casing of `across`, outside its fill, and on the fill of `down`.
  const WKSPoint under_the_upper_casing{50, 54};
  EXPECT_EQ(Drawn(group)->PixelAt(under_the_upper_casing), kBlack);

  As<ISymbolLevels>(group)->put_UseSymbolLevels(VARIANT_TRUE);
  const auto image = Drawn(group);
  EXPECT_EQ(image->PixelAt(under_the_upper_casing), kBlue);
  EXPECT_EQ(image->PixelAt({50, 50}), kRed);

  StringArray order;
  for (const DisplayCall& call : image->Drawn()) {
    // `Road` lists the casing first, so layer 0 being visible marks a casing call.
    const bool casing = Get(As<ILayerVisible>(call.symbol), &ILayerVisible::get_LayerVisible, 0);
    order.push_back(
        String::Format(L"%s %s", call.Bounds().xmin == 0 ? L"across" : L"down", casing ? L"casing" : L"fill"));
  }
  EXPECT_THAT(order, ElementsAre(L"down casing", L"across casing", L"down fill", L"across fill"));
}

TEST(GroupLayerDraw, AMaskedChildLeavesTheMaskUnpaintedAndTheNextChildPaintsThere) {
  const auto ground = LayerOf(MakeBox(0, 0, 100, 100), MakeFill(kRed));
  const auto stripe = LayerOf(MakeBox(0, 0, 100, 40), MakeFill(kBlue));
  const auto group = GroupOf({stripe, ground});
  Mask(group, ground, LayerOf(MakeBox(20, 20, 80, 80), MakeFill(kGreen)));

  auto image = Drawn(group);
  EXPECT_EQ(image->PixelAt({10, 60}), kRed);
  // The ground is cut out here and the mask's own green is not painted. At (50, 30) the stripe,
  // painted after the ground, shows that the clip ended with the masked child.
  EXPECT_EQ(image->PixelAt({50, 60}), kWhite);
  EXPECT_EQ(image->PixelAt({50, 30}), kBlue);

  As<ILayerEffects>(group)->put_Transparency(20);
  As<ILayerEffects>(ground)->put_Transparency(20);
  image = Drawn(group);
  EXPECT_NE(image->PixelAt({10, 60}), kWhite);
  EXPECT_EQ(image->PixelAt({50, 60}), kWhite);
}

TEST(GroupLayerDraw, ACancelDuringMaskingLeavesNoClipBehind) {
  const auto ground = LayerOf(MakeBox(0, 0, 100, 100), MakeFill(kRed));
  const auto group = GroupOf({ground});
  Mask(group, ground, LayerOf(MakeBox(20, 20, 80, 80), MakeFill(kGreen)));
  const auto image = Drawn(group, Make<CancelAfter>(1));
  EXPECT_EQ(CountPixels(image, kRed), 0U);
  // This draw bypasses the group but uses the same image. (50, 50) lies inside the mask, so a clip
  // left over from the cancelled draw would keep it from turning red.
  EXPECT_OK(ground->Draw(quorDrawPhase::Geography, image, nullptr));
  EXPECT_EQ(image->PixelAt({50, 50}), kRed);
}

TEST(GroupLayerDraw, AMaskCanBeLimitedToOneSymbolLevel) {
  const auto road = LayerOf(MakePolyline({{0, 50}, {100, 50}}), Road(kRed));
  const auto mask = LayerOf(MakeBox(20, 20, 80, 80), MakeFill(kGreen));
  const auto group = GroupOf({road});
  As<ISymbolLevels>(group)->put_UseSymbolLevels(VARIANT_TRUE);
  Mask(group, road, mask);
  const LONG casing[] = {0};
  ASSERT_OK(As<ILevelMasking>(group)->put_LevelMasking(road, mask, MakeVariantArray(casing)));

  const auto image = Drawn(group);
  EXPECT_EQ(image->PixelAt({10, 54}), kBlack);
  // Only level 0 is masked: at y 54 the casing is missing inside the box, while the fill on level
  // 1 runs through it at y 50.
  EXPECT_EQ(image->PixelAt({50, 54}), kWhite);
  EXPECT_EQ(image->PixelAt({50, 50}), kRed);
}

TEST(GroupLayerDraw, AMaskFromANestedGroupMasksWhateverLevelItDrewLast) {
  const auto road = LayerOf(MakePolyline({{0, 50}, {100, 50}}), Road(kRed));
  const auto lake = LayerOf(MakeBox(20, 20, 80, 80), AtLevel(0, MakeFill(kGreen)));
  const auto group = GroupOf({road, GroupOf({LayerOf(MakePolyline({{0, 5}, {100, 5}}), Road(kBlue)), lake})});
  As<ISymbolLevels>(group)->put_UseSymbolLevels(VARIANT_TRUE);
  // Unmasked, the road's red fill on level 1 would cover the lake, which paints on level 0. The
  // nested group's level 1 holds just the blue fill, yet the lake's box must still mask.
  Mask(group, road, lake);

  const auto image = Drawn(group);
  EXPECT_EQ(image->PixelAt({10, 50}), kRed);
  EXPECT_EQ(image->PixelAt({50, 50}), kGreen);
}

TEST(GroupLayerDraw, ALevelMaskReachesAShapefileLayerAndMayBeTransparent) {
  const TempFolder folder;
  const auto road = Symbolized(
      MakeShapefile(folder / L"road.shp", {{L"ID", quorFieldType::Integer}}, {{MakePolyline({{0, 50}, {100, 50}}), 1}}),
      MakeLine(kRed, 5));
  const auto mask = LayerOf(MakeBox(20, 20, 80, 80), MakeFill(kGreen));
  As<ILayerEffects>(mask)->put_Transparency(50);
  const auto group = GroupOf({road});
  Mask(group, road, mask);
  // The line symbol was given no level, and a mask limited to level 0 still reaches it. The half
  // transparent mask cuts completely: the pixel is white, not a blend.
  const LONG levels[] = {0};
  ASSERT_OK(As<ILevelMasking>(group)->put_LevelMasking(road, mask, MakeVariantArray(levels)));

  const auto image = Drawn(group);
  EXPECT_EQ(image->PixelAt({10, 50}), kRed);
  EXPECT_EQ(image->PixelAt({50, 50}), kWhite);
}

}  // namespace
}  // namespace quor::test
