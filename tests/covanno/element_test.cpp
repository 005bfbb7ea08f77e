#include "host/elements/text_element.h"
#include "tests/covanno/fixture.h"

namespace quor::test {
namespace {

// Only the size works. The layer can therefore set a size for the layout and then fails at the
// measuring, which shows whether it puts the size back on that path too.
struct Unmeasurable final : Object<Unmeasurable, ITextSymbol> {
  HRESULT get_Size(double* value) override { return Answer(value, size); }
  HRESULT put_Size(double value) override { return Store(size, value); }

  HRESULT GetTextSize(OLE_HANDLE, IDisplayTransformation*, BSTR, double*, double*) override { return E_NOTIMPL; }
  HRESULT get_Font(IFontDisp**) override { return E_NOTIMPL; }
  HRESULT put_Font(IFontDisp*) override { return E_NOTIMPL; }
  HRESULT get_Color(IColor**) override { return E_NOTIMPL; }
  HRESULT put_Color(IColor*) override { return E_NOTIMPL; }
  HRESULT get_Angle(double*) override { return E_NOTIMPL; }
  HRESULT put_Angle(double) override { return E_NOTIMPL; }
  HRESULT get_VerticalAlignment(Vertical*) override { return E_NOTIMPL; }
  HRESULT put_VerticalAlignment(Vertical) override { return E_NOTIMPL; }
  HRESULT get_HorizontalAlignment(Horizontal*) override { return E_NOTIMPL; }
  HRESULT put_HorizontalAlignment(Horizontal) override { return E_NOTIMPL; }
  HRESULT get_RightToLeft(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT put_RightToLeft(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT get_Text(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_Text(BSTR) override { return E_NOTIMPL; }

  double size = 7;
};

/// Stands before a new text element of the host and lists what is asked of it as an element and as a text element.
class ElementSpy final : public StandIn<IElement, ITextElement> {
 public:
  // The real element is made directly and not by its class id, since a test registers a factory
  // for that id which makes spies: going through it would never end.
  ElementSpy() : StandIn(As<IElement>(Make<host::TextElement>())) {}

  // Plain queries are passed on without being listed, so the expected list does not depend on how
  // often the layer asks for a geometry, bounds or an outline.
  HRESULT get_Geometry(IGeometry** geometry) override { return element_->get_Geometry(geometry); }
  HRESULT putref_Geometry(IGeometry* geometry) override {
    // The wrapped call is an argument and so runs before Note does; the list is in the order in
    // which the calls finished.
    return Note(L"putref_Geometry", element_->putref_Geometry(geometry));
  }
  HRESULT QueryBounds(IDisplay* display, IEnvelope* bounds) override { return element_->QueryBounds(display, bounds); }
  HRESULT QueryOutline(IDisplay* display, IPolygon* outline) override {
    return element_->QueryOutline(display, outline);
  }
  HRESULT HitTest(double x, double y, double tolerance, VARIANT_BOOL* hit) override {
    return element_->HitTest(x, y, tolerance, hit);
  }
  HRESULT Draw(IDisplay* display, ITrackCancel* cancel) override { return element_->Draw(display, cancel); }
  HRESULT Activate(IDisplay* display) override { return Note(L"Activate", element_->Activate(display)); }
  HRESULT Deactivate() override { return Note(L"Deactivate", element_->Deactivate()); }

  HRESULT get_Symbol(ITextSymbol** symbol) override { return Note(L"get_Symbol", text_->get_Symbol(symbol)); }
  HRESULT putref_Symbol(ITextSymbol* symbol) override { return Note(L"putref_Symbol", text_->putref_Symbol(symbol)); }
  HRESULT get_Text(BSTR* text) override { return text_->get_Text(text); }
  HRESULT put_Text(BSTR text) override { return Note(L"put_Text", text_->put_Text(text)); }
  HRESULT get_ScaleText(VARIANT_BOOL* scale) override { return text_->get_ScaleText(scale); }
  HRESULT put_ScaleText(VARIANT_BOOL scale) override { return Note(L"put_ScaleText", text_->put_ScaleText(scale)); }

 private:
  // Both are plain pointers into the element that the base was given. They are set after the base
  // is constructed, so Held already has something to return.
  IElement* element_ = Held<IElement>();
  ITextElement* text_ = Held<ITextElement>();
};

TEST(AnnotationElement, IsLaidOutMeasuredPlacedWrittenAndGivenItsSymbolAndLeaderInTurn) {
  AnnotationRecord record = MakeRecord("Elm", {{10, 10}, {10, 10}, {60, 10}});
  record.text_height = 20;
  record.leader_point_count = 2;
  record.leader_points[1] = {30, 30};
  const auto layer = AnnotationLayerOver(MakeAnnotationClass({record}));
  // The vector owns the spies, whatever references are taken on them. It may be cleared only when
  // the elements are gone, which holds below because they are temporaries of one statement. Being
  // declared before the registration, it also outlives the factory that fills it.
  std::vector<std::unique_ptr<ElementSpy>> spies;
  const RegisteredClass spying{CLSID_TextElement, [&] {
                                 spies.push_back(std::make_unique<ElementSpy>());
                                 return ComPtr<IUnknown>{static_cast<IElement*>(spies.back().get())};
                               }};
  for (const VARIANT_BOOL element_properties : {VARIANT_FALSE, VARIANT_TRUE}) {
    spies.clear();
    ASSERT_EQ(ElementsOf(layer, kHalfScale, element_properties).size(), 1U);
    ASSERT_EQ(spies.size(), 1U);
    // Elements that keep their own placement skip these two calls, so the full list has 10 entries
    // for them and 12 otherwise.
    const StringArray symbol = element_properties ? StringArray{} : StringArray{L"putref_Symbol", L"putref_Geometry"};
    StringArray expected{L"Activate",   L"put_ScaleText", L"Activate", L"putref_Geometry",
                         L"Deactivate", L"put_Text",      L"Activate"};
    expected.insert(expected.end(), symbol.begin(), symbol.end());
    expected.insert(expected.end(), {L"get_Symbol", L"putref_Symbol", L"Deactivate"});
    EXPECT_EQ(spies.front()->calls, expected);
  }
}

class AnnotationElements : public testing::Test {
 protected:
  static std::vector<AnnotationRecord> Records() {
    // At half scale this gives a size of 40 / 2 = 20 and, as code 3 aligns to the right, an x of
    // -8 / 2 = -4. The negative leader count still means two points; the first is left at (0, 0).
    AnnotationRecord led = RecordAt(1, 1, "led");
    led.text_height = 40;
    led.piece_justification[0] = 3;
    led.x_offset = 8;
    led.leader_point_count = -2;
    led.leader_points[1] = {30, 30};
    AnnotationRecord nowhere = RecordAt(1, 1, "nowhere");
    nowhere.point_count = 1;
    return {led, RecordAt(2, 1, "hidden"), nowhere, MakeRecord("plain", {{200, 100}, {260, 100}})};
  }

  AnnotationElements() {
    Tables(layer_)->put_LevelVisible(2, VARIANT_FALSE);
    // Ids count from 1, so this is the third record. It has no points to lie on, and the shape
    // stored here lets a search by area find it all the same.
    const auto nowhere = FeatureOf(towns_, 3);
    nowhere->putref_Shape(MakePolyline({{60, 60}, {61, 61}}));
    nowhere->Store();
  }

  // The order matters: the layer is bound to the class, so the class has to be initialised first.
  // Both are ready when the constructor body changes them.
  ComPtr<IFeatureClass> towns_ = MakeAnnotationClass(Records());
  ComPtr<ICorvel> layer_ = AnnotationLayerOver(towns_);
  ComPtr<RecordingDisplay> display_ = Make<RecordingDisplay>(kHalfScale);
};

TEST_F(AnnotationElements, EachHasItsOwnSizeAndLeaderInBothModes) {
  for (const VARIANT_BOOL element_properties : {VARIANT_FALSE, VARIANT_TRUE}) {
    const auto elements = ElementsOf(layer_, kHalfScale, element_properties);
    ASSERT_EQ(elements.size(), 3U);
    EXPECT_EQ(TextOf(elements[1]), L"nowhere");
    EXPECT_THAT(PointsOf(Get(elements[1], &IElement::get_Geometry)), IsEmpty()) << "it lies nowhere";
    const Style led{SymbolOf(elements[0])};
    EXPECT_EQ(led.size, 20);
    EXPECT_EQ(led.horizontal, Horizontal::Right);
    EXPECT_EQ(led.x, -4);
    EXPECT_THAT(PointsOf(Get(CalloutOf(led.symbol), &ILeaderCallout::get_LeaderGeometry)),
                ElementsAre(IsAt(0, 0), IsAt(30, 30)));

    EXPECT_EQ(TextOf(elements[2]), L"plain");
    EXPECT_EQ(Style{SymbolOf(elements[2])}.size, 5);
    EXPECT_FALSE(CalloutOf(SymbolOf(elements[2])));
    // The element refers to the layer's symbol by its id only when it keeps its own placement;
    // otherwise it has no reference, which is -1.
    EXPECT_EQ(Get(As<IElementSymbolReference>(elements[2]), &IElementSymbolReference::get_SymbolID),
              element_properties ? 1 : -1);
    // Checked in each round, since size and leader are set while the layer's symbol is in use and
    // must not stay behind on it.
    EXPECT_EQ(Style{SymbolOf(layer_, 1)}.size, 14);
    EXPECT_FALSE(CalloutOf(SymbolOf(layer_, 1)));
  }

  // This changes the layer's own symbol, so it has to follow the loop, which expects no callout
  // there. The element at 2 is "plain", which has no leader points of its own.
  PassOn(SymbolOf(layer_, 1), &ITextSymbolFormat::putref_Background, Create<ITextBackground>(CLSID_LeaderCallout));
  EXPECT_FALSE(CalloutOf(SymbolOf(ElementsOf(layer_).at(2)))) << "a leader is not inherited";
}

TEST_F(AnnotationElements, AreLeftOutWhenTheirTextCannotBeMeasured) {
  const auto symbol = Make<Unmeasurable>();
  ASSERT_OK(Tables(layer_)->putref_Symbol(1, symbol));
  EXPECT_THAT(ElementsOf(layer_, kHalfScale, VARIANT_TRUE), IsEmpty());
  EXPECT_EQ(symbol->size, 7);
}

TEST_F(AnnotationElements, LeaveTheLayerFreeToGoInTheMiddleOfARun) {
  As<IFeatureSelection>(layer_)->putref_SelectionSet(SelectionOf(towns_, {1}));
  ASSERT_OK(Tables(layer_)->StartElements(nullptr, display_, VARIANT_TRUE, VARIANT_TRUE));
  ASSERT_OK(As<ICoverageAnnotationSel>(layer_)->StartSelectedElements(display_, VARIANT_TRUE, VARIANT_TRUE));
  // Release returns the references that are left, and 0 means that neither run under way holds on
  // to the layer. Detach takes the pointer out of the fixture, which would otherwise release it a
  // second time.
  EXPECT_EQ(layer_.Detach()->Release(), 0U);
}

TEST_F(AnnotationElements, ComeOneByOneFromAnAreaOrFromTheSelection) {
  const auto annotation = As<ICoverageAnnotationLayer>(layer_);
  const auto selected = As<ICoverageAnnotationSel>(layer_);
  ComPtr<IFeature> feature;
  ComPtr<IElement> element;
  EXPECT_HR(annotation->NextElement(element.Put()), S_FALSE);
  // The selection holds "hidden" and "plain". The first is skipped for its level, so that run
  // yields one element; the area leaves out "plain", which starts at x = 200, and yields "led" and
  // "nowhere".
  As<IFeatureSelection>(layer_)->putref_SelectionSet(SelectionOf(towns_, {2, 4}));
  ASSERT_OK(annotation->StartElements(MakeEnvelope({0, 0, 100, 100}), display_, VARIANT_TRUE));
  ASSERT_OK(selected->StartSelectedElements(display_, VARIANT_FALSE, VARIANT_FALSE));

  ASSERT_OK(annotation->NextFeatureElement(feature.Put(), element.Put()));
  EXPECT_EQ(TextOf(element), L"led");
  EXPECT_EQ(ToLong(ValueOf(feature, L"$LEVEL")), 1);
  // The two runs are taken in turns to show that each keeps its own place. The feature from this
  // one, started with VARIANT_FALSE, has no value for the level, while the one above carries it.
  ASSERT_OK(selected->NextSelectedElement(feature.Put(), element.Put()));
  EXPECT_EQ(TextOf(element), L"plain");
  EXPECT_EQ(ValueOf(feature, L"$LEVEL").vt, VT_EMPTY);
  ASSERT_OK(annotation->NextElement(element.Put()));
  EXPECT_EQ(TextOf(element), L"nowhere");
  EXPECT_HR(annotation->NextElement(element.Put()), S_FALSE);
  EXPECT_HR(selected->NextSelectedElement(feature.Put(), element.Put()), S_FALSE);
  // The end of a run also clears what the caller passed in, so the last feature and element do not
  // linger.
  EXPECT_FALSE(feature || element);

  layer_->putref_FeatureClass(nullptr);
  EXPECT_HR(annotation->StartElements(nullptr, display_, VARIANT_TRUE), E_FAIL);
}

TEST_F(AnnotationElements, GiveTheirOutlinesAsBarriers) {
  const auto barriers_after = [&](int asks) {
    const auto bag = Create<IGeometryCollection>(CLSID_GeometryBag);
    // Being cancelled is no failure: the call succeeds and the bag keeps the outlines gathered so
    // far, none, one or all three in the cases below.
    EXPECT_OK(As<IBarrierProperties2>(layer_)->GetBarriers(display_, bag, nullptr, Make<CancelAfter>(asks)));
    return bag;
  };
  EXPECT_EQ(Get(barriers_after(0), &IGeometryCollection::get_GeometryCount), 0);
  EXPECT_EQ(Get(barriers_after(3), &IGeometryCollection::get_GeometryCount), 1);
  const WKSEnvelope plain = Get(Get(barriers_after(9), &IGeometryCollection::get_Geometry, 2), &IGeometry::QueryBounds);
  EXPECT_NEAR(plain.xmin, 200, 1);
  // The width is in points and the outline in map units, hence the factor of 2.
  EXPECT_NEAR(plain.Width(), 2 * Style{TextSymbol(kBlack, 5)}.WidthOf(L"plain"), 1);
}

TEST_F(AnnotationElements, StartWithTheClassThenLetGoOfTheRunThenSetUpTheirFilter) {
  const auto annotation = As<ICoverageAnnotationLayer2>(layer_);
  ComPtr<IElement> element;
  ASSERT_OK(annotation->StartElements(nullptr, display_, VARIANT_FALSE, VARIANT_FALSE));
  // A start that fails for want of a display has already dropped the earlier run, so the caller
  // cannot go on with that one.
  EXPECT_HR(annotation->StartElements(nullptr, nullptr, VARIANT_FALSE, VARIANT_FALSE), E_POINTER);
  EXPECT_HR(annotation->NextElement(element.Put()), S_FALSE) << "the run that was under way has ended";

  {
    const FilterSpies spies;
    const auto extent = MakeEnvelope({0, 0, 100, 100});
    ASSERT_OK(annotation->StartElements(extent, display_, VARIANT_FALSE, VARIANT_FALSE));
    ASSERT_TRUE(spies.First());
    EXPECT_THAT(spies.First()->Calls(),
                ElementsAre(L"fields Shape", L"geometry", L"relation 3", L"field Shape", L"reference Shape"));
    EXPECT_EQ(spies.First()->Geometry(), As<IGeometry>(extent).Get());
  }

  layer_->putref_FeatureClass(nullptr);
  // Class and display are both missing here, and E_FAIL instead of E_POINTER shows that the class
  // is checked first.
  EXPECT_HR(annotation->StartElements(nullptr, nullptr, VARIANT_FALSE, VARIANT_FALSE), E_FAIL);
  EXPECT_HR(annotation->GetElements(nullptr, nullptr, VARIANT_FALSE, ComPtr<IEnumElement>{}.Put()), E_FAIL);
  const auto bag = Create<IGeometryCollection>(CLSID_GeometryBag);
  EXPECT_OK(As<IBarrierProperties>(layer_)->GetBarriers(display_, bag, nullptr)) << "an unbound layer has none";
  EXPECT_EQ(Get(bag, &IGeometryCollection::get_GeometryCount), 0);
}

TEST_F(AnnotationElements, AreNotListedInPartWhenTheSearchFails) {
  // The clause overflows at the last row.
  As<ICorvelDefinition>(layer_)->put_DefinitionExpression(BString{L"abs(-9223372036854775804 - OBJECTID) > 0"});
  ComPtr<IEnumElement> elements;
  const HRESULT failure = Tables(layer_)->GetElements(nullptr, display_, VARIANT_FALSE, elements.Put());
  // An unbound layer answers E_FAIL, so a different code shows that the failure of the search
  // itself is passed on. GetBarriers must give the same one.
  EXPECT_TRUE(FAILED(failure) && failure != E_FAIL);
  EXPECT_FALSE(elements);
  const auto bag = Create<IGeometryCollection>(CLSID_GeometryBag);
  EXPECT_HR(As<IBarrierProperties>(layer_)->GetBarriers(display_, bag, nullptr), failure);
}

TEST(AnnotationElement, HasAPartForEachPieceThatLiesSomewhere) {
  AnnotationRecord record = MakeRecord("one two th\\ree", {{10, 10}, {0, 0}, {20, 20}, {0, 0}, {30, 30}, {60, 30}});
  record.piece_count = 3;
  std::ranges::copy(std::vector<SHORT>{1, -3, 5}, record.piece_start);
  const auto element = ElementsOf(AnnotationLayerOver(MakeAnnotationClass({record}))).at(0);
  // The piece with the negative start is missing from the whole text as well as from the parts,
  // and the backslash has become a line break.
  EXPECT_EQ(TextOf(element), L"one th\r\nree");
  const auto parts = As<IElementDisplayBinding>(element);
  ASSERT_EQ(Get(parts, &IElementDisplayBinding::get_PartCount), 2);
  const auto last = Get(parts, &IElementDisplayBinding::get_Part, 1);
  EXPECT_EQ(TextOf(last), L"th\r\nree");
  EXPECT_THAT(PointsOf(Get(last, &IElement::get_Geometry)), ElementsAre(IsAt(30, 30), IsAt(60, 30)));
}

TEST(AnnotationElement, PutsABlankBeforeEachPieceButTheFirst) {
  AnnotationRecord record = MakeRecord("one two three", {{10, 10}, {0, 0}, {20, 20}, {0, 0}, {30, 30}});
  record.piece_count = 3;
  std::ranges::copy(std::vector<SHORT>{-1, 3, 5}, record.piece_start);
  const auto element = ElementsOf(AnnotationLayerOver(MakeAnnotationClass({record}))).at(0);
  // The blank depends on a piece's place in the record, not on what came before it: "two" gets one
  // although "one" is left out. The part itself holds the word without the blank.
  EXPECT_EQ(TextOf(element), L" two three");
  const auto parts = As<IElementDisplayBinding>(element);
  ASSERT_EQ(Get(parts, &IElementDisplayBinding::get_PartCount), 2);
  EXPECT_EQ(TextOf(Get(parts, &IElementDisplayBinding::get_Part, 0)), L"two");

  record.point_count = 1;
  const auto nowhere = MakeAnnotationClass();
  AddAnnotation(nowhere, record, MakePolyline({{10, 10}, {20, 20}}));
  EXPECT_EQ(TextOf(ElementsOf(AnnotationLayerOver(nowhere)).at(0)), L"") << "its pieces lie nowhere, and it is there";
}

TEST(AnnotationElement, IsLaidOutOnTheLayersSymbolWhichGetsBackOnlyItsSize) {
  AnnotationRecord record = RecordAt(1, 1, "Elm");
  record.piece_justification[0] = 9;
  record.text_height = 40;
  const auto layer = AnnotationLayerOver(MakeAnnotationClass({record}));
  const Style before{SymbolOf(layer, 1)};
  ASSERT_NE(before.horizontal, Horizontal::Right);
  // Elements that keep their own placement leave the symbol as it was.
  for (const auto& [element_properties, horizontal] :
       {std::pair{VARIANT_TRUE, before.horizontal}, {VARIANT_FALSE, Horizontal::Right}}) {
    const Style element{SymbolOf(ElementsOf(layer, kHalfScale, element_properties).at(0))};
    EXPECT_EQ(element.size, 20);
    EXPECT_EQ(element.horizontal, Horizontal::Right);
    const Style after{SymbolOf(layer, 1)};
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.horizontal, horizontal) << element_properties;
  }
}

TEST(AnnotationElement, KeepsAnOffsetThatLiesBeyondItsCurve) {
  AnnotationRecord record = MakeRecord("Ash", {{0, 0}, {40, 30}, {80, 0}});
  record.x_offset = 500;
  const auto element = ElementsOf(AnnotationLayerOver(MakeAnnotationClass({record}))).at(0);
  // Drawing would cut the curve near its end and set this to 0. An element keeps the whole offset,
  // 500 / 2 = 250, and its curve still begins at the first point.
  EXPECT_EQ(Style{SymbolOf(element)}.x, 250);
  const auto points = PointsOf(Get(element, &IElement::get_Geometry));
  // The record has three points on its curve, so more than three means that the curve was
  // smoothed.
  ASSERT_GT(points.size(), 3U);
  EXPECT_THAT(points.front(), IsAt(0, 0));
}

}  // namespace
}  // namespace quor::test
