// The classifying renderers as a layer drives them.
#include "host/system/makers.h"
#include "plotra/class_breaks_renderer.h"
#include "plotra/host/classification.h"
#include "plotra/unique_value_renderer.h"
#include "tests/renderers/fixture.h"
#include "tests/support/layers.h"

namespace quor::test {
namespace {

struct RendererInLayer : CityLayerTest {
  /// Installs the renderer, rebuilds it from the layer's rows and draws the layer.
  ComPtr<RecordingDisplay> UpdateAndDraw(IUnknown* renderer) const {
    EXPECT_OK(layer_->putref_Renderer(As<IFeatureRenderer>(renderer)));
    // Update needs the layer, whose definition limits the rows that the classes are built from.
    EXPECT_OK(As<IFeatureRendererUpdate>(renderer)->Update(layer_));
    return Draw();
  }

  // Draws without Update, so the renderer goes on with the classes it has.
  ComPtr<RecordingDisplay> Draw() const {
    auto display = Make<RecordingDisplay>();
    EXPECT_OK(layer_->Draw(quorDrawPhase::Geography, display, nullptr));
    return display;
  }
};

TEST_F(RendererInLayer, KeepsItsClassesAndItsExclusionWithinTheDefinitionOfTheLayer) {
  ASSERT_OK(Define(L"POP > 3"));
  const auto breaks = Create<IClassBreaksRenderer>(CLSID_ClassBreaksRenderer);
  breaks->put_Field(BString{L"POP"});
  breaks->put_BreakCount(1);
  As<IClassBreaksUIProperties>(breaks)->putref_ClassificationMethod(host::MakeUID(CLSID_QuantileMethod));
  As<IClassBreaksUIProperties2>(breaks)->putref_ColorRamp(host::MakeRamp({kRed, kBlue}));
  const auto exclusion = As<IDataExclusion>(breaks);
  exclusion->put_ExclusionClause(BString{L"NAME <> 'Birch'"});
  exclusion->put_ShowExclusionClass(VARIANT_TRUE);
  exclusion->putref_ExclusionSymbol(host::MakeMarker(kBlack));

  // The single class takes the first colour of the ramp, red. Birch fails the clause and is drawn
  // with the black exclusion symbol instead of being left out.
  EXPECT_THAT(UpdateAndDraw(breaks)->DrawnColors(), ElementsAre(kRed, kBlack));
  EXPECT_EQ(Get(breaks, &IClassBreaksRenderer::get_Break, 0), 8);

  // Birch has no mayor, which leaves the clause undecided.
  ASSERT_OK(JoinCensus());
  ASSERT_OK(Define(L"cities.POP > 3"));
  // The joined table has qualified field names, so the definition, the field and the clause are
  // all set anew. Only Draw() follows, not Update, so the class keeps its limit of 8.
  breaks->put_Field(BString{L"cities.POP"});
  exclusion->put_ExclusionClause(BString{L"census.MAYOR <> ''"});
  EXPECT_THAT(Draw()->DrawnColors(), ElementsAre(kRed, kBlack));
}

TEST_F(RendererInLayer, FindsAndSelectsTheValuesOfAJoinedField) {
  ASSERT_OK(JoinCensus());
  const auto unique = Create<IUniqueValueRenderer>(CLSID_UniqueValueRenderer);
  unique->put_FieldCount(1);
  unique->put_Field(0, BString{L"census.MAYOR"});
  As<IUniqueValueRenderer2>(unique)->putref_ColorRamp(host::MakeRamp({kRed, kGreen, kBlue}));

  // The colours are listed in drawing order, but the ramp is dealt out by class: the feature drawn
  // first belongs to class 1 and is green.
  EXPECT_THAT(UpdateAndDraw(unique)->DrawnColors(), ElementsAre(kGreen, kRed, kBlue));
  // Class 2 is the blue one, and its clause must find the third feature drawn, through the joined
  // fields of the layer.
  const String clause = Get(As<IRendererClasses>(unique), &IRendererClasses::get_WhereClause, 2, Layer<ITable>());
  ASSERT_OK(Select(clause));
  EXPECT_THAT(SelectedIds(layer_), ElementsAre(3));
}

}  // namespace
}  // namespace quor::test
