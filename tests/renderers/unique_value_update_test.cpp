// Rebuilding a unique-value renderer from the data of a layer.
#include "plotra/unique_value_renderer.h"
#include "tests/renderers/fixture.h"
#include "tests/support/layers.h"

namespace quor::test {
namespace {

// Each test starts with a renderer that has a three-colour ramp but no values; Update names the
// fields and has the renderer build its values from a layer over the given class.
struct UniqueValueUpdate : testing::Test {
  UniqueValueUpdate() { settings->putref_ColorRamp(host::MakeRamp({kRed, kGreen, kBlue})); }

  HRESULT Update(IFeatureClass* features, const StringArray& fields) {
    unique->put_FieldCount(static_cast<LONG>(fields.size()));
    for (LONG i = 0; HasIndex(fields, i); ++i) unique->put_Field(i, BString{fields[i]});
    // Not the layer's ICorvel, which the renderer has to ask for.
    return As<IFeatureRendererUpdate>(unique)->Update(As<ITable>(LayerOver(features)));
  }

  std::vector<COLORREF> Colors() const {
    std::vector<COLORREF> colors;
    for (const auto& legend_class : LegendClassesOf(As<ILegendInfo>(unique))) {
      colors.push_back(host::ColorOf(Get(legend_class, &ILegendClass::get_Symbol)));
    }
    return colors;
  }

  // Row order c, a, b differs from sorted order a, b, c, so the expected colours tell a value's
  // position from its row.
  ComPtr<IFeatureClass> points = PointsWith({{L"NAME"}}, {{L"c"}, {L"a"}, {L"b"}});
  ComPtr<IUniqueValueRenderer> unique = Create<IUniqueValueRenderer>(CLSID_UniqueValueRenderer);
  // Another interface of the same renderer. Members are initialised in the order declared, so this
  // has to stay below unique.
  ComPtr<IUniqueValueRenderer2> settings = As<IUniqueValueRenderer2>(unique);
};

TEST_F(UniqueValueUpdate, HandsOldSymbolsOnByPositionAndColoursTheRestFromTheRamp) {
  unique->AddValue(BString{L"c"}, nullptr, host::MakeMarker(kWhite));
  ASSERT_OK(Update(points, {L"NAME"}));
  // Colours follow the rows c, a, b. Sorted, a comes first and inherits the white marker that c
  // had; b and c take the second and third ramp colours, and red goes unused.
  EXPECT_THAT(Rendered(unique, points)->DrawnColors(), ElementsAre(kBlue, kWhite, kGreen));
  EXPECT_EQ(Get(unique, &IUniqueValueRenderer::get_Heading, BString{L"a"}), L"NAME");

  // Otherwise the old symbols would be handed on again and hide the reversed ramp, which gives a,
  // b, c blue, green, red.
  unique->RemoveAllValues();
  unique->put_UseDefaultSymbol(VARIANT_TRUE);
  settings->put_ReverseColors(VARIANT_TRUE);
  ASSERT_OK(Update(points, {L"NAME"}));
  EXPECT_THAT(Rendered(unique, points)->DrawnColors(), ElementsAre(kRed, kBlue, kGreen));
  // Three values and the default symbol.
  EXPECT_EQ(Get(As<IRendererClasses>(unique), &IRendererClasses::get_ClassCount), 4);
}

TEST_F(UniqueValueUpdate, KeepsItsValuesWhenItFails) {
  ASSERT_OK(Update(points, {L"NAME"}));
  const Bytes before = Save(unique);
  // Update sets the same field name again, so its setters do not disturb the saved bytes compared
  // below.
  EXPECT_HR(Update(PointsWith({{L"OTHER"}}, {}), {L"NAME"}), E_FAIL);
  EXPECT_HR(As<IFeatureRendererUpdate>(unique)->Update(points), E_FAIL);
  EXPECT_HR(As<IFeatureRendererUpdate>(unique)->Update(nullptr), E_INVALIDARG);
  EXPECT_EQ(Save(unique), before);

  // The fixture's ramp went to the first renderer, so this one has just a scheme name to go by.
  unique = Create<IUniqueValueRenderer>(CLSID_UniqueValueRenderer);
  unique->put_ColorSchemeName(BString{L"a scheme without a ramp"});
  EXPECT_HR(Update(points, {L"NAME"}), E_FAIL);
}

// The first two rows differ in the date alone, 18:00 against midnight of one day, and must stay
// apart for the count to reach 4. The quote in O'Neil has to survive in a clause, and each column
// holds a null.
TEST_F(UniqueValueUpdate, FindsKeysThatDrawingAndClausesAgreeOnForEveryKindOfValue) {
  const auto mixed = PointsWith({{L"T"}, {L"N", quorFieldType::Double}, {L"D", quorFieldType::Date}},
                                {{L"O'Neil", 0.25, Variant::Date(44259.75)},
                                 {L"O'Neil", 0.25, Variant::Date(44259)},
                                 {nullptr, -1e20, nullptr},
                                 {L"", nullptr, Variant::Date(44259)}});
  ASSERT_OK(Update(mixed, {L"T", L"N", L"D"}));
  EXPECT_EQ(Get(unique, &IUniqueValueRenderer::get_ValueCount), 4);
  ExpectClausesFindWhatIsDrawn(unique, mixed, Colors());
}

TEST_F(UniqueValueUpdate, ClassifiesThePlacesOfTheWorld) {
  const auto places = OpenShapefile(kSampleData + L"10m/ne_10m_populated_places_simple.shp");
  ASSERT_OK(Update(places, {L"featurecla"}));
  EXPECT_GT(Get(unique, &IUniqueValueRenderer::get_ValueCount), 5);
  ExpectClausesFindWhatIsDrawn(unique, places, Colors());
}

}  // namespace
}  // namespace quor::test
