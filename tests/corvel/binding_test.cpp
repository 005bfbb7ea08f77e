/*
 * Checks what happens to a layer when its feature class is set, replaced, taken away or changed in
 * its schema. The fixture gives a layer over a class of cities, and most tests bind it to another
 * class and look at what was kept: selection, restriction, renderer, field settings, stored name.
 * Others count the listeners and event connectors that binding makes, or use disguised objects to
 * make one step of the binding fail. The last tests deal with the order of the fields and the text
 * that names a feature.
 */
#include "host/system/connectors.h"
#include "plotra/display_expression.h"
#include "plotra/field_info_set.h"
#include "plotra/host/field_info.h"
#include "plotra/host/symbol.h"
#include "tests/support/disguise.h"
#include "tests/support/layers.h"
#include "tests/support/registered_class.h"

namespace quor::test {
namespace {

using CorvelBinding = CityLayerTest;
using CorvelFields = CityLayerTest;

TEST_F(CorvelBinding, TakesWhatTheClassTells) {
  EXPECT_TRUE(Get(layer_, &ILayer::get_Valid));
  EXPECT_TRUE(Get(layer_, &ICorvel::get_Selectable));
  EXPECT_EQ(Get(Layer<ICorvel2>(), &ICorvel2::get_ShapeType), quorGeometryType::Point);
  EXPECT_EQ(Get(layer_, &ICorvel::get_DisplayField), L"NAME");
  EXPECT_EQ(Get(layer_, &ICorvel::get_DataSourceType), Get(As<IDataset>(cities_), &IDataset::get_TypeDescription));
  EXPECT_THAT(FieldNamesOf(layer_), ElementsAre(L"OBJECTID", L"Shape", L"NAME", L"POP", L"SHEET", L"FOUNDED"));
}

TEST_F(CorvelBinding, AnUnboundLayerAnswersFromItsStoredName) {
  // Unbinding drops the class but keeps its name, which is why the source name and Open still work
  // below. Doing it a second time fails, as there is no class left to give up.
  ASSERT_OK(layer_->putref_FeatureClass(nullptr));
  EXPECT_HR(layer_->putref_FeatureClass(nullptr), E_FAIL);
  EXPECT_FALSE(Get(layer_, &ILayer::get_Valid));
  EXPECT_FALSE(Get(layer_, &ICorvel::get_Selectable));
  EXPECT_EQ(Get(Layer<IDataset>(), &IDataset::get_SourceName), L"cities");
  EXPECT_TRUE(SameObject(Get(Get(Layer<IDataset>(), &IDataset::get_NameObject), &IName::Open), cities_));
  EXPECT_HR(Layer<IDataset>()->get_Workspace(ComPtr<IWorkspace>{}.Put()), E_FAIL);
  EXPECT_HR(Layer<ITable>()->get_Fields(ComPtr<IFields>{}.Put()), E_FAIL);
  EXPECT_HR(layer_->Search(nullptr, VARIANT_FALSE, ComPtr<IFeatureCursor>{}.Put()), E_FAIL);
  EXPECT_HR(Select(L""), E_FAIL);
  EXPECT_HR(Layer<IFeatureSelection>()->putref_SelectionSet(nullptr), S_FALSE);
  // Field settings outlive the class too, so that they can be applied again when a class comes
  // back.
  EXPECT_OK(Layer<ILayerFields>()->get_FieldInfo(0, ComPtr<IFieldInfo>{}.Put()));
}

TEST_F(CorvelBinding, OnlyAnotherClassLosesTheSelectionAndTheRestrictionMovesAlong) {
  // The restriction matters to the selection that follows: row 2 has a POP of 8 and would match as
  // well, but it is not among 1 and 3, so 3 alone is selected.
  RestrictTo({1, 3});
  ASSERT_OK(Select(L"POP > 5"));
  // Setting the class that is already bound must not count as a change, and so the selection
  // survives.
  ASSERT_OK(layer_->putref_FeatureClass(cities_));
  EXPECT_THAT(SelectedIds(layer_), ElementsAre(3));

  const auto towns = MakeCities(L"towns");
  // Cedar is row 3. Without it, the restriction to 1 and 3 finds just row 1 among the towns.
  ASSERT_OK(As<ITable>(towns)->DeleteRows(Where(L"NAME = 'Cedar'")));
  const auto admin = Layer<ICorvelDefinitionAdmin>();
  // The extent is asked for before the change as well as after it. An extent remembered from the
  // cities would still give 60 instead of 10.
  EXPECT_EQ(Get(Get(admin, &ICorvelDefinitionAdmin::GetDefinitionExtent), &IGeometry::QueryBounds).xmax, 60);
  ASSERT_OK(layer_->putref_FeatureClass(towns));
  EXPECT_THAT(SelectedIds(layer_), IsEmpty());
  EXPECT_THAT(ShownIds(layer_), ElementsAre(1));
  EXPECT_EQ(Get(Get(admin, &ICorvelDefinitionAdmin::GetDefinitionExtent), &IGeometry::QueryBounds).xmax, 10);
}

TEST_F(CorvelBinding, KeepsARendererOnlyForTheSameShapeType) {
  const auto renderer = Get(layer_, &IGeoCorvel::get_Renderer);
  ASSERT_TRUE(renderer);
  const auto lines = MakeFeatureClass(database_, {L"roads", {}, quorGeometryType::Polyline});
  ASSERT_OK(layer_->putref_FeatureClass(MakeCities(L"towns")));
  // Towns are points like the cities, so the very same renderer object stays. The lines bound next
  // cannot be drawn with it and get another.
  EXPECT_EQ(Get(layer_, &IGeoCorvel::get_Renderer), renderer);
  ASSERT_OK(layer_->putref_FeatureClass(lines));
  EXPECT_NE(Get(layer_, &IGeoCorvel::get_Renderer), renderer);

  // A layer that was never bound has no earlier shape type to compare with, so a renderer set in
  // advance is kept at the first binding.
  const auto never_bound = Create<IGeoCorvel>(CLSID_Corvel);
  ASSERT_OK(never_bound->putref_Renderer(renderer));
  ASSERT_OK(never_bound->putref_FeatureClass(cities_));
  EXPECT_EQ(Get(never_bound, &IGeoCorvel::get_Renderer), renderer);
}

TEST_F(CorvelBinding, KeepsTheSettingsOfFieldsThatTheNewClassHasAlike) {
  // The marked aliases show which settings were carried over: a field that is treated as new has
  // its plain name again.
  for (const String& name : FieldNamesOf(layer_)) FieldInfoOf(layer_, name)->put_Alias(BString{L"my " + name});
  const TableSpec spec{L"towns",
                       {{L"TITLE"}, {L"POP", quorFieldType::SmallInteger}, {L"SHEET", quorFieldType::Double}},
                       quorGeometryType::Point};
  ASSERT_OK(layer_->putref_FeatureClass(MakeFeatureClass(database_, spec)));
  // Kept fields come first, in their old order, and new ones follow in the order of the class. POP
  // is kept as a SmallInteger, but SHEET, which holds text in the cities and is a Double here,
  // counts as new and loses its alias.
  EXPECT_THAT(AliasesOf(layer_), ElementsAre(L"my OBJECTID", L"my Shape", L"my POP", L"TITLE", L"SHEET"));
  EXPECT_EQ(Get(layer_, &ICorvel::get_DisplayField), L"TITLE");
}

TEST_F(CorvelBinding, NamesFeaturesByTheNewDisplayFieldWhenTheOldOneIsGone) {
  const auto display = Layer<IDisplayString>();
  // The first question is asked while the cities are bound, so that anything remembered about NAME
  // would spoil the answer for the wells, which have no such field.
  EXPECT_EQ(Get(display, &IDisplayString::FindDisplayString, FeatureOf(cities_, 1)), L"Alder");
  const auto wells =
      MakeFeatureClass(database_, {L"wells", {{L"LABEL"}}, quorGeometryType::Point}, {{nullptr, L"Deep"}});
  ASSERT_OK(layer_->putref_FeatureClass(wells));
  EXPECT_EQ(Get(display, &IDisplayString::FindDisplayString, FeatureOf(wells, 1)), L"Deep");
}

TEST_F(CorvelBinding, ATemporaryLayerDeletesItsDatasetIfItCanFindOne) {
  // Names are taken up front, because they are what can still tell whether the data exist once the
  // layers are gone.
  const auto towns = NameOf(MakeCities(L"towns"));
  const auto name = NameOf(cities_);
  // Three cases: a layer that is bound, one that is unbound but holds a name, and one that has
  // neither. The exchange empties the fixture's pointer, so that it does not keep the first layer
  // alive.
  ComPtr<ICorvel> layers[] = {std::exchange(layer_, nullptr), LayerOver(Get(towns, &IName::Open)),
                              Create<ICorvel>(CLSID_Corvel)};
  ASSERT_OK(layers[1]->putref_FeatureClass(nullptr));
  // Each layer loses its last reference at the end of the statement, which is when it deletes its
  // data. The third has nothing to find and must get through this without harm.
  for (auto& layer : layers) As<ITemporaryLayer>(std::exchange(layer, nullptr))->put_Temporary(VARIANT_TRUE);
  EXPECT_FALSE(Get(name, &IName::Open));
  EXPECT_FALSE(Get(towns, &IName::Open));
}

TEST_F(CorvelBinding, LeavesNoListenerAndNoFieldSettingsBehind) {
  // Walks the connections of one event interface and counts them. Next hands out a reference with
  // each sink, which has to be released here, and a source without an enumerator counts as 0.
  const auto listeners = [](IUnknown* source, REFIID events) {
    const auto point =
        Get(As<IConnectionPointContainer>(source), &IConnectionPointContainer::FindConnectionPoint, events);
    const auto connections = Get(point, &IConnectionPoint::EnumConnections);
    int count = 0;
    for (CONNECTDATA sink{}; connections && connections->Next(1, &sink, nullptr) == S_OK; ++count) sink.pUnk->Release();
    return count;
  };
  const auto towns = MakeCities(L"towns");
  ASSERT_OK(layer_->putref_FeatureClass(towns));
  // The old class must be let go when the new one is bound. Both lie in the same database, so that
  // one keeps a single listener.
  EXPECT_EQ(listeners(cities_, IID_IObjectClassSchemaEvents), 0);
  EXPECT_EQ(listeners(towns, IID_IObjectClassSchemaEvents), 1);
  EXPECT_EQ(listeners(database_, IID_IWorkspaceEvents), 1);
  // The set is held beyond the life of the layer, to show that the layer empties it on its way
  // out.
  const auto infos = Get(Layer<IOrderedLayerFields>(), &IOrderedLayerFields::get_FieldInfos);
  ASSERT_GT(Get(infos, &IFieldInfoSet::get_Count), 0);
  layer_.Reset();
  EXPECT_EQ(Get(infos, &IFieldInfoSet::get_Count), 0);
  EXPECT_EQ(listeners(towns, IID_IObjectClassSchemaEvents), 0);
  EXPECT_EQ(listeners(database_, IID_IWorkspaceEvents), 0);
}

TEST_F(CorvelBinding, MakesEachEventConnectorOnceAndKeepsIt) {
  int schema = 0;
  int workspace = 0;
  // Registering classes that count makes each creation of a connector visible, while the layer
  // still receives a real one.
  const RegisteredClass schema_class{CLSID_SchemaEventsConnector, [&] {
                                       ++schema;
                                       return ComPtr<IUnknown>{Make<host::SchemaEventsConnector>()->Inner()};
                                     }};
  const RegisteredClass workspace_class{CLSID_WorkspaceEventsConnector, [&] {
                                          ++workspace;
                                          return ComPtr<IUnknown>{Make<host::WorkspaceEventsConnector>()->Inner()};
                                        }};
  const auto layer = Create<ICorvel>(CLSID_Corvel);
  // The workspace connector is made together with the layer, the schema connector not before a
  // class is bound.
  EXPECT_EQ(std::pair(schema, workspace), std::pair(0, 1));
  // A bind, a change, an unbind and another bind: the one schema connector has to serve for all of
  // them.
  for (const auto& feature_class : {cities_, MakeCities(L"towns"), ComPtr<IFeatureClass>{}, cities_}) {
    ASSERT_OK(layer->putref_FeatureClass(feature_class));
  }
  EXPECT_EQ(std::pair(schema, workspace), std::pair(1, 1));
  // Counting alone would not show that the connector still works after its detour, so a real
  // schema change has to reach the layer.
  AddField(cities_, {L"MAYOR"});
  EXPECT_EQ(FieldNamesOf(layer).back(), L"MAYOR");
}

TEST_F(CorvelBinding, AClassWithoutANameKeepsTheStoredOne) {
  const auto towns = MakeCities(L"towns");
  const auto stored = [&] { return Get(Layer<IDataLayer>(), &IDataLayer::get_DataSourceName); };
  const auto name = stored();
  // While the disguise lasts, asking the class for IDataset gives an object that cannot tell its
  // name.
  const Disguise nameless_cities{cities_, IID_IDataset, Make<Nameless>()->Inner()};
  const Disguise nameless_towns{towns, IID_IDataset, Make<Nameless>()->Inner()};
  // The same class again only refreshes the name; a new one gives the host's own error.
  EXPECT_HR(layer_->putref_FeatureClass(cities_), E_FAIL);
  EXPECT_EQ(stored(), name);
  EXPECT_HR(layer_->putref_FeatureClass(towns), E_NOTIMPL);
  EXPECT_EQ(stored(), name);
  // The error concerns the name alone. The towns are bound all the same, although the stored name
  // is still that of the cities.
  EXPECT_TRUE(SameObject(Get(layer_, &ICorvel::get_FeatureClass), towns));
}

TEST_F(CorvelBinding, BindsAnotherClassEvenWhereTheRestrictionCannotMoveAlong) {
  const auto sealed = Make<SealedSet>();
  // This set cannot be carried over to another class, so the step that moves the restriction has
  // to fail.
  ASSERT_OK(Layer<ICorvelDefinitionAdmin>()->putref_DefinitionSelectionSet(sealed));
  const auto roads = MakeFeatureClass(L"roads", {}, {{MakePolyline({{0, 0}, {5, 5}})}});
  EXPECT_OK(layer_->putref_FeatureClass(roads));
  // The binding went on to give the lines a renderer of their own.
  const auto renderer = As<ISimpleRenderer>(Get(layer_, &IGeoCorvel::get_Renderer));
  EXPECT_TRUE(Is<ILineSymbol>(Get(renderer, &ISimpleRenderer::get_Symbol)));
  // The restriction is neither dropped nor replaced: the same object is still there.
  EXPECT_TRUE(SameObject(Get(Layer<ICorvelDefinition>(), &ICorvelDefinition::get_DefinitionSelectionSet), sealed));
}

TEST_F(CorvelBinding, ReopeningOrConnectingAnotherClassIsAChangeEvenWhenItCannotBeBound) {
  const auto towns = MakeCities(L"towns");
  const auto towns_name = NameOf(towns);
  ASSERT_OK(layer_->putref_FeatureClass(nullptr));
  const Disguise nameless{cities_, IID_IDataset, Make<Nameless>()->Inner()};
  // Takes away the change left by the unbinding, so that the next check sees nothing but the
  // effect of the failed connection.
  TakeChanged(layer_);
  VARIANT_BOOL connected = VARIANT_FALSE;
  // The stored name does open the cities, but the binding then stops at their missing name. The
  // layer has changed by then and has to say so.
  EXPECT_HR(Layer<IDataLayer2>()->ConnectStoredName(nullptr, &connected), E_NOTIMPL);
  EXPECT_TRUE(TakeChanged(layer_));

  const Disguise nameless_towns{towns, IID_IDataset, Make<Nameless>()->Inner()};
  EXPECT_HR(Layer<IDataLayer>()->Connect(towns_name), E_NOTIMPL);
  EXPECT_TRUE(TakeChanged(layer_));
}

TEST_F(CorvelFields, FollowTheSchemaOfTheClass) {
  // An added field goes to the end of the layer's list, and a deleted one leaves without
  // disturbing the order of the rest.
  AddField(cities_, {L"MAYOR"});
  ASSERT_OK(cities_->DeleteField(BString{L"SHEET"}));
  EXPECT_THAT(FieldNamesOf(layer_), ElementsAre(L"OBJECTID", L"Shape", L"NAME", L"POP", L"FOUNDED", L"MAYOR"));

  const auto admin = Layer<ILayerFieldsAdmin>();
  // Index 5 is MAYOR: with SHEET gone, the fields before it are 0 to 4. Its settings count as
  // default until one of them is changed.
  EXPECT_TRUE(Get(admin, &ILayerFieldsAdmin::get_FieldInfoIsDefault, 5));
  FieldInfoOf(layer_, L"MAYOR")->put_Visible(VARIANT_FALSE);
  EXPECT_FALSE(Get(admin, &ILayerFieldsAdmin::get_FieldInfoIsDefault, 5));
}

TEST_F(CorvelFields, TakeANewOrderOfTheSameNamesOnly) {
  const auto order = [&](const StringArray& names) {
    // The set carries names with blank settings, for its order is what matters here.
    const auto infos = Create<IFieldInfoSet>(CLSID_FieldInfoSet);
    for (const String& name : names) infos->Add(BString{name}, Create<IFieldInfo>(CLSID_FieldInfo));
    return Layer<IOrderedLayerFields>()->SetFieldOrder(infos);
  };
  const StringArray reversed{L"FOUNDED", L"SHEET", L"POP", L"NAME", L"Shape", L"OBJECTID"};
  EXPECT_OK(order(reversed));
  // A set with too few names and one of the right length with an unknown name are refused with
  // different errors, and both leave the accepted order alone.
  EXPECT_HR(order({L"NAME"}), E_FAIL);
  EXPECT_HR(order({L"OTHER", L"SHEET", L"POP", L"NAME", L"Shape", L"OBJECTID"}), E_INVALIDARG);
  EXPECT_EQ(FieldNamesOf(layer_), reversed);
  // The index follows the class and not the shown order: NAME is 2 in the class but 3 in the
  // reversed list.
  EXPECT_EQ(Get(Layer<ILayerFields>(), &ILayerFields::get_FieldInfo, 2), FieldInfoOf(layer_, L"NAME"));
}

TEST_F(CorvelFields, NameAFeatureByTheDisplayFieldOrAnExpression) {
  const auto display = Layer<IDisplayString>();
  const auto text = [&] { return Get(display, &IDisplayString::FindDisplayString, FeatureOf(cities_, 2)); };
  EXPECT_EQ(text(), L"Birch");
  // Neither an unknown field nor the geometry can name a feature. The text stays that of NAME
  // until POP is accepted.
  EXPECT_HR(layer_->put_DisplayField(BString{L"NOWHERE"}), E_FAIL);
  EXPECT_HR(layer_->put_DisplayField(BString{L"Shape"}), E_FAIL);
  ASSERT_OK(layer_->put_DisplayField(BString{L"POP"}));
  EXPECT_EQ(text(), L"8");

  const auto properties = Create<IDisplayExpressionProperties>(CLSID_DisplayExpressionProperties);
  // The quoted part is plain text, so [x] in it is no field, and its tags do not appear in the
  // result. The pieces are "[x] ", then "North", "/" and "Birch".
  properties->put_Expression(BString{LR"("<BOL>[x]</BOL> " & [SHEET] & "/" & [NAME])"});
  ASSERT_OK(display->putref_ExpressionProperties(properties));
  EXPECT_EQ(text(), L"[x] North/Birch");
  // SHEET is the first real field in the expression. While the expression is in force, even NAME,
  // the display field at the start, is refused.
  EXPECT_EQ(Get(layer_, &ICorvel::get_DisplayField), L"SHEET");
  EXPECT_HR(layer_->put_DisplayField(BString{L"NAME"}), E_FAIL);
}

}  // namespace
}  // namespace quor::test
