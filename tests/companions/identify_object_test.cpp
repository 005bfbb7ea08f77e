/*
 * Checks how an identify object turns a row into a name and a list of field texts. The object gets
 * a layer first, which decides field order, aliases, visibility and display field, and then a row
 * or feature. Name and values are kept until another row is set, so several tests ask twice or
 * swap the row to see what survives.
 */
#include "plotra/field_info_set.h"
#include "plotra/host/system.h"
#include "plotra/identify.h"
#include "tests/companions/roads.h"

namespace quor::test {
namespace {

class IdentifyObject : public RoadsTest {
 protected:
  // CanIdentify is the one call that hands over the layer, so it comes before the row. A null
  // layer gives S_FALSE, but the object still accepts a row and can list it.
  static ComPtr<IIdentifyObject> Identify(ILayer* layer, IRow* row) {
    const auto result = Create<IIdentifyObj>(CLSID_SimpleIdentifyObject);
    VARIANT_BOOL can = VARIANT_FALSE;
    EXPECT_HR(result->CanIdentify(layer, &can), layer ? S_OK : S_FALSE);
    EXPECT_OK(As<IRowIdentifyObject>(result)->putref_Row(row));
    return As<IIdentifyObject>(result);
  }

  // Names and values come back as parallel arrays, matched by index. Reading bstrVal directly
  // relies on each value being a string, as the object turns numbers and nulls into text such as
  // "<Null>".
  static StringArray Lines(IIdentifyObject* result) {
    Variant names, values;
    EXPECT_OK(Get(result, &IIdentifyObject::get_FieldValues)->GetAllProperties(names.Put(), values.Put()));
    const SafeArray keys{names};
    const SafeArray texts{values};
    StringArray lines;
    for (LONG i = 0; i < keys.Count(); ++i) {
      lines.push_back(
          String::Format(L"%s=%s", keys.Elements<BSTR>(VT_BSTR)[i], texts.Elements<VARIANT>(VT_VARIANT)[i].bstrVal));
    }
    return lines;
  }
};

// With a layer, hidden fields are left out, aliases replace names and " A1 " is trimmed. Without
// one, the fields go by their own names, OBJECTID appears and the spaces stay. KIND 7 reads
// "Track" in both cases.
TEST_F(IdentifyObject, ListsVisibleFieldsByAliasInTheLayersOrder) {
  const BYTE pixels[] = {1, 2};
  Variant photo;
  SafeArray{VT_UI1, pixels, 2}.CopyToVariant(photo.Put());
  const auto road = AddRoad({{L"NAME", L" A1 "}, {L"KIND", 7}, {L"SURFACE", 9}, {L"PHOTO", photo}});
  Hide({L"OBJECTID", L"NOTE", L"LANES"});
  InfoOf(L"NAME")->put_Alias(BString{L"Road"});
  const auto infos = Get(As<IOrderedLayerFields>(layer_), &IOrderedLayerFields::get_FieldInfos);
  const auto shape_info = InfoOf(L"Shape");
  // Removing an entry and adding it again moves it to the end, which is why Shape comes last in
  // the expected lines. The info has to be fetched before the removal.
  infos->Remove(BString{L"Shape"});
  infos->Add(BString{L"Shape"}, shape_info);

  EXPECT_THAT(Lines(Identify(layer_, road)), ElementsAre(L"Road=A1", L"KIND=Track", L"SURFACE=Mud", L"PHOTO=<Blob>",
                                                         L"LENGTH=<Null>", L"Shape=Point"));
  EXPECT_THAT(Lines(Identify(nullptr, road)), testing::IsSupersetOf({L"OBJECTID=1", L"NAME= A1 ", L"KIND=Track"}));
}

TEST_F(IdentifyObject, NamesARowByItsDisplayFieldOrElseItsId) {
  // Does not fit in 32 bits, so a name built from a narrowed ID would come out wrong.
  constexpr ObjectID kLargeId = 5'000'000'000;
  const auto named = AddRoad({{L"NAME", L"A1"}});
  const auto unnamed = AddRoad({{L"OBJECTID", kLargeId}});
  ASSERT_OK(layer_->put_DisplayField(BString{L"NAME"}));
  EXPECT_EQ(Get(Identify(layer_, named), &IIdentifyObject::get_Name), L"A1");
  EXPECT_EQ(Get(Identify(layer_, unnamed), &IIdentifyObject::get_Name), L"5000000000");
  // A layer that is not bound to a class has no usable display field, so the name is the ID even
  // though NAME has a value.
  EXPECT_EQ(Get(Identify(Create<ILayer>(CLSID_Corvel), named), &IIdentifyObject::get_Name), L"1");
}

// The number 7 is both the subtype "Track" and, under KIND 0, the surface "Paved". The name must
// come from the display field's own codes. SPARE fills the gap left by the shape, so the other
// fields keep their positions.
TEST_F(IdentifyObject, NamesAPlainRowByItsCodeAndNotByTheSubtypeOfThatNumber) {
  auto spec = RoadsSpec();
  spec.name = L"Plans";
  spec.shape_type = quorGeometryType::Null;
  spec.fields.insert(spec.fields.begin(), {.name = L"SPARE"});  // in the place of the shape
  const auto row = Get(NewTable(spec), &ITable::CreateRowObject);
  row->put_Value(IndexOf(row, L"KIND"), Variant{0});
  row->put_Value(IndexOf(row, L"SURFACE"), Variant{7});
  ASSERT_OK(layer_->put_DisplayField(BString{L"SURFACE"}));
  EXPECT_EQ(Get(Identify(layer_, row), &IIdentifyObject::get_Name), L"Paved");
}

// Without a row, both name and values fail. A name that was set survives the building of the
// values, and a second request returns the same property set. A new feature drops both: the name
// becomes its ID, 2.
TEST_F(IdentifyObject, KeepsNameAndValuesUntilTheRowChanges) {
  const auto result = Identify(nullptr, nullptr);
  ComPtr<IPropertySet> values;
  EXPECT_HR(result->get_FieldValues(values.Put()), E_FAIL);
  EXPECT_HR(result->get_Name(BString{}.Put()), E_FAIL);

  As<IFeatureIdentifyObj>(result)->putref_Feature(AddRoad({}));
  result->put_Name(L"Given");
  ASSERT_OK(result->get_FieldValues(values.Put()));
  EXPECT_TRUE(SameObject(Get(result, &IIdentifyObject::get_FieldValues), values));
  EXPECT_EQ(Get(As<IIdentifyObj>(result), &IIdentifyObj::get_Name), L"Given");

  As<IFeatureIdentifyObj>(result)->putref_Feature(AddRoad({}));
  EXPECT_FALSE(SameObject(Get(result, &IIdentifyObject::get_FieldValues), values));
  EXPECT_EQ(Get(result, &IIdentifyObject::get_Name), L"2");
}

TEST_F(IdentifyObject, HoldsAFeatureBothAsAFeatureAndAsARow) {
  const auto road = AddRoad({});
  // Release returns the count that remains, so this pair reads it without changing it.
  const auto references = [&] {
    road->AddRef();
    return road->Release();
  };
  const ULONG before = references();
  const auto result = Create<IFeatureIdentifyObj>(CLSID_SimpleIdentifyObject);
  ASSERT_OK(result->putref_Feature(road));
  // One reference is held as a feature and one as a row. Setting the same road as a row replaces
  // references instead of adding more, and a null feature lets go of both.
  EXPECT_EQ(references(), before + 2);
  ASSERT_OK(As<IRowIdentifyObject>(result)->putref_Row(road));
  EXPECT_EQ(references(), before + 2);
  ASSERT_OK(result->putref_Feature(nullptr));
  EXPECT_EQ(references(), before);
}

// A row that passes calls on to a real one but can refuse to read one field. The error reaches the
// caller, and asking again gives the same error rather than a half-filled set.
TEST_F(IdentifyObject, KeepsNothingOfAFailedBuild) {
  struct FlakyRow final : Object<FlakyRow, IRow> {
    HRESULT get_Value(LONG index, VARIANT* value) override {
      return index == unreadable ? E_ACCESSDENIED : row->get_Value(index, value);
    }
    HRESULT put_Value(LONG index, VARIANT value) override { return row->put_Value(index, value); }
    HRESULT get_Fields(IFields** fields) override { return row->get_Fields(fields); }
    HRESULT get_HasObjectID(VARIANT_BOOL* has_id) override { return row->get_HasObjectID(has_id); }
    HRESULT get_ObjectID(ObjectID* id) override { return row->get_ObjectID(id); }
    HRESULT get_Table(ITable** table) override { return row->get_Table(table); }
    HRESULT Store() override { return row->Store(); }
    HRESULT Delete() override { return row->Delete(); }

    ComPtr<IRow> row;
    // Has to be the position of a field that the object reads, or the build would not fail.
    LONG unreadable = 3;
  };
  const auto flaky = Make<FlakyRow>();
  flaky->row = AddRoad({});
  const auto result = Identify(layer_, flaky);
  ComPtr<IPropertySet> values;
  EXPECT_HR(result->get_FieldValues(values.Put()), E_ACCESSDENIED);
  EXPECT_HR(result->get_FieldValues(values.Put()), E_ACCESSDENIED);
  // No field has index -1, so all reads succeed now and the same object must list what an
  // undisturbed one lists.
  flaky->unreadable = -1;
  EXPECT_EQ(Lines(result), Lines(Identify(layer_, flaky->row)));
}

}  // namespace
}  // namespace quor::test
