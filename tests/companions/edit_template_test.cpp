#include "plotra/edit_template.h"

#include <map>

#include "plotra/host/map.h"
#include "plotra/layer_source.h"
#include "tests/companions/roads.h"
#include "tests/support/disguise.h"

namespace quor::test {
namespace {

using Texts = std::map<String, String>;

String Show(const VARIANT& value) { return ToText(value).value_or(L"(null)"); }

class EditTemplate : public RoadsTest {
 protected:
  static ComPtr<IEditTemplate> Generate(ILayer* layer) {
    return Get(Create<IEditTemplateFactory>(CLSID_EditTemplateFactory), &IEditTemplateFactory::Generate,
               BString{L"Road"}, layer);
  }

  HRESULT Set(const wchar_t* field, Literal value, bool take_subtype_defaults = false) {
    return template_->SetDefaultValue(BString{field}, &value, ToVariantBool(take_subtype_defaults));
  }

  Texts Defaults() {
    Variant keys, values;
    EXPECT_OK(template_->GetDefaultValues(&keys.parray, &values.parray));
    if (!keys.parray) return {};
    keys.vt = VT_ARRAY | VT_BSTR;
    values.vt = VT_ARRAY | VT_VARIANT;
    const SafeArray names{keys};
    const SafeArray held{values};
    Texts texts;
    for (LONG i = 0; i < names.Count(); ++i) {
      texts[names.Elements<BSTR>(VT_BSTR)[i]] = Show(held.Elements<VARIANT>(VT_VARIANT)[i]);
    }
    return texts;
  }

  ComPtr<IEditTemplate> template_ = Generate(layer_);
};

TEST_F(EditTemplate, StartsWithTheDefaultsOfANewFeature) {
  EXPECT_EQ(Get(template_, &IEditTemplate::get_TypeName), L"Point");
  EXPECT_EQ(Defaults(), (Texts{{L"KIND", L"0"}, {L"LANES", L"4"}}));

  auto areas = RoadsSpec(false);
  areas.name = L"Areas";
  areas.shape_type = quorGeometryType::Polygon;
  template_ = Generate(LayerOver(NewTable(areas)));
  EXPECT_EQ(Get(template_, &IEditTemplate::get_TypeName), L"Polygon");
  EXPECT_EQ(Defaults(), (Texts{{L"LANES", L"4"}}));

  template_ = Generate(Create<ILayer>(CLSID_Corvel));
  EXPECT_EQ(Get(template_, &IEditTemplate::get_TypeName), L"");
  EXPECT_HR(Set(L"NAME", L"x"), E_FAIL);
}

TEST_F(EditTemplate, StoresWhatTheRowMakesOfAValue) {
  const struct {
    const wchar_t* field;
    Literal given;
    VARTYPE type;
    const wchar_t* stored;
  } cases[] = {
      {L"LANES", L"12", VT_I4, L"12"},      {L"LANES", L"<null>", VT_NULL, L"(null)"},
      {L"NAME", 3.5, VT_BSTR, L"3.5"},      {L"NAME", L"", VT_NULL, L"(null)"},
      {L"NOTE", L"", VT_BSTR, L""},         {L"NOTE", nullptr, VT_BSTR, L"<Null>"},
      {L"SURFACE", L"Gravel", VT_I2, L"8"}, {L"KIND", L"Track", VT_I4, L"7"},
      {L"SURFACE", L"Mud", VT_I2, L"9"},    {L"KIND", L"0", VT_I4, L"0"},
      {L"KIND", 7.0, VT_I4, L"7"},          {L"Roads.NAME", L"plain", VT_BSTR, L"plain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.field) + " = " + ToUtf8(Show(c.given)));
    ASSERT_OK(Set(c.field, c.given));
    const Variant stored = Get(template_, &IEditTemplate::get_DefaultValue, BString{c.field});
    EXPECT_EQ(stored.vt, c.type);
    EXPECT_EQ(Show(stored), c.stored);
  }
}

TEST_F(EditTemplate, DatesAndRealsSurviveTheirWayThroughText) {
  const auto works = MakeFeatureClass(L"Works", {{L"DUE", quorFieldType::Date}, {L"COST", quorFieldType::Double}});
  template_ = Generate(LayerOver(As<ITable>(works)));
  for (auto [field, value] : {std::pair{L"DUE", Variant::Date(37290.75)}, {L"COST", Variant{-1234.5678}}}) {
    ASSERT_OK(template_->SetDefaultValue(BString{field}, &value, VARIANT_FALSE));
    const Variant stored = Get(template_, &IEditTemplate::get_DefaultValue, BString{field});
    EXPECT_EQ(stored.vt, value.vt);
    EXPECT_EQ(ToDouble(stored), ToDouble(value));
  }
}

TEST_F(EditTemplate, RefusesWhatNoNewFeatureCouldHold) {
  const Texts before = Defaults();
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"OBJECTID", L"1"}, {L"Shape", L""},        {L"PHOTO", L""},      {L"LENGTH", L"1"},   {L"MISSING", L"1"},
      {L"LANES", L"two"},  {L"SURFACE", L"paved"}, {L"SURFACE", L"Mud"}, {L"KIND", L"track"}, {L"KIND", L"3"},
  };
  for (const auto& [field, text] : cases) EXPECT_HR(Set(field, text), E_FAIL) << ToUtf8(field) << " = " << ToUtf8(text);
  EXPECT_EQ(Defaults(), before);
  EXPECT_OK(Set(L"MISSING", {}));
  EXPECT_OK(Set(L"LANES", {}));
  EXPECT_EQ(Defaults(), (Texts{{L"KIND", L"0"}}));
}

TEST_F(EditTemplate, TakesASubtypesDefaultsAndDropsWhatItForbids) {
  ASSERT_OK(Set(L"NAME", L"Lane"));
  ASSERT_OK(Set(L"surface", L"Paved"));  // stored under a key that is not the field's name
  ASSERT_OK(Set(L"KIND", L"Street", true));
  EXPECT_EQ(Defaults(), (Texts{{L"KIND", L"0"}, {L"LANES", L"4"}, {L"NAME", L"Lane"}, {L"surface", L"7"}}));
  ASSERT_OK(Set(L"KIND", L"Track", true));
  EXPECT_EQ(Defaults(), (Texts{{L"KIND", L"7"}, {L"LANES", L"1"}, {L"NAME", L"Lane"}}));
}

TEST_F(EditTemplate, DropsTheDefaultsThatANewLayerCannotCarry) {
  struct FabricExtension final : Object<FabricExtension, IFabricClassExtension> {
    HRESULT get_SystemFields(BSTR* names) override { return Answer(names, L"OTHER, lanes"); }
  };
  ASSERT_OK(Set(L"NAME", L"Lane"));
  const auto parcels = NewTable(
      {.name = L"Parcels", .fields = {{.name = L"NAME"}, {.name = L"LANES"}}, .shape_type = quorGeometryType::Polygon});
  parcels->putref_Extension(As<IUnknown>(Make<FabricExtension>()));
  ASSERT_OK(template_->putref_Layer(LayerOver(parcels)));
  EXPECT_EQ(Defaults(), (Texts{{L"NAME", L"Lane"}}));
  EXPECT_HR(Set(L"LANES", L"2"), E_FAIL);
}

TEST_F(EditTemplate, AppliesItsDefaultsAfterItsManagerWasSavedAndLoaded) {
  ASSERT_OK(Set(L"NAME", L"Highway"));
  ASSERT_OK(Set(L"SURFACE", L"Gravel"));
  ASSERT_OK(Set(L"LANES", L"2"));
  const auto manager = Create<IEditTemplateManagerAdmin>(CLSID_EditTemplateManager);
  manager->Add(template_);

  for (const auto version : {quorTelvarVersion4, quorTelvarVersionCurrent}) {
    const auto loaded = Get(As<IEditTemplateManager>(Reload(manager, version)), &IEditTemplateManager::get_Template, 0);
    const auto row = Get(roads_, &ITable::CreateRowObject);
    EXPECT_TRUE(FAILED(loaded->ApplyDefaultValues(row))) << "without its layer it finds no field";
    ASSERT_OK(loaded->putref_Layer(layer_));
    ASSERT_OK(loaded->ApplyDefaultValues(row));
    EXPECT_EQ(Get(loaded, &IEditTemplate::get_ApplyCount), 1);
    StringArray values;
    for (const auto* field : {L"NAME", L"SURFACE", L"LANES"}) values.push_back(Show(ValueOf(row, field)));
    EXPECT_THAT(values, ElementsAre(L"Highw", L"8", L"2"));
  }
}

TEST_F(EditTemplate, GivesARowOfASubtypedClassNoDefaultsButThoseOfItsSubtype) {
  ASSERT_OK(template_->ClearDefaultValues());
  ASSERT_OK(Set(L"NAME", L"Lane"));
  const auto row = Get(roads_, &ITable::CreateRowObject);
  {
    const Disguise without_subtype{row, IID_IRowSubtype};
    ASSERT_OK(template_->ApplyDefaultValues(row));
  }
  EXPECT_EQ(Show(ValueOf(row, L"NAME")), L"Lane");
  EXPECT_EQ(Show(ValueOf(row, L"LANES")), L"(null)") << "a field's own default is no subtype's";
}

TEST_F(EditTemplate, SpellsItsKeysAsJoinsComeAndGo) {
  const auto kinds = NewTable({.name = L"Kinds", .fields = {{.name = L"CODE", .type = quorFieldType::Integer}}});
  const auto relationship = MakeRelationship(kinds, L"CODE", roads_, L"KIND");
  const auto joins = As<IDisplayRelationshipClass>(layer_);
  ASSERT_TRUE(joins);
  ASSERT_OK(joins->DisplayRelationshipClass(relationship, quorJoinOption::Outer));
  ASSERT_OK(Set(L"SURFACE", L"Paved"));
  EXPECT_EQ(Defaults(), (Texts{{L"Roads.KIND", L"0"}, {L"Roads.LANES", L"4"}, {L"Roads.SURFACE", L"7"}}));

  // The forbidden surface is found under its qualified key.
  ASSERT_OK(Set(L"KIND", L"Track", true));
  ASSERT_OK(joins->DisplayRelationshipClass(nullptr, quorJoinOption::Outer));
  EXPECT_EQ(Show(Get(template_, &IEditTemplate::get_DefaultValue, BString{L"LANES"})), L"1");
  EXPECT_EQ(Defaults(), (Texts{{L"KIND", L"7"}, {L"LANES", L"1"}}));
}

}  // namespace
}  // namespace quor::test
