#include "plotra/graphics_layer.h"

#include <functional>
#include <limits>
#include <map>

#include "host/elements/makers.h"
#include "host/geometry/makers.h"
#include "plotra/events.h"
#include "plotra/group_layer.h"
#include "plotra/host/spatial_reference.h"
#include "plotra/host/workspace.h"
#include "qvcore/enumerator.h"
#include "tests/support/display.h"
#include "tests/support/registered_class.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

/// An element's name is its tip.
String NamesOf(const std::vector<ComPtr<IElement>>& elements) {
  String names;
  for (const auto& element : elements) names += Get(As<IElementTipText>(element), &IElementTipText::get_Text);
  return names;
}

/// Top first.
String Order(IUnknown* layer) {
  const auto container = As<IGraphicsContainer>(layer);
  container->Reset();
  return NamesOf(Drain(container));
}

class Sink final : public Object<Sink, IGraphicsContainerEvents> {
 public:
  HRESULT ElementAdded(IElement* element) override { return Note(L"+" + NamesOf({element})); }
  HRESULT ElementsAdded(IElementSet*) override { return Note(L"++"); }
  HRESULT ElementDeleted(IElement* element) override {
    if (on_deleted) std::exchange(on_deleted, nullptr)();
    return Note(L"-" + NamesOf({element}));
  }
  HRESULT AllElementsDeleted() override { return Note(L"--"); }
  HRESULT ElementUpdated(IElement* element) override { return Note(L"~" + NamesOf({element})); }

  StringArray events;
  std::function<void()> on_deleted;

 private:
  HRESULT Note(const String& event) {
    events.push_back(event);
    return S_OK;
  }
};

/// Notes its activations, and cannot be saved: a document gets its substitute, if it has one.
class Novelty final
    : public Object<Novelty, IElement, IElementSpatialReference, IElementReferenceScale, IDocumentVersionSupport> {
 public:
  HRESULT get_Geometry(IGeometry** geometry) override { return Answer(geometry, host::MakePoint(0, 0)); }
  HRESULT putref_Geometry(IGeometry*) override { return E_NOTIMPL; }
  HRESULT QueryBounds(IDisplay*, IEnvelope*) override { return E_NOTIMPL; }
  HRESULT QueryOutline(IDisplay*, IPolygon*) override { return E_NOTIMPL; }
  HRESULT HitTest(double, double, double, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT Draw(IDisplay*, ITrackCancel*) override { return E_NOTIMPL; }
  HRESULT Activate(IDisplay* display) override {
    calls.push_back(String::Format(L"%s 1:%g", display ? L"on" : L"blind", scale_));
    return S_OK;
  }
  HRESULT Deactivate() override {
    calls.push_back(L"off");
    return S_OK;
  }
  HRESULT get_SpatialReference(ISpatialReference** out) override { return Answer(out, reference); }
  HRESULT putref_SpatialReference(ISpatialReference* given) override { return Store(reference, given); }
  HRESULT get_ReferenceScale(double* scale) override { return Answer(scale, scale_); }
  HRESULT put_ReferenceScale(double scale) override { return Store(scale_, scale); }
  HRESULT IsSupportedAtVersion(quorTelvarVersion, VARIANT_BOOL* supported) override { return Answer(supported, false); }
  HRESULT ConvertToSupportedObject(quorTelvarVersion, IUnknown** out) override { return Answer(out, substitute); }

  StringArray calls;
  ComPtr<ISpatialReference> reference;
  ComPtr<IElement> substitute;

 private:
  double scale_ = 0;
};

class GraphicsLayerTest : public testing::Test {
 protected:
  /// A marker, at (10, 10) unless it is made with another place.
  IElement* Element(wchar_t name, double x = 10, COLORREF color = kBlack) {
    auto& element = elements_[name];
    if (!element) {
      element = host::MakeShapeElement(host::MakePoint(x, 10), host::MakeMarker(color));
      As<IElementTipText>(element)->put_Text(BString{std::wstring(1, name)});
    }
    return element;
  }

  /// A blank stands for a null element.
  ComPtr<IEnumElement> Some(std::wstring_view names) {
    std::vector<IElement*> chosen;
    for (const wchar_t name : names) chosen.push_back(name == L' ' ? nullptr : Element(name));
    ComPtr<IEnumElement> enumerator;
    AnswerEnumerator(enumerator.Put(), chosen);
    return enumerator;
  }

  void Fill(IUnknown* layer, std::wstring_view top_first) {
    for (auto name = top_first.rbegin(); name != top_first.rend(); ++name)
      EXPECT_OK(As<IGraphicsContainer>(layer)->AddElement(Element(*name), 0));
  }

  ComPtr<IGraphicsLayer> AddLayer(const wchar_t* name, std::wstring_view elements, ILayer* associated = nullptr) {
    auto layer = Get(layer_, &ICompositeGraphicsLayer::AddLayer, BString{name}, associated);
    Fill(layer, elements);
    return layer;
  }

  ComPtr<Sink> Listen() {
    auto sink = Make<Sink>();
    Get(Get(As<IConnectionPointContainer>(layer_), &IConnectionPointContainer::FindConnectionPoint,
            IID_IGraphicsContainerEvents),
        &IConnectionPoint::Advise, sink);
    return sink;
  }

  std::map<wchar_t, ComPtr<IElement>> elements_;
  ComPtr<ICompositeGraphicsLayer> layer_ = Create<ICompositeGraphicsLayer>(CLSID_CompositeGraphicsLayer);
  ComPtr<IGraphicsContainer2> container_ = As<IGraphicsContainer2>(layer_);
};

TEST_F(GraphicsLayerTest, ReordersElementsAndASnapshotRestoresThem) {
  using Container = IGraphicsContainer;
  const std::tuple<HRESULT (Container::*)(IEnumElement*), const wchar_t*, const wchar_t*> cases[] = {
      {&Container::SendBackward, L"ac", L"badce"},   {&Container::SendBackward, L"de", L"abced"},
      {&Container::BringForward, L"ab", L"bacde"},   {&Container::BringForward, L"e", L"abced"},
      {&Container::BringToFront, L"cacx", L"acbde"}, {&Container::SendToBack, L"ac", L"bdeac"},
  };
  Fill(layer_, L"abcde");
  for (const auto& [move, chosen, expected] : cases) {
    const Variant snapshot = Get(container_, &Container::GetElementOrder, Some(chosen));
    EXPECT_OK((container_.Get()->*move)(Some(chosen)));
    EXPECT_EQ(Order(layer_), expected);
    EXPECT_OK(container_->PutElementOrder(snapshot));
    ASSERT_EQ(Order(layer_), L"abcde");
  }

  const Variant snapshot = Get(container_, &Container::GetElementOrder, Some(L"ab"));
  container_->DeleteElement(Element('b'));
  EXPECT_HR(container_->PutElementOrder(snapshot), E_FAIL);
  EXPECT_HR(container_->PutElementOrder(Variant{Element('a')}), E_INVALIDARG);
  EXPECT_HR(container_->BringToFront(Some(L"b")), E_INVALIDARG);
}

TEST_F(GraphicsLayerTest, TakesEveryElementOfAnEnumerationThatHandsOutANull) {
  using Container = IGraphicsContainer;
  const std::tuple<HRESULT (Container::*)(IEnumElement*), const wchar_t*> cases[] = {
      {&Container::BringToFront, L"bdac"},
      {&Container::SendToBack, L"acbd"},
      {&Container::SendBackward, L"acbd"},
      {&Container::BringForward, L"badc"}};
  Fill(layer_, L"abcd");
  for (const auto& [move, expected] : cases) {
    const Variant snapshot = Get(container_, &Container::GetElementOrder, Some(L" b d"));
    EXPECT_OK((container_.Get()->*move)(Some(L" d b")));
    EXPECT_EQ(Order(layer_), expected);
    EXPECT_OK(container_->PutElementOrder(snapshot));
    ASSERT_EQ(Order(layer_), L"abcd");
  }
}

TEST_F(GraphicsLayerTest, AnnouncesChangesAndReachesIntoItsSubLayers) {
  const auto sub = As<IGraphicsContainer>(AddLayer(L"sub", L"s"));
  const auto selection = As<IGraphicsContainerSelect>(sub);
  const auto sink = Listen();
  Fill(layer_, L"aba");
  selection->SelectElement(Element('s'));
  selection->SelectElement(Element('b'));
  EXPECT_OK(container_->AddElements(host::MakeElementSet({Element('c'), Element('d')}), 0));
  EXPECT_HR(container_->AddElement(Create<IElement>(CLSID_ShapeElement), 0), E_INVALIDARG);
  EXPECT_HR(sub->DeleteElement(Element('a')), E_INVALIDARG);
  EXPECT_OK(container_->DeleteElement(Element('a')));
  EXPECT_OK(container_->UpdateElement(Element('s')));
  EXPECT_OK(container_->ReplaceElement(Element('b'), Element('x')));
  EXPECT_EQ(Order(layer_), L"dcxa");
  EXPECT_EQ(NamesOf(Drain(Get(selection, &IGraphicsContainerSelect::get_SelectedElements))), L"s");
  EXPECT_OK(container_->DeleteAllElements());
  EXPECT_EQ(Order(sub), L"");
  EXPECT_THAT(sink->events, ElementsAre(L"+a", L"+b", L"+a", L"++", L"-a", L"~s", L"-b", L"--"));
}

TEST_F(GraphicsLayerTest, SurvivesChangesUnderAnEnumerationAndFromASink) {
  Fill(layer_, L"abc");
  container_->Reset();
  container_->DeleteElement(Element('a'));
  EXPECT_EQ(NamesOf(Drain(container_)), L"bc");

  Listen()->on_deleted = [this] { container_->DeleteAllElements(); };
  EXPECT_OK(container_->DeleteElement(Element('b')));
  EXPECT_EQ(Order(layer_), L"");
}

TEST_F(GraphicsLayerTest, AnElementStaysWhereItIsWhenTheOtherSideRefusesIt) {
  const auto group = host::MakeGroupElement({Element('a')});
  container_->AddElement(group, 0);
  EXPECT_HR(container_->MoveElementToGroup(group, As<IGroupElement>(group)), E_INVALIDARG);
  EXPECT_OK(container_->UpdateElement(group));

  EXPECT_OK(
      As<IGraphicsContainer>(AddLayer(L"sub", L""))->MoveElementFromGroup(As<IGroupElement>(group), Element('a'), 0));
  EXPECT_EQ(Order(layer_), L"a");
  EXPECT_EQ(Get(As<IGroupElement>(group), &IGroupElement::get_ElementCount), 0);
}

TEST_F(GraphicsLayerTest, LocatesInTheTopmostListButTipsGoByTheListOfAll) {
  AddLayer(L"lower", L"st");
  As<ILayer>(AddLayer(L"hidden", L"h"))->put_Visible(VARIANT_FALSE);
  Element('f', 90);
  Fill(layer_, L"abf");
  EXPECT_EQ(NamesOf(Drain(Get(container_, &IGraphicsContainer::LocateElements, host::MakePoint(10, 10), 1))), L"st");
  EXPECT_EQ(NamesOf(Drain(
                Get(container_, &IGraphicsContainer::LocateElementsByEnvelope, host::MakeEnvelope({0, 0, 20, 20})))),
            L"abst");

  const auto layer = As<ILayer>(layer_);
  EXPECT_EQ(Get(layer, &ILayer::get_TipText, 10, 10, 1), L"a");
  container_->SendBackward(Some(L"a"));  // one step in its own list, but to the very back of the list of all
  container_->BringForward(Some(L"b"));
  container_->BringForward(Some(L"f"));
  container_->DeleteElement(Element('b'));
  EXPECT_EQ(Get(layer, &ILayer::get_TipText, 10, 10, 1), L"h");
}

/// A point that notes what it is asked.
class NotingPoint final : public Object<NotingPoint, IPoint> {
 public:
  explicit NotingPoint(StringArray& calls) : calls_(calls) { calls_.push_back(L"made"); }

  HRESULT QueryCoords(double* x, double* y) override {
    calls_.push_back(L"query");
    *x = x_, *y = y_;
    return S_OK;
  }
  HRESULT PutCoords(double x, double y) override {
    calls_.push_back(String::Format(L"put %g %g", x, y));
    x_ = x, y_ = y;
    return S_OK;
  }
  HRESULT SetEmpty() override {
    calls_.push_back(L"empty");
    x_ = y_ = std::numeric_limits<double>::quiet_NaN();
    return S_OK;
  }
  HRESULT get_GeometryType(quorGeometryType*) override { return E_NOTIMPL; }
  HRESULT get_SpatialReference(ISpatialReference**) override { return E_NOTIMPL; }
  HRESULT putref_SpatialReference(ISpatialReference*) override { return E_NOTIMPL; }
  HRESULT get_IsEmpty(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT QueryEnvelope(IEnvelope*) override { return E_NOTIMPL; }
  HRESULT get_Envelope(IEnvelope**) override { return E_NOTIMPL; }
  HRESULT Project(ISpatialReference*) override { return E_NOTIMPL; }
  HRESULT QueryBounds(WKSEnvelope*) override { return E_NOTIMPL; }
  HRESULT QueryShape(WKSShape*) override { return E_NOTIMPL; }

 private:
  StringArray& calls_;
  double x_ = 0;
  double y_ = 0;
};

TEST_F(GraphicsLayerTest, AsksForEveryTipAtOnePointOfItsOwn) {
  StringArray calls;
  ComPtr<ILayer> layer;
  {
    const RegisteredClass points{CLSID_Point, [&] { return As<IUnknown>(Make<NotingPoint>(calls)); }};
    layer = Create<ILayer>(CLSID_CompositeGraphicsLayer);
  }
  Fill(layer, L"a");
  EXPECT_EQ(Get(layer, &ILayer::get_TipText, 10, 10, 1), L"a");
  BString none;
  EXPECT_HR(layer->get_TipText(50, 10, 1, none.Put()), E_FAIL);
  EXPECT_THAT(calls, ElementsAre(L"made", L"empty", L"put 10 10", L"query", L"empty", L"put 50 10", L"query"));
}

TEST_F(GraphicsLayerTest, KeepsLabelsClearOfEveryOutlineThatAnElementGives) {
  Fill(layer_, L"a");
  container_->AddElement(Make<Novelty>(), 0);  // which gives no outline at all
  const auto barriers = Create<IGeometryCollection>(CLSID_GeometryBag);
  EXPECT_OK(As<IBarrierProperties>(layer_)->GetBarriers(nullptr, barriers, nullptr));
  EXPECT_EQ(Get(barriers, &IGeometryCollection::get_GeometryCount), 2);
}

TEST_F(GraphicsLayerTest, HasImagesApartFromThoseThatItsSubLayersShare) {
  const auto image = [](IUnknown* layer) { return Get(As<ILayerInfo>(layer), &ILayerInfo::get_SmallImage); };
  const OLE_HANDLE own = image(layer_);
  const OLE_HANDLE shared = image(AddLayer(L"one", L""));
  EXPECT_NE(own, 0);
  EXPECT_NE(shared, own);
  EXPECT_EQ(image(AddLayer(L"two", L"")), shared);
  EXPECT_EQ(image(Create<IUnknown>(CLSID_CompositeGraphicsLayer)), own);
}

TEST_F(GraphicsLayerTest, DrawsEachListFromTheBottomAtItsOwnReferenceScale) {
  Element('r', 10, kRed), Element('g', 10, kGreen), Element('b', 10, kBlue), Element('o', 500);
  Fill(layer_, L"rog");
  As<IGraphicsLayerScale>(AddLayer(L"sub", L"b"))->put_ReferenceScale(250);
  const auto display = Make<RecordingDisplay>(host::View{100, 50});
  RecordedServices services;
  EXPECT_OK(As<ILayer>(layer_)->Draw(quorDrawPhase::Annotation, display, nullptr));
  ASSERT_THAT(display->DrawnColors(), ElementsAre(kGreen, kRed, kBlue));
  EXPECT_EQ(display->Drawn()[2].reference_scale, 250);
  ASSERT_EQ(services.log.size(), 2U);
  EXPECT_EQ(services.log[0].text, L"Graphic count: 2.");

  const auto barriers = Create<IGeometryCollection>(CLSID_GeometryBag);
  EXPECT_OK(As<IBarrierProperties>(layer_)->GetBarriers(display, barriers, host::MakeEnvelope({0, 0, 100, 50})));
  EXPECT_EQ(Get(barriers, &IGeometryCollection::get_GeometryCount), 2);
}

TEST_F(GraphicsLayerTest, ASubLayerFollowsItsAssociatedLayerAndOutlivesItsOwnerSafely) {
  const auto features = Create<ILayer>(CLSID_Corvel);
  const auto sub = AddLayer(L"labels", L"a", features);
  ComPtr<IGraphicsLayer> twin;
  EXPECT_HR(layer_->AddLayer(BString{L"labels"}, nullptr, twin.Put()), E_FAIL);
  features->put_Visible(VARIANT_FALSE);
  EXPECT_FALSE(Get(As<ILayer>(sub), &ILayer::get_Visible));
  sub->put_FollowAssociatedVisibility(VARIANT_FALSE);
  features->put_Visible(VARIANT_TRUE);
  EXPECT_FALSE(Get(As<ILayer>(sub), &ILayer::get_Visible));

  container_.Reset();
  layer_.Reset();
  EXPECT_FALSE(Get(As<ILayer>(sub), &ILayer::get_Valid));
  EXPECT_HR(As<IGraphicsContainer>(sub)->AddElement(Element('b'), 0), E_FAIL);
}

TEST_F(GraphicsLayerTest, BindsElementsToItsDisplayScaleAndSpatialReference) {
  const auto element = Make<Novelty>();
  const auto sub = AddLayer(L"sub", L"");
  As<IGraphicsContainer>(sub)->AddElement(element, 0);
  layer_->Activate(Make<RecordingDisplay>(host::View{100, 50}));
  As<IGraphicsLayerScale>(sub)->put_ReferenceScale(250);
  As<IGraphicsLayerScale>(sub)->put_ReferenceScale(250);
  sub->Deactivate();
  As<IGraphicsLayerScale>(layer_)->put_ReferenceScale(500);  // no display is active any more
  EXPECT_THAT(element->calls, ElementsAre(L"blind 1:0", L"on 1:0", L"off", L"on 1:250", L"off", L"on 1:250", L"off"));
  As<IGraphicsLayerScale>(layer_)->put_ReferenceScale(500);
  element->calls.clear();
  layer_->Activate(Make<RecordingDisplay>(host::View{100, 50}));
  As<IGraphicsLayerScale>(layer_)->put_ReferenceScale(500);  // the layer's own scale, unchanged: nothing happens
  EXPECT_THAT(element->calls, ElementsAre(L"on 1:250"));

  const auto first = std::exchange(element->reference, nullptr);
  ASSERT_TRUE(first);
  As<ILayer>(layer_)->putref_SpatialReference(CloneOf(first));
  EXPECT_FALSE(element->reference);
  As<ILayer>(layer_)->putref_SpatialReference(nullptr);
  EXPECT_TRUE(element->reference);
}

TEST_F(GraphicsLayerTest, SavesASubstituteOrNothingForAnElementThatADocumentCannotHold) {
  const auto replaced = Make<Novelty>();
  replaced->substitute = Element('s');
  Fill(layer_, L"a");
  container_->AddElement(Make<Novelty>(), 0);
  container_->AddElement(replaced, 0);
  As<IOverflowGraphicsContainer>(layer_)->AddOverflowElement(Element('o'));

  const auto copy = As<IOverflowGraphicsContainer>(Reload(layer_));
  EXPECT_EQ(Order(copy), L"sa");
  EXPECT_EQ(Get(Get(copy, &IOverflowGraphicsContainer::get_OverflowElements), &IElementSet::get_Count), 1);
}

TEST_F(GraphicsLayerTest, LoadsCompactlyWhatItSaved) {
  Fill(layer_, L"ab");
  const auto gone = AddLayer(L"gone", L"x");
  As<IGraphicsLayerScale>(AddLayer(L"kept", L"st"))->put_ReferenceScale(250);
  EXPECT_OK(layer_->DeleteLayer(BString{L"gone"}));
  EXPECT_HR(gone->Deactivate(), E_FAIL);
  for (const auto version : {quorTelvarVersion0, quorTelvarVersionCurrent}) {
    const auto copy = As<ICompositeGraphicsLayer>(Reload(layer_, version));
    const auto kept = Get(copy, &ICompositeGraphicsLayer::FindLayer, BString{L"kept"});
    EXPECT_EQ(Order(copy) + L"/" + Order(kept), L"ab/st");
    EXPECT_EQ(Get(As<IGraphicsLayerScale>(kept), &IGraphicsLayerScale::get_ReferenceScale), 250);
    EXPECT_EQ(Save(copy, version), Save(layer_, version));
  }
  ExpectStreamFailuresReported(layer_);
}

TEST_F(GraphicsLayerTest, ASaveThatCannotWriteAnswersEFail) {
  Fill(layer_, L"ab");
  for (const auto version : {quorTelvarVersion0, quorTelvarVersionCurrent}) {
    for (const size_t size : {size_t{0}, sizeof(SHORT), Save(layer_, version).size() - 1}) {
      const auto stream = Make<TestStream>(Bytes{}, version);
      stream->FailAt(size);
      EXPECT_HR(As<IPersistStream>(layer_)->Save(stream, FALSE), E_FAIL) << version << " into " << size << " bytes";
    }
  }
}

TEST_F(GraphicsLayerTest, ALoadThatBreaksOffInTheOverflowElementsLeavesNone) {
  As<IOverflowGraphicsContainer>(layer_)->AddOverflowElement(Element('o'));
  // The stream of a layer without elements, up to its overflow set, and the start of that set.
  const Bytes cut = BytesOf([](StreamWriter& out) {
    out.Short(6).Count(1).Count(0).Text(L"").Bool(true).Bool(true).Bool(false).Double(0).Double(0).Long(3).Long(1);
    out.Long(1).Guid(CLSID_ElementSet);
  });
  EXPECT_HR(Load(layer_, cut), E_FAIL);
  EXPECT_FALSE(Get(As<IOverflowGraphicsContainer>(layer_), &IOverflowGraphicsContainer::get_OverflowElements));
  EXPECT_HR(As<IOverflowGraphicsContainer>(layer_)->AddOverflowElement(Element('o')), E_FAIL);
}

TEST_F(GraphicsLayerTest, ABadStreamLeavesAUsableLayer) {
  Fill(layer_, L"a");
  EXPECT_HR(Load(layer_, Bytes{7, 0}), E_FAIL);
  EXPECT_EQ(Order(layer_), L"a");

  const auto earlier = AddLayer(L"earlier", L"e");
  // Version 1, with no list at all for the layer or its one sub-layer.
  const auto settings = [](StreamWriter& out) -> StreamWriter& {
    return out.Bool(true).Bool(true).Bool(false).Double(0).Double(0).Long(3).Long(1);
  };
  ASSERT_OK(Load(layer_, BytesOf([&](StreamWriter& out) {
                   settings(out.Short(1).Count(0).Text(L"old")).Long(1).Object(nullptr).Count(1);
                   settings(out.Text(L"sub").Object(nullptr)).Object(nullptr).Long(1).Object(nullptr);
                 })));
  const auto sub = Get(layer_, &ICompositeGraphicsLayer::FindLayer, BString{L"sub"});
  EXPECT_FALSE(Get(As<ILayer>(earlier), &ILayer::get_Valid));
  Fill(sub, L"s");
  Fill(layer_, L"b");
  EXPECT_EQ(Order(layer_) + Order(sub) + Order(AddLayer(L"new", L"n")), L"bsn");
}

}  // namespace
}  // namespace quor::test
