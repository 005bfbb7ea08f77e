#include "tests/support/layers.h"

#include "plotra/class_breaks_renderer.h"
#include "plotra/field_info_set.h"
#include "plotra/host/field_info.h"
#include "tests/support/display.h"
#include "tests/support/require.h"

namespace quor::test {
namespace {

ComPtr<IFieldInfoSet> InfosOf(IUnknown* layer) {
  return Get(As<IOrderedLayerFields>(layer), &IOrderedLayerFields::get_FieldInfos);
}

}  // namespace

ComPtr<IGeoCorvel> LayerOver(IUnknown* feature_class) {
  auto layer = Create<IGeoCorvel>(CLSID_Corvel);
  Require(layer->putref_FeatureClass(As<IFeatureClass>(feature_class)), "binding");
  return layer;
}

std::vector<ObjectID> ShownIds(IUnknown* layer, IQueryFilter* filter) {
  ComPtr<ICursor> cursor;
  Require(As<IDisplayTable>(layer)->SearchDisplayTable(filter, VARIANT_TRUE, cursor.Put()), "the search");
  return IdsOf(cursor);
}

std::vector<ObjectID> SelectedIds(IUnknown* layer) {
  return IdsOf(Get(As<IFeatureSelection>(layer), &IFeatureSelection::get_SelectionSet));
}

StringArray FieldNamesOf(IUnknown* layer) {
  const auto infos = InfosOf(layer);
  StringArray names;
  for (LONG i = 0; i < Get(infos, &IFieldInfoSet::get_Count); ++i) {
    names.push_back(Get(infos, &IFieldInfoSet::get_FieldName, i));
  }
  return names;
}

StringArray AliasesOf(IUnknown* layer) {
  StringArray aliases;
  for (const String& name : FieldNamesOf(layer))
    aliases.push_back(Get(FieldInfoOf(layer, name), &IFieldInfo::get_Alias));
  return aliases;
}

ComPtr<IFieldInfo> FieldInfoOf(IUnknown* layer, const String& field) {
  return Get(InfosOf(layer), &IFieldInfoSet::Find, BString{field});
}

ComPtr<IFeatureRenderer> MakeTwoBreaks(const String& field) {
  const auto renderer = Create<IClassBreaksRenderer>(CLSID_ClassBreaksRenderer);
  renderer->put_Field(BString{field});
  renderer->put_BreakCount(2);
  renderer->put_Break(0, 10);
  renderer->put_Break(1, 100);
  renderer->put_Symbol(0, host::MakeMarker(kRed));
  renderer->put_Symbol(1, host::MakeMarker(kGreen));
  return As<IFeatureRenderer>(renderer);
}

bool TakeChanged(IUnknown* layer) {
  const auto properties = As<ILayerDrawingProperties>(layer);
  const bool changed = Get(properties, &ILayerDrawingProperties::get_DrawingPropertiesChanged);
  properties->put_DrawingPropertiesChanged(VARIANT_FALSE);
  return changed;
}

class LayerEvents::Sink final : public Object<Sink, ILayerEvents, ICorvelSelectionEvents, IDefinitionExpressionEvents> {
 public:
  explicit Sink(LayerEvents& owner) : owner_(owner) {}

  HRESULT VisibilityChanged(VARIANT_BOOL /*visible*/) override { return Note(L"visibility"); }
  HRESULT SelectionChanged() override { return Note(L"selection"); }
  HRESULT DefinitionExpressionChanged(IUnknown* /*layer*/) override { return Note(L"definition"); }

 private:
  HRESULT Note(const wchar_t* event) {
    owner_.events_.emplace_back(event);
    if (owner_.action) owner_.action();
    return S_OK;
  }

  LayerEvents& owner_;
};

LayerEvents::LayerEvents(IUnknown* layer) {
  const auto sink = Make<Sink>(*this);
  for (const IID& events : {IID_ILayerEvents, IID_ICorvelSelectionEvents, IID_IDefinitionExpressionEvents}) {
    const auto point =
        Get(As<IConnectionPointContainer>(layer), &IConnectionPointContainer::FindConnectionPoint, events);
    if (point) connections_.emplace_back(point, Get(point, &IConnectionPoint::Advise, sink->Inner()));
  }
}

LayerEvents::~LayerEvents() {
  for (const auto& [point, cookie] : connections_) point->Unadvise(cookie);
}

CityLayerTest::CityLayerTest()
    : database_(MakeWorkspace()),
      cities_(MakeCities(L"cities")),
      census_(MakeTable(database_, {L"census", {{L"CITY"}, {L"MAYOR"}}}, {{L"Alder", L"Ames"}, {L"Cedar", L"Cole"}})),
      layer_(LayerOver(cities_)) {}

ComPtr<IFeatureClass> CityLayerTest::MakeCities(const String& name) {
  const TableSpec spec{name,
                       {{L"NAME"}, {L"POP", quorFieldType::Integer}, {L"SHEET"}, {L"FOUNDED", quorFieldType::Date}},
                       quorGeometryType::Point};
  return MakeFeatureClass(database_, spec,
                          {{MakePoint(10, 10), L"Alder", 3, L"O'Hare", Variant::Date(kYear2001)},
                           {MakePoint(20, 40), L"Birch", 8, L"North", Variant::Date(kYear2002)},
                           {MakePoint(60, 20), L"Cedar", 12, L"O'Hare", Variant::Date(kYear2003)}});
}

ComPtr<IRelationshipClass> CityLayerTest::RelateToCensus(IUnknown* table) {
  return MakeRelationship(table, L"NAME", census_, L"CITY");
}

HRESULT CityLayerTest::JoinCensus(quorJoinOption option) {
  return Layer<IDisplayRelationshipClass>()->DisplayRelationshipClass(RelateToCensus(cities_), option);
}

void CityLayerTest::RestrictTo(const std::vector<ObjectID>& ids) {
  Require(Layer<ICorvelDefinitionAdmin>()->putref_DefinitionSelectionSet(SelectionOf(cities_, ids)), "restricting");
}

HRESULT CityLayerTest::Define(const String& expression) {
  return Layer<ICorvelDefinition>()->put_DefinitionExpression(BString{expression});
}

HRESULT CityLayerTest::Select(const String& where, quorSelectionMethod method) {
  return Layer<IFeatureSelection>()->SelectFeatures(Where(where), method, VARIANT_FALSE);
}

}  // namespace quor::test
