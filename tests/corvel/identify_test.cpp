// Identify and map tips.
#include "plotra/identify.h"

#include <fstream>

#include "host/system/makers.h"
#include "plotra/display_expression.h"
#include "plotra/field_info_set.h"
#include "plotra/host/data_errors.h"
#include "plotra/layer_query.h"
#include "plotra/layer_time.h"
#include "tests/corvel/draw_spy.h"
#include "tests/support/layer_files.h"
#include "tests/support/registered_class.h"

namespace quor::test {
namespace {

// Names come out in the order of the results, so the tests that compare them with ElementsAre
// check the order as well. Each element has to offer IIdentifyObj.
StringArray NamesIn(IArray* results) {
  StringArray names;
  for (LONG i = 0, count = Get(results, &IArray::get_Count); i < count; ++i) {
    names.push_back(Get(As<IIdentifyObj>(Get(results, &IArray::get_Element, i)), &IIdentifyObj::get_Name));
  }
  return names;
}

/// A result that goes by the name of its class.
struct NamedResult final : Object<NamedResult, IIdentifyObj, IFeatureIdentifyObj> {
  // With `willing` false the result still gets made but declines in CanIdentify, which lets a test
  // see that a layer passes over it.
  explicit NamedResult(String own_name, bool willing = true) : name(std::move(own_name)), accepts(willing) {}

  // The asking layer is noted even when the answer is no. get_Layer hands it back later, so a
  // result returns a layer only if something has first asked it this question.
  HRESULT CanIdentify(ILayer* asking, VARIANT_BOOL* can) override {
    layer = asking;
    return Answer(can, accepts);
  }
  HRESULT get_Name(BSTR* text) override { return Answer(text, name); }
  HRESULT get_Layer(ILayer** out) override { return Answer(out, layer); }
  HRESULT putref_Feature(IFeature*) override { return S_OK; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved7() override { return E_NOTIMPL; }
  HRESULT Reserved8() override { return E_NOTIMPL; }

  String name;
  bool accepts;
  ComPtr<ILayer> layer;
};

class CorvelIdentify : public CityLayerTest {
 protected:
  // Tips have to be switched on before the tests can read any: with ShowTips off get_TipText gives
  // S_FALSE, as the test of the switch shows.
  CorvelIdentify() { layer_->put_ShowTips(VARIANT_TRUE); }

  // The search box covers 0 to 100 both ways and holds all three cities, so a name absent from the
  // answer was left out by the layer and not by the box.
  StringArray Identified(IDisplay* display = nullptr, ITrackCancel* cancel = nullptr) const {
    return NamesIn(Get(Layer<IIdentifyDisplay>(), &IIdentifyDisplay::ShowIdentifyResults, display, all_, cancel));
  }
  /// "none" for a null text.
  String Tip(double x, double y, double tolerance, IDisplay* display = nullptr) const {
    BString text;
    EXPECT_OK(Layer<ILayerImpl>()->GetTipText(display, x, y, tolerance, text.Put()));
    // A null BSTR and an empty one would both turn into an empty String, so the null is told apart
    // before the conversion.
    return static_cast<BSTR>(text) ? String{text} : L"none";
  }
  // This sets the field and the display's time but leaves UseTime as it is. Callers switch that on
  // themselves, which lets them look at the results before and after.
  ComPtr<RecordingDisplay> ShowingOnly2002() const {
    Layer<ITimeTableDefinition>()->put_StartTimeFieldName(BString{L"FOUNDED"});
    const auto display = Make<RecordingDisplay>();
    display->putref_TimeValue(host::MakeTimeExtent(kYear2002, kYear2002));
    return display;
  }

  ComPtr<IEnvelope> all_ = MakeEnvelope({0, 0, 100, 100});
};

TEST_F(CorvelIdentify, GivesAKnownCityItsNameAndItsFieldsInTheLayersOrder) {
  const auto layer = LayerOver(OpenShapefile(kSampleData + L"10m/ne_10m_populated_places_simple.shp"));
  ASSERT_OK(layer->put_DisplayField(BString{L"name"}));
  StringArray order = FieldNamesOf(layer);
  // The order is turned round so that a layer that ignores SetFieldOrder and keeps the table's own
  // order fails the test.
  std::ranges::reverse(order);
  const auto reversed = Create<IFieldInfoSet>(CLSID_FieldInfoSet);
  for (const String& name : order) reversed->Add(BString{name}, FieldInfoOf(layer, name));
  ASSERT_OK(As<IOrderedLayerFields>(layer)->SetFieldOrder(reversed));

  const auto results = Get(As<IIdentify>(layer), &IIdentify::Identify, MakeEnvelope({-22.1, 64, -21.8, 64.3}));
  ASSERT_THAT(NamesIn(results), ElementsAre(L"Reykjavík"));
  const auto values =
      Get(As<IIdentifyObject>(Get(results, &IArray::get_Element, 0)), &IIdentifyObject::get_FieldValues);
  EXPECT_EQ(ToText(Get(values, &IPropertySet::GetProperty, BString{L"adm0name"})), L"Iceland");
  Variant names;
  Variant texts;
  // Names and values come back as two separate variants. The names are then read as an array of
  // BSTR and have to match the reversed order from first to last.
  ASSERT_OK(values->GetAllProperties(names.Put(), texts.Put()));
  const SafeArray listed{names};
  const auto elements = listed.Elements<BSTR>(VT_BSTR);
  EXPECT_EQ(StringArray(elements.begin(), elements.end()), order);
}

TEST_F(CorvelIdentify, SeesOnlyWhatTheLayerShows) {
  EXPECT_THAT(Identified(), ElementsAre(L"Alder", L"Birch", L"Cedar"));
  // Cancelling is no failure: the search stops early and gives what it has found so far, here the
  // first two of three cities.
  EXPECT_THAT(Identified(nullptr, Make<CancelAfter>(1)), ElementsAre(L"Alder", L"Birch"));
  const auto display = ShowingOnly2002();
  // The display already has its time, but the layer does not use time yet, so all three cities are
  // still found.
  EXPECT_EQ(Identified(display).size(), 3u);
  Layer<ITimeData>()->put_UseTime(VARIANT_TRUE);
  EXPECT_THAT(Identified(display), ElementsAre(L"Birch"));
  ASSERT_OK(Define(L"POP > 5"));
  // UseTime is still on, but no display is passed and so no time applies. The definition alone
  // decides and drops Alder.
  EXPECT_THAT(Identified(), ElementsAre(L"Birch", L"Cedar"));
  // A restriction narrows the definition instead of replacing it: of the IDs 1 and 3, the
  // definition has already ruled out 1, which leaves Cedar.
  RestrictTo({1, 3});
  EXPECT_THAT(Identified(), ElementsAre(L"Cedar"));
}

TEST_F(CorvelIdentify, TellsNothingFoundFromAFailedSearch) {
  // The pointer starts out as something other than null, so the check after the call proves that
  // Identify clears it when nothing is found.
  IArray* results = reinterpret_cast<IArray*>(this);
  EXPECT_HR(Layer<IIdentify>()->Identify(MakePoint(0, 0), &results), S_FALSE);
  EXPECT_EQ(results, nullptr);
  // A layer just created has no feature class. Identifying on it counts as finding nothing and not
  // as an error.
  EXPECT_HR(Create<IIdentify>(CLSID_Corvel)->Identify(all_, &results), S_FALSE);
  EXPECT_HR(Layer<IIdentify>()->Identify(all_, nullptr), E_POINTER);
  Define(L"NO_SUCH_FIELD = 1");
  EXPECT_HR(Layer<IIdentify>()->Identify(all_, &results), kDataErrorInvalidClause);
}

TEST_F(CorvelIdentify, ChoosesItsClassOfResultsOnceAndTheGeneralOneLast) {
  // The class stays registered for as long as the returned object lives, so the scope of each
  // variable below decides which classes a layer can find at that moment.
  const auto in_category = [](const CLSID& class_id, const wchar_t* name, bool accepts = true) {
    return RegisteredClass{class_id, [=] { return As<IUnknown>(Make<NamedResult>(name, accepts)); },
                           &CATID_IdentifyObjects};
  };
  // A search without results makes at() throw, which fails the test instead of reading past the
  // end.
  const auto first_name = [&](IUnknown* layer) {
    return NamesIn(Get(As<IIdentify>(layer), &IIdentify::Identify, all_)).at(0);
  };
  const auto refusing = in_category({0x10000000, 1, 2, {}}, L"refusing", false);
  const auto general = in_category(CLSID_GeneralIdentifyObject, L"general");
  EXPECT_EQ(first_name(layer_), L"general");
  // This layer exists before the two classes below are registered but is first asked after that.
  // It finds them, so the choice falls at the first identify and not when the layer is made.
  const auto later = LayerOver(cities_);
  {
    const auto special = in_category({0xA0000000, 1, 2, {}}, L"special");
    const auto last = in_category({0xB0000000, 1, 2, {}}, L"last");
    // The first layer settled on the general class earlier and keeps to it. The second one prefers
    // a special class, although the general one was registered first.
    EXPECT_EQ(first_name(layer_), L"general");
    EXPECT_EQ(first_name(later), L"special");
  }
  // The general class is still registered here, yet the layer does not turn to it. Its choice was
  // the special class, and with that gone the result carries the city's own name.
  EXPECT_EQ(first_name(later), L"Alder");
}

struct IdentifyingRenderer final : Object<IdentifyingRenderer, IFeatureRenderer, IRendererIdentify, IIdentify> {
  // The result is named after the filter's geometry field, so the name shows both that this
  // overload was called and that the layer passed a spatial filter.
  HRESULT Identify(ICorvel*, IQueryFilter* filter, IDisplay*, ITrackCancel*, IArray** results) override {
    return Give(Get(As<ISpatialQueryFilter>(filter), &ISpatialQueryFilter::get_GeometryField), results);
  }
  HRESULT Identify(IGeometry*, IArray** results) override { return Give(L"plain", results); }
  HRESULT Give(const String& name, IArray** results) const {
    // Anything but S_OK returns before `results` is touched, so the layer has to cope with S_FALSE
    // that comes without an array.
    if (result != S_OK) return result;
    const auto array = Create<IArray>(CLSID_Array);
    array->Add(Make<NamedResult>(name)->Inner());
    return Answer(results, array);
  }
  IUnknown* FindInterface(REFIID iid) override {
    // With `partial` set, a request for IPartialIdentifyRenderer is answered with the IIdentify
    // interface. The object thus appears to support one interface more, and the test can switch
    // that on halfway.
    return Object::FindInterface(partial && iid == IID_IPartialIdentifyRenderer ? IID_IIdentify : iid);
  }

  HRESULT CanRender(IFeatureClass*, IDisplay*, VARIANT_BOOL* can) override { return Answer(can, true); }
  HRESULT PrepareFilter(IFeatureClass*, IQueryFilter*) override { return E_NOTIMPL; }
  HRESULT Draw(IFeatureCursor*, quorDrawPhase, IDisplay*, ITrackCancel*) override { return E_NOTIMPL; }
  HRESULT get_SymbolByFeature(IFeature*, ISymbol**) override { return E_NOTIMPL; }
  HRESULT get_RenderPhase(quorDrawPhase, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT putref_ExclusionSet(IFeatureIDSet*) override { return E_NOTIMPL; }

  HRESULT result = S_OK;
  bool partial = false;
};

TEST_F(CorvelIdentify, LetsARendererThatIdentifiesDecide) {
  const auto renderer = Make<IdentifyingRenderer>();
  ASSERT_OK(layer_->putref_Renderer(renderer));
  EXPECT_THAT(Identified(Make<RecordingDisplay>()), ElementsAre(L"Shape"));
  auto results = Get(Layer<IIdentify>(), &IIdentify::Identify, all_);
  EXPECT_THAT(NamesIn(results), ElementsAre(L"plain"));
  // NamedResult learns its layer only through CanIdentify, so this shows that the layer also asks
  // the results a renderer has made.
  EXPECT_TRUE(
      SameObject(Get(As<IIdentifyObj>(Get(results, &IArray::get_Element, 0)), &IIdentifyObj::get_Layer), layer_));

  renderer->result = S_FALSE;
  // S_FALSE from the renderer is final: the layer does not search on its own. Once the renderer is
  // partial, the same S_FALSE lets the layer find its three cities.
  EXPECT_THAT(Identified(), IsEmpty());
  renderer->partial = true;
  EXPECT_EQ(Identified().size(), 3u);
  // A failure goes back to the caller even from a partial renderer, and no search of the layer's
  // own covers it up.
  renderer->result = E_ABORT;
  EXPECT_HR(Layer<IIdentify>()->Identify(all_, results.Put()), E_ABORT);
}

TEST_F(CorvelIdentify, TipsNameTheNearestFeature) {
  EXPECT_EQ(Tip(18, 30, 50), L"Birch");
  EXPECT_EQ(Tip(90, 90, 5), L"none");
  EXPECT_EQ(Tip(10, 10, 0), L"none");  // found, but not nearer than three tolerances
  // The new row lies exactly at the point asked for but has a null name, so there is still no tip.
  AddRow(cities_, {MakePoint(90, 90), nullptr});
  EXPECT_EQ(Tip(90, 90, 5), L"none");

  const auto display = ShowingOnly2002();
  Layer<ITimeData>()->put_UseTime(VARIANT_TRUE);
  EXPECT_EQ(Tip(10, 10, 50, display), L"Birch");
  // With UseDisplayTime off the display's time no longer hides Alder, although UseTime is still
  // on.
  Layer<ITimeData2>()->put_UseDisplayTime(VARIANT_FALSE);
  EXPECT_EQ(Tip(10, 10, 50, display), L"Alder");

  Get(Layer<IDisplayString>(), &IDisplayString::get_ExpressionProperties)->put_Expression(BString{L"[NAME] & [POP]"});
  EXPECT_EQ(Get(layer_, &ILayer::get_TipText, 60, 20, 1), L"Cedar12");
  // With a tolerance of 0 the limit is 3 x 0 = 0, and not even a distance of 0 is below that. The
  // expression changes the text of a tip but not this rule.
  EXPECT_EQ(Tip(10, 10, 0), L"none");
}

TEST_F(CorvelIdentify, TipsSeeTheRowsAndFieldsOfAJoin) {
  ASSERT_OK(JoinCensus(quorJoinOption::Inner));
  ASSERT_OK(layer_->put_DisplayField(BString{L"census.MAYOR"}));
  // The inner join has no row for Birch, so the tip comes from a city that has one, and its text
  // from the joined table.
  EXPECT_EQ(Tip(20, 40, 45), L"Ames");
}

TEST_F(CorvelIdentify, TipsLookAtOnly101Features) {
  for (LONG i = 1; i <= 102; ++i) AddRow(cities_, {MakePoint(1000 + i, 0), String::Format(L"%d", i)});
  // A restricted layer gives its features in the order of their IDs.
  RestrictTo(IdsOf(cities_));
  // The cities lie far outside the reach of the search, so the candidates are the new points in
  // order. Number 102 lies exactly at x = 1102, but the search stops after 101 of them, and the
  // nearest of those is at x = 1101.
  EXPECT_EQ(Tip(1102, 0, 200), L"101");
}

TEST_F(CorvelIdentify, TipsAreMeasuredInTheMapsCoordinatesAndNameSubtypes) {
  TableSpec spec{.name = L"ports", .fields = {{L"KIND", quorFieldType::Integer}}, .subtype_field = L"KIND"};
  spec.subtypes = {{7, L"Ferry"}};
  layer_ = LayerOver(MakeFeatureClass(database_, spec, {{MakePoint(10, 0, MakeSpatialReference(kWgs1984Code)), 7}}));
  layer_->put_ShowTips(VARIANT_TRUE);
  layer_->putref_SpatialReference(MakeSpatialReference(kSphericalMercatorCode));
  // Ten degrees of longitude are about 1,113,195 metres in this projection, some 195 metres from
  // the point asked for and well within the tolerance. The tip gives the subtype's name and not
  // its code, 7.
  EXPECT_EQ(Tip(1'113'000, 0, 1000), L"Ferry");

  ASSERT_OK(Get(layer_, &ICorvel::get_FeatureClass)
                ->AddField(Get(Get(cities_, &IClass::get_Fields), &IFields::get_Field, 2)));
  ASSERT_OK(layer_->put_DisplayField(BString{L"NAME"}));
  // The field is deleted behind the layer's back, so its display field names nothing any more.
  // That means no tip, not an error.
  ASSERT_OK(Get(layer_, &ICorvel::get_FeatureClass)->DeleteField(BString{L"NAME"}));
  EXPECT_EQ(Tip(1'113'000, 0, 1000), L"none");
}

TEST_F(CorvelIdentify, GivesNoTipWhileDrawingOrWhenSwitchedOff) {
  BString text;
  HRESULT while_drawing = S_OK;
  const auto spy = Make<DrawSpy>();
  // The tip is asked for from inside the layer's own Draw. The assignment keeps the answer for the
  // check below and also returns it to the drawing.
  spy->on_draw = [&] { return while_drawing = layer_->get_TipText(10, 10, 1, text.Put()); };
  layer_->putref_Renderer(spy);
  layer_->Draw(kGeography, Make<RecordingDisplay>(), nullptr);
  EXPECT_HR(while_drawing, S_FALSE);
  // The same point gives a tip once drawing is over, so the refusal lasts no longer than the
  // drawing.
  EXPECT_EQ(Tip(10, 10, 1), L"Alder");
  layer_->put_ShowTips(VARIANT_FALSE);
  EXPECT_HR(layer_->get_TipText(10, 10, 1, text.Put()), S_FALSE);
}

TEST_F(CorvelIdentify, QueriesFailAtARowThatCannotBeRead) {
  const TempFolder folder;
  const String path = folder / L"towns.shp";
  WriteShapefile(path, {{L"NAME"}}, {{MakePoint(1, 1), L"Ash"}, {MakePoint(2, 2), L"Elm"}, {MakePoint(3, 3), L"Oak"}});
  // The index sends the second record far past the end of the shapes.
  std::fstream index{folder.Path() / "towns.shx", std::ios::in | std::ios::out | std::ios::binary};
  // A .shx file has a header of 100 bytes and then 8 bytes for each record, so the second record
  // begins at byte 108. Its first four bytes are the offset of the shape, with the high byte
  // first.
  index.seekp(100 + 8);
  index.write("\x7F\xFF\xFF\xFF", 4);
  // The bytes have to be on disk before the layer opens the file.
  index.close();

  const auto layer = OpenLayer(path);
  ASSERT_TRUE(layer);
  layer->put_ShowTips(VARIANT_TRUE);
  ComPtr<IArray> results;
  // Ash was readable, but the search fails as a whole instead of giving a partial list.
  EXPECT_HR(As<IIdentify>(layer)->Identify(MakeEnvelope({0, 0, 10, 10}), results.Put()), kDataErrorUnreadableRow);
  // Oak, the nearest, is intact. The search still has to read past the broken second record and
  // fails there.
  EXPECT_HR(As<ILayerImpl>(layer)->GetTipText(nullptr, 3, 3, 5, BString{}.Put()), kDataErrorUnreadableRow);
  Variant fields;
  ASSERT_OK(As<IFind>(layer)->get_FindFields(fields.Put()));
  EXPECT_HR(As<IFind>(layer)->Find(BString{L"Oak"}, VARIANT_FALSE, &fields, nullptr, results.Put()),
            kDataErrorUnreadableRow);
}

}  // namespace
}  // namespace quor::test
