/*
 * Checks the records that an export info generator writes as comments into a metafile display. A
 * test calls the generator, takes the comments back from the display and compares them, in order,
 * with records built by hand: numbers first, then the texts whose lengths those numbers give. What
 * is written for a feature also depends on state set beforehand, namely the layer fields and the
 * two link containers. The georeference tests place a display over a known extent and can parse
 * the record back into blocks of points, so that corners can be compared one by one.
 */
#include "plotra/export_info.h"

#include <string_view>

#include "host/display/metafile_display.h"
#include "plotra/host/map.h"
#include "plotra/hyperlink.h"
#include "plotra/layer_links.h"
#include "tests/companions/roads.h"
#include "tests/support/export_records.h"

namespace quor::test {
namespace {

using Points = std::vector<WKSPoint>;

// GoogleTest builds a new fixture for each test, so records and generator state do not carry over
// from one test to the next.
class ExportInfo : public RoadsTest {
 protected:
  ComPtr<host::MetafileDisplay> display_ = Make<host::MetafileDisplay>();
  ComPtr<IExportInfoGenerator> generator_ = Create<IExportInfoGenerator>(CLSID_ExportInfoGenerator);
  // This is the same object as generator_, seen through its feature interface. Both write to
  // whichever display is passed with the call.
  ComPtr<IFeatureExportInfoGenerator> features_ = As<IFeatureExportInfoGenerator>(generator_);
};

// The device calls take the handle of the same display, so their records land in the same list as
// the block records and their order can be checked too.
TEST_F(ExportInfo, WritesBlocksAndDeviceMarkers) {
  const OLE_HANDLE dc = ToOleHandle(display_->Dc());
  EXPECT_OK(generator_->BeginBlock(display_, -1, 2, 0.5, 1.5, 2.5, 3.5, BString{L"Maps\U0001F30D"}));
  EXPECT_OK(generator_->WriteBlockSettings(display_, 9, VARIANT_TRUE, 3));
  EXPECT_OK(generator_->EndBlock(display_));
  EXPECT_OK(generator_->BeginDeviceBlock(dc));
  EXPECT_OK(generator_->WriteDeviceValue(dc, -5));
  EXPECT_OK(generator_->EndDeviceBlock(dc));

  // The block number -1 is expected as 0xFFFF, its low 16 bits in a 32-bit field. The name counts
  // as 6 because the character after "Maps" lies outside the basic plane and takes two UTF-16
  // units: 4 + 2 = 6 units, or 12 bytes, with no terminator counted.
  const Bytes block = BytesOf([](StreamWriter& out) {
    out.Long(0x1001).Long(2).Long(0xFFFF).Long(2).Double(0.5).Double(1.5).Double(2.5).Double(3.5);
    out.Long(0).Long(6).Bytes(u"Maps\U0001F30D", 12).Long(0);
  });
  // The two last settings share one number: 3 goes into the high word and VARIANT_TRUE into the
  // low word as 1, not as -1, which gives 0x00030001.
  EXPECT_THAT(display_->TakeComments(), ElementsAre(block, Record({0x1004, 1, 9, 0x00030001}), Record({0x1002, 1}),
                                                    Record({0x1014, 1}), Record({0x1015, 1, -5}), Record({0x1016, 1})));
}

// A group without a layer still gets its record, with an empty name of length 1. Lengths here
// count the terminator, so "Roads" gives 6. The draw phase, 2, comes before the length.
TEST_F(ExportInfo, MarksLayersAndGroups) {
  layer_->put_Name(BString{L"Roads"});
  EXPECT_OK(generator_->BeginGroup(display_, nullptr));
  EXPECT_OK(generator_->BeginLayerPhase(display_, layer_, quorViewDrawPhase{2}));
  EXPECT_OK(generator_->EndLayer(display_));
  EXPECT_OK(generator_->EndGroup(display_));
  EXPECT_THAT(display_->TakeComments(),
              ElementsAre(Record({0x1007, 1, 1}, {u""}), Record({0x1005, 1, 2, 6}, {u"Roads"}), Record({0x1006, 1}),
                          Record({0x1008, 1})));
}

// A null display or a zero handle is an invalid argument, while a display that has no device
// context is merely skipped with S_FALSE. BeginFeature reports that skip even for a null feature,
// so the context is tested before the feature. EndGroup differs and succeeds on such a display.
TEST_F(ExportInfo, NeedsADeviceContext) {
  const auto blind = Make<host::Display>();
  EXPECT_HR(generator_->EndBlock(nullptr), E_INVALIDARG);
  EXPECT_HR(generator_->EndDeviceBlock(0), E_INVALIDARG);
  EXPECT_HR(generator_->EndBlock(blind), S_FALSE);
  EXPECT_HR(features_->BeginFeature(nullptr, blind), S_FALSE);
  EXPECT_OK(generator_->EndGroup(blind));
}

// The label keeps the spaces of the display field, " A1 " with length 5, but the attribute value
// is trimmed to "A1" with length 3. Codes are written as their names: KIND 0 becomes "Street" and
// SURFACE 8 becomes "Gravel". The number before the two lengths is 1 for LANES, written as a
// number, and 4 where the value ends up as text, including "<Null>". GenerateAttributes adds the
// 0x100F and 0x1010 records around the list itself.
TEST_F(ExportInfo, WritesAFeaturesLabelAndVisibleAttributes) {
  const auto road = AddRoad({{L"NAME", L" A1 "}, {L"KIND", 0}, {L"SURFACE", 8}, {L"LANES", 2}});
  Hide({L"OBJECTID", L"NOTE"});
  InfoOf(L"NAME")->put_Alias(BString{L"Road"});
  ASSERT_OK(layer_->put_DisplayField(BString{L"NAME"}));
  ASSERT_OK(features_->putref_LayerFields(As<ILayerFields>(layer_)));

  EXPECT_OK(features_->BeginFeature(road, display_));
  EXPECT_OK(features_->GenerateAttributes(road, display_));
  EXPECT_OK(features_->EndFeature(display_));
  // This road has no value in the display field, so its label falls back to "Feature", whose
  // length is 8 with the terminator.
  EXPECT_OK(features_->BeginFeature(AddRoad({}), display_));
  EXPECT_THAT(
      display_->TakeComments(),
      ElementsAre(Record({0x1017, 1, 5}, {u" A1 "}), Record({0x100F, 1}),
                  Record({0x1011, 1, 4, 5, 3}, {u"Road", u"A1"}), Record({0x1011, 1, 4, 5, 7}, {u"KIND", u"Street"}),
                  Record({0x1011, 1, 4, 8, 7}, {u"SURFACE", u"Gravel"}), Record({0x1011, 1, 1, 6, 2}, {u"LANES", u"2"}),
                  Record({0x1011, 1, 4, 7, 7}, {u"LENGTH", u"<Null>"}), Record({0x1010, 1}), Record({0x1018, 1}),
                  Record({0x1017, 1, 8}, {u"Feature"})));

  // The exportable fields are appended to what the filter already asks for. OBJECTID and NOTE stay
  // out because they are hidden.
  const auto filter = Create<IQueryFilter>(CLSID_QueryFilter);
  filter->put_FieldList(BString{L"Shape"});
  EXPECT_OK(features_->AddExportFields(nullptr, filter));
  EXPECT_EQ(Get(filter, &IQueryFilter::get_FieldList), L"Shape,NAME,KIND,SURFACE,LANES,LENGTH");
}

// The name of a SURFACE code depends on the KIND of the same row: under KIND 7 the code 9 reads
// "Mud". A lookup that ignored the subtype could miss it.
TEST_F(ExportInfo, NamesAValueByTheDomainOfTheFeaturesSubtype) {
  ASSERT_OK(features_->putref_LayerFields(As<ILayerFields>(layer_)));
  EXPECT_OK(features_->GenerateAttributes(AddRoad({{L"KIND", 7}, {L"SURFACE", 9}}), display_));
  EXPECT_THAT(display_->TakeComments(), testing::Contains(Record({0x1011, 1, 4, 8, 4}, {u"SURFACE", u"Mud"})));
}

// Without layer fields the generator has no attributes or links to write, yet BeginAttributes
// still writes its marker. Once a layer is set whose exportable fields are all hidden, even the
// feature markers are held back, so the one record left is that first 0x100F. Shape is not hidden
// here, which shows that it does not count as something to export.
TEST_F(ExportInfo, IsActiveUntilItGetsALayerWithNothingToExport) {
  const auto road = AddRoad({});
  EXPECT_HR(features_->GenerateAttributes(road, display_), S_FALSE);
  EXPECT_HR(features_->GenerateHyperlinks(road, display_), S_FALSE);
  EXPECT_OK(features_->BeginAttributes(display_));

  Hide({L"OBJECTID", L"NAME", L"KIND", L"SURFACE", L"LANES", L"NOTE", L"LENGTH"});
  features_->putref_LayerFields(As<ILayerFields>(layer_));
  EXPECT_HR(features_->BeginFeature(road, display_), S_FALSE);
  EXPECT_HR(features_->GenerateAttributes(road, display_), S_FALSE);
  EXPECT_HR(features_->EndFeature(display_), S_FALSE);
  EXPECT_THAT(display_->TakeComments(), ElementsAre(Record({0x100F, 1})));
}

/// Hyperlinks, and a URL hotlink in the field NOTE.
struct Links final : Object<Links, IHyperlinkContainer, IHotlinkContainer> {
  HRESULT get_HyperlinkCount(LONG* count) override { return Answer(count, links.size()); }
  // The index must lie below the count: at() throws for others instead of returning an error code.
  HRESULT get_Hyperlink(LONG index, IHyperlink** link) override { return Answer(link, links.at(index)); }
  // The container is meant to be read here, so calls that would change it refuse with E_NOTIMPL.
  HRESULT putref_Hyperlink(LONG, IHyperlink*) override { return E_NOTIMPL; }
  HRESULT AddHyperlink(IHyperlink*) override { return E_NOTIMPL; }
  HRESULT RemoveHyperlink(LONG) override { return E_NOTIMPL; }
  HRESULT get_HotlinkField(BSTR* field) override { return Answer(field, L"NOTE"); }
  HRESULT put_HotlinkField(BSTR) override { return E_NOTIMPL; }
  HRESULT get_HotlinkType(LONG* type) override { return Answer(type, quorHyperlinkType::URL); }
  HRESULT put_HotlinkType(LONG) override { return E_NOTIMPL; }

  // Tests fill this directly, since AddHyperlink refuses.
  std::vector<ComPtr<IHyperlink>> links;
};

// A link is written if it is a URL and carries the feature's ID. Of the four added, "file" is a
// document and "other" belongs to feature 2, so " a" and "b" remain, in the order they were added.
// The hotlink comes first and loses its leading spaces but not the trailing one, giving "hot "
// with length 5, whereas " a" is kept as it is.
TEST_F(ExportInfo, WritesTheHotlinkAndThenTheFeaturesOwnUrls) {
  const auto road = AddRoad({{L"NOTE", L"  hot "}});
  const auto container = Make<Links>();
  const auto add = [&](LONG id, quorHyperlinkType type, const wchar_t* text) {
    const auto link = Create<IHyperlink>(CLSID_FeatureHyperlink);
    link->put_FeatureID(id);
    link->put_LinkType(type);
    link->put_Link(BString{text});
    container->links.push_back(link);
  };
  add(1, quorHyperlinkType::URL, L" a");
  add(1, quorHyperlinkType::Document, L"file");
  add(2, quorHyperlinkType::URL, L"other");
  add(1, quorHyperlinkType::URL, L"b");
  features_->putref_LayerFields(As<ILayerFields>(layer_));
  features_->putref_HyperlinkContainer(container);
  features_->putref_HotlinkContainer(container);

  EXPECT_OK(features_->GenerateHyperlinks(road, display_));
  EXPECT_THAT(display_->TakeComments(), ElementsAre(Record({0x1012, 1, 5}, {u"hot "}), Record({0x1012, 1, 3}, {u" a"}),
                                                    Record({0x1012, 1, 2}, {u"b"})));
}

// The least a map frame has to offer for a georeference record: a name and a spatial reference,
// which may be null.
struct MapFrame final : Object<MapFrame, IMapFrame> {
  explicit MapFrame(ISpatialReference* map_reference) : reference(map_reference) {}
  HRESULT get_Name(BSTR* name) override { return Answer(name, L"Map"); }
  HRESULT get_SpatialReference(ISpatialReference** out) override { return Answer(out, reference); }

  ComPtr<ISpatialReference> reference;
};

// Uses a new generator for each call, so successive records of one display cannot affect each
// other through it. If no record was written, at(0) throws and the test fails here rather than in
// the parser.
Bytes GeoreferenceRecord(host::MetafileDisplay* display, ISpatialReference* reference) {
  const auto generator = Create<IExportInfoGenerator>(CLSID_ExportInfoGenerator);
  EXPECT_OK(generator->WriteGeoreference(display, ToOleHandle(display->Dc()), Make<MapFrame>(reference)));
  return display->TakeComments().at(0);
}

// The parsed record. The texts stay in one string with their terminators, and each block holds
// corners in the order of the record.
struct Georeference {
  std::u16string texts;
  Points frame, degrees, pixels, outline;
};

Georeference Parse(const Bytes& record) {
  const auto stream = Make<TestStream>(record);
  StreamReader in{stream};
  // Zeroed so that, if nothing can be read, all sizes below are 0 and the failure shows up in the
  // check of the reader's result.
  LONG header[8] = {};
  in.Bytes(header, sizeof header);
  // Header entries 2 and 3 are the lengths of the name and of the reference text, terminators
  // included; entries 4 to 7 count the points of the four blocks. "Map" alone gives 4, 0 and four
  // zeros.
  Georeference result{std::u16string(header[2] + header[3], u'?'), Points(header[4]), Points(header[5]),
                      Points(header[6]), Points(header[7])};
  in.Bytes(result.texts.data(), result.texts.size() * sizeof(char16_t));
  // The blocks follow each other without separators, so this order must match the order of the
  // counts in the header.
  for (Points* block : {&result.frame, &result.degrees, &result.pixels, &result.outline}) {
    for (WKSPoint& point : *block) in.Double(point.x).Double(point.y);
  }
  EXPECT_OK(in.Result());
  // Ending exactly at the end of the record proves that the counts account for all its bytes.
  EXPECT_EQ(stream->Position(), record.size());
  return result;
}

TEST(Georeference, IsJustTheNameWithoutASpatialReference) {
  EXPECT_EQ(GeoreferenceRecord(Make<host::MetafileDisplay>(), nullptr),
            Record({0x1013, 1, 4, 0, 0, 0, 0, 0}, {u"Map"}));
}

// The extent runs from 100 to 200 degrees, but the earth ends at 180. The view is 100 pixels wide
// for 100 degrees, so the degrees stop at 180 and the pixels at 80. Corners run from lower left
// through upper left and upper right to lower right, and pixel y grows downwards. The outline is
// compared without regard to order.
TEST(Georeference, OutlinesThePartOfTheMapThatShowsTheEarth) {
  const auto reference = MakeSpatialReference(kWgs1984Code);
  const auto display = Make<host::MetafileDisplay>(host::View{.extent = {100, -50, 200, 50}, .reference = reference});
  const Points frame = {{0, 100}, {0, 0}, {100, 0}, {100, 100}};
  const Georeference upright = Parse(GeoreferenceRecord(display, reference));
  EXPECT_EQ(upright.texts.substr(0, 10), std::u16string(u"Map\0GEOGCS", 10));
  EXPECT_EQ(upright.texts.back(), 0);
  EXPECT_EQ(upright.frame, frame);
  EXPECT_EQ(upright.degrees, (Points{{100, -50}, {100, 50}, {180, 50}, {180, -50}}));
  EXPECT_EQ(upright.pixels, (Points{{0, 100}, {0, 0}, {80, 0}, {80, 100}}));
  EXPECT_THAT(upright.outline, testing::UnorderedElementsAreArray(upright.pixels));

  // A rotated display must give the same frame as an upright one, and must still be rotated by 30
  // afterwards.
  display->Transformation()->put_Rotation(30);
  EXPECT_EQ(Parse(GeoreferenceRecord(display, reference)).frame, frame);
  EXPECT_EQ(Get(display->Transformation(), &IDisplayTransformation::get_Rotation), 30);

  // Nothing of this extent lies on the earth, so the three blocks that depend on it are empty.
  display->Transformation()->put_Bounds(MakeEnvelope({500, 500, 600, 600}));
  const Georeference beyond = Parse(GeoreferenceRecord(display, reference));
  EXPECT_TRUE(beyond.degrees.empty() && beyond.pixels.empty() && beyond.outline.empty());
}

// With no transformation the frame stays in map units, so its upper right corner is at a quarter
// of the equator. That corner is 90 degrees east, and spherical Mercator puts the same distance
// north at about 66.51 degrees.
TEST(Georeference, GivesDegreesButNoPixelsWhenTheDisplayCannotConvert) {
  struct UnplacedDisplay final : host::MetafileDisplay {
    using MetafileDisplay::MetafileDisplay;
    HRESULT get_DisplayTransformation(IDisplayTransformation**) override { return E_FAIL; }
  };
  constexpr double kQuarterOfEquator = 10018754.171394622;
  const auto reference = MakeSpatialReference(kSphericalMercatorCode);
  const auto display =
      Make<UnplacedDisplay>(host::View{.extent = {0, 0, kQuarterOfEquator, kQuarterOfEquator}, .reference = reference});
  const Georeference record = Parse(GeoreferenceRecord(display, reference));
  ASSERT_EQ(record.degrees.size(), 4u);
  EXPECT_NEAR(record.degrees[2].x, 90, 1e-6);
  EXPECT_NEAR(record.degrees[2].y, 66.5132604, 1e-6);
  EXPECT_NEAR(record.frame.at(2).x, kQuarterOfEquator, 1e-3);
  EXPECT_THAT(record.pixels, IsEmpty());
  // The outline still has its four points, all at zero, although the pixel block is empty.
  EXPECT_EQ(record.outline, Points(4));
}

}  // namespace
}  // namespace quor::test
