// The stream and the XML of the class-breaks renderer.
#include "host/geometry/multipart.h"
#include "host/system/makers.h"
#include "plotra/host/classification.h"
#include "qvcore/xml_namespaces.h"
#include "tests/renderers/class_breaks_fixture.h"
#include "tests/support/registered_class.h"

namespace quor::test {
namespace {

// Adds settings on top of the three classes that both formats have to carry. StreamOf spells out
// the same settings by hand, so a change here needs the matching change there.
struct StoredBreaks : ClassBreaksTest {
  StoredBreaks() {
    settings->put_ClassMinimum(1, 11);
    settings->put_ColorRampName(BString{L"warm"});
    settings->putref_ClassificationMethod(host::MakeUID(CLSID_QuantileMethod));
    settings->put_MethodOption(7);
    settings->put_DeviationInterval(0.5);
    ramp_settings->putref_ColorRamp(ramp);
    ramp_settings->put_ReverseColors(VARIANT_TRUE);
    breaks->put_NormalizationField(BString{L"N"});
    // Has to follow the normalization field, since setting that field through the renderer turns
    // the type to ByField.
    normalization->put_NormalizationType(quorDataNormalization::Logarithm);
    normalization->put_NormalizationTotal(200);
    As<IBarrierProperties2>(breaks)->put_BarrierProperty(2);
    As<IRotationRenderer>(breaks)->put_RotationField(BString{L"R"});
    SetBackground();
    Exclude(L"N = 1");
  }

  /// This renderer in a stream of any version.
  Bytes StreamOf(SHORT version, ILegendGroup* group, LONG count = 3) const {
    return BytesOf([&](StreamWriter& out) {
      // The count is written as given, while the six doubles after it stay the same. A count other
      // than 3 therefore contradicts the rest of the stream, which the damaged streams rely on.
      out.Short(version).Text(L"V").Text(L"warm").Long(count);
      // First the three breaks, then the three class minimums, of which the constructor set just
      // the middle one, to 11.
      for (const double value : {10, 20, 30, 0, 11, 0}) out.Double(value);
      // The minimum value of the renderer. Version 1 has no place for it, and loading answers
      // -1.7e308 instead of 0.
      if (version >= 2) out.Double(0);
      out.Object(group).Object(nullptr);
      // Version 1 names the classification method in text, and later versions give its class id.
      version >= 2 ? out.Byte(1).Guid(CLSID_QuantileMethod) : out.Text(L"Quantile");
      out.Short(7).Object(nullptr);
      // Up to version 4 the exclusion clause and its flag stand around the normalization field.
      // From version 5 they move into a block of their own further down, together with the legend
      // group of the excluded features.
      version <= 4 ? out.Text(L"N = 1").Text(L"N").Bool(true) : out.Text(L"N");
      out.Bool(true).Bool(false).Long(10'000).Long(0).Text(L"R").Long(0).Double(0.5).Object(host::MakeFill(kWhite));
      // The normalization type and its total of 200. A stream of version 1 or 2 lacks them and
      // loads as ByField, although this renderer uses Logarithm.
      if (version >= 3) out.Long(1).Double(200);
      if (version >= 4) out.Long(2);
      if (version >= 5) out.Short(1).Text(L"N = 1").Bool(true).Object(Group(1));
      if (version >= 6) out.Short(1).Long(kRotateInMapPlane).Short(1).Long(0).Text(L"");
      if (version >= 7) out.Object(ramp);
      if (version >= 8) out.Object(nullptr).Bool(true);
      // Version 9 alone has this text, and loading it makes the renderer report that it uses a
      // filter. Version 10 leaves it out again, hence the test for equality.
      if (version == 9) out.Text(L"T");
    });
  }

  // Initialised before the body of the constructor runs, so the body can already hand it to the
  // renderer.
  ComPtr<IColorRamp> ramp = host::MakeRamp({kRed, kBlue});
};

TEST_F(StoredBreaks, SaveLoadAndSaveAlikeAtEveryDocumentVersion) {
  // Indexed by document version: 0 to 3 give stream version 5, then 4 gives 6, 5 gives 8 and 6
  // gives 10. A new document version needs an entry here.
  constexpr SHORT kStreamVersions[] = {5, 5, 5, 5, 6, 8, 10};
  for (const auto version : kDocumentVersions) {
    const Bytes bytes = StreamOf(kStreamVersions[version], Group());
    EXPECT_EQ(Save(breaks, version), bytes) << version;
    // Saving the reloaded renderer shows that loading took in what the first save wrote, as a
    // value dropped on loading would change these bytes.
    EXPECT_EQ(Save(Reload(breaks, version), version), bytes) << version;
  }
  ExpectStreamFailuresReported(breaks);
}

TEST_F(StoredBreaks, LoadFromTheVersionsThatAreNeverWritten) {
  // Up to version 4 the class of the excluded features is the last one of the only legend group,
  // behind the three counted classes. The clone takes that fourth class, so the renderer's own
  // group keeps three.
  const auto with_exclusion = CloneOf(Group());
  with_exclusion->AddClass(LegendClassAt(Group(1), 0));
  for (const SHORT version : {1, 2, 3, 4, 7, 9}) {
    SCOPED_TRACE(version);
    const auto loaded = Create<IClassBreaksRenderer>(CLSID_ClassBreaksRenderer);
    ASSERT_OK(Load(loaded, StreamOf(version, version <= 4 ? with_exclusion : Group())));
    std::vector<COLORREF> colors;
    for (const auto& legend_class : LegendClassesOf(As<ILegendInfo>(loaded))) {
      colors.push_back(host::ColorOf(Get(legend_class, &ILegendClass::get_Symbol)));
    }
    // Black comes last in both layouts, whether it was read as a fourth class or from a second
    // group.
    EXPECT_THAT(colors, ElementsAre(kRed, kGreen, kBlue, kBlack));
    EXPECT_EQ(Get(As<IDataExclusion>(loaded), &IDataExclusion::get_ExclusionClause), L"N = 1");
    EXPECT_EQ(Get(loaded, &IClassBreaksRenderer::get_MinimumValue), version == 1 ? -1.7e308 : 0);
    EXPECT_EQ(Get(As<IDataNormalization>(loaded), &IDataNormalization::get_NormalizationType),
              version < 3 ? quorDataNormalization::ByField : quorDataNormalization::Logarithm);
    EXPECT_EQ(Get(As<IBarrierProperties2>(loaded), &IBarrierProperties2::get_BarrierProperty), version < 4 ? 0 : 2);
    EXPECT_EQ(Get(As<IClassBreaksUIProperties2>(loaded), &IClassBreaksUIProperties2::get_ColorRamp) != nullptr,
              version >= 7);
    EXPECT_EQ(Get(As<IDisplayAdmin>(loaded), &IDisplayAdmin::get_UsesFilter), ToVariantBool(version == 9));
  }
}

TEST_F(StoredBreaks, RefuseDamagedStreamsAndStayUsable) {
  // Versions 0 and 11 lie just outside the readable range of 1 to 10. The others have a valid
  // version but no legend group, a negative count, or a count far beyond the data that follows.
  const Bytes damaged[] = {StreamOf(0, Group()), StreamOf(11, Group()), StreamOf(10, nullptr),
                           StreamOf(10, Group(), -1), StreamOf(10, Group(), INT32_MAX)};
  const Bytes without_classes = StreamOf(10, Create<ILegendGroup>(CLSID_LegendGroup));
  for (const Bytes& bytes : damaged) {
    EXPECT_TRUE(FAILED(Load(breaks, bytes)));
    // A refused stream leaves a renderer without classes, not the former ones or half of the new,
    // and it can be given classes again at once.
    EXPECT_THAT(Labels(), IsEmpty());
    EXPECT_OK(breaks->put_BreakCount(1));
    EXPECT_OK(breaks->put_Label(0, nullptr));
  }
  ASSERT_OK(Load(breaks, without_classes));
  // The stream counts three classes but its legend group is empty, so loading has to fill the
  // group up to the count.
  EXPECT_EQ(Get(Group(), &ILegendGroup::get_ClassCount), 3);
}

TEST_F(StoredBreaks, KeepClassesNormalizationAndRotationInXml) {
  const StringArray labels = Labels();
  const auto older = ThroughXml(breaks, c_xml_ns_quor_92);
  // Comes after `older` was made, as both have to be written from the renderer of the fixture. The
  // members next to `breaks` still belong to that one, so the checks query the new renderer.
  breaks = ThroughXml(breaks);
  EXPECT_EQ(Labels(), labels);
  EXPECT_THAT(Colors(), ElementsAre(kRed, kGreen, kBlue));
  // The two minimums that were not set come back from XML as -1e10, where the stream has 0 for
  // them.
  EXPECT_THAT(Each(&IClassBreaksUIProperties::get_ClassMinimum), ElementsAre(-1e10, 11, -1e10));
  EXPECT_EQ(Heading(), L"Log V / N");
  EXPECT_EQ(Get(As<IDataNormalization>(breaks), &IDataNormalization::get_NormalizationTotal), 200);
  EXPECT_EQ(Get(As<IRotationRenderer>(breaks), &IRotationRenderer::get_RotationField), L"R");
  EXPECT_EQ(host::ColorOf(Get(breaks, &IClassBreaksRenderer::get_BackgroundSymbol)), kWhite);
  // The excluded features had a second legend group before, and the XML does not bring it back.
  EXPECT_FALSE(Group(1));

  breaks = older;
  // In the older namespace the set minimum of 11 is lost as well, and each class answers its own
  // break as its minimum.
  EXPECT_THAT(Each(&IClassBreaksUIProperties::get_ClassMinimum), ElementsAre(10, 20, 30));
  ComPtr<IUnknown> object;
  // A single blank behind the name is enough for the type to be refused, so names are matched
  // exactly.
  EXPECT_HR(ReadXml(ReplaceAll(XmlOf(breaks), L"NormalizeLogarithm", L"NormalizeLogarithm "), object),
            static_cast<HRESULT>(0x80043066));
}

TEST_F(StoredBreaks, StartFromANewOutlineInXmlAndGiveEachClassItsLooksBeforeItJoinsTheLegend) {
  HostLog host;
  int outlines = 0;
  const RegisteredClass polygons{CLSID_Polygon, [&] {
                                   ++outlines;
                                   return As<IUnknown>(Make<host::PolygonGeometry>());
                                 }};
  ComPtr<IUnknown> read;
  ASSERT_OK(ReadXml(XmlOf(breaks), read));
  const StringArray calls = host.Only({L"put_Label", L"put_Description", L"putref_Symbol", L"InsertClass"});
  // Takes the count for reading and sets it back to 0, so that the plain creation below is counted
  // by itself.
  const int read_outlines = std::exchange(outlines, 0);
  Create<IUnknown>(CLSID_ClassBreaksRenderer);
  EXPECT_EQ(read_outlines, outlines + 1) << "reading starts from an outline of its own";

  StringArray expected{L"c0.putref_Symbol"};  // the class of the excluded features
  for (LONG index = 0; index < 3; ++index) {
    const String name = L"c" + std::to_wstring(index + 1);
    // InsertClass comes last for each class, so a legend that reacts to a new class finds its
    // label, description and symbol in place. The names run from c1, as c0 is taken.
    for (const std::wstring& call : {name + L".put_Label(" + Labels()[index] + L")", name + L".put_Description()",
                                     name + L".putref_Symbol", L"InsertClass(" + std::to_wstring(index) + L")"}) {
      expected.push_back(call);
    }
  }
  EXPECT_EQ(calls, expected);
}

TEST_F(StoredBreaks, DrawAlikeAfterXmlThoughTheirLegendDescended) {
  breaks->putref_BackgroundSymbol(nullptr);
  breaks->put_ClassesAscending(VARIANT_FALSE);
  // The points have no field R, so the rotation set up by the fixture is taken off before drawing.
  As<IRotationRenderer>(breaks)->put_RotationField(nullptr);
  // The logarithms are 5 and 25, which fall in the lowest and the highest class. The descending
  // legend gives these the last and the first symbol, so blue is drawn before red.
  EXPECT_THAT(Rendered(ThroughXml(breaks), Points({{1e5}, {1e25}}))->DrawnColors(), ElementsAre(kBlue, kRed));
}

}  // namespace
}  // namespace quor::test
