#include "plotra/edit_template.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

ComPtr<IEditTemplate> Named(const wchar_t* name) {
  return Get(Create<IEditTemplateFactory>(CLSID_EditTemplateFactory), &IEditTemplateFactory::Generate, BString{name},
             nullptr);
}

ComPtr<IEditTemplateManagerAdmin> NewManager() { return Create<IEditTemplateManagerAdmin>(CLSID_EditTemplateManager); }

StringArray NamesIn(IUnknown* object) {
  const auto manager = As<IEditTemplateManager>(object);
  StringArray names;
  for (LONG i = 0; i < Get(manager, &IEditTemplateManager::get_Count); ++i) {
    names.push_back(Get(Get(manager, &IEditTemplateManager::get_Template, i), &IEditTemplate::get_Name));
  }
  return names;
}

bool IsModified(IUnknown* manager) {
  return Get(As<IEditTemplateManagerAdmin>(manager), &IEditTemplateManagerAdmin::get_Modified);
}

TEST(EditTemplateStream, ListsDefaultsInBucketOrderAndEndsWithTheTypeName) {
  const auto edit_template = Named(L"");
  // "A" hashes to 65, in bucket 14; "D" to 68, in bucket 0.
  ASSERT_OK(Load(edit_template, BytesOf([](StreamWriter& out) {
                   out.Short(1).Text(L"Road").Text(L"Paved").Guid(CLSID_Corvel).Long(3);
                   out.Text(L"A").Value(Variant{1}).Text(L"D").Value(Variant{L"d"}).Text(L"A").Value(Variant{2});
                 })));
  edit_template->put_TypeName(BString{L"Line"});
  EXPECT_EQ(Save(edit_template, quorTelvarVersion4), BytesOf([](StreamWriter& out) {
              out.Short(2).Text(L"Road").Text(L"Paved").Guid(CLSID_Corvel).Long(2);
              out.Text(L"D").Value(Variant{L"d"}).Text(L"A").Value(Variant{2}).Text(L"Line");
            }));
  EXPECT_THAT(Save(edit_template, quorTelvarVersion3), IsEmpty());
  ExpectStreamFailuresReported(edit_template);

  Variant value;
  EXPECT_OK(edit_template->get_DefaultValue(BString{L"a"}, &value));
  EXPECT_EQ(ToLong(value), 2);
  EXPECT_HR(edit_template->get_DefaultValue(BString{L"B"}, &value), S_FALSE);
  EXPECT_EQ(value.vt, VT_EMPTY);

  Variant keys, values;
  ASSERT_OK(edit_template->GetDefaultValues(&keys.parray, &values.parray));
  keys.vt = VT_ARRAY | VT_BSTR;
  values.vt = VT_ARRAY | VT_VARIANT;
  ASSERT_EQ(SafeArray{keys}.Count(), 2);
  EXPECT_EQ(String{SafeArray{keys}.Elements<BSTR>(VT_BSTR)[0]}, L"D");
  EXPECT_EQ(ToText(SafeArray{values}.Elements<VARIANT>(VT_VARIANT)[0]), L"d");

  SAFEARRAY* no_keys = keys.parray;
  SAFEARRAY* no_values = values.parray;
  edit_template->ClearDefaultValues();
  EXPECT_OK(edit_template->GetDefaultValues(&no_keys, &no_values));
  EXPECT_FALSE(no_keys || no_values);
}

TEST(EditTemplateManager, KeepsTemplatesInOrderAndRemovesTheFirstEntry) {
  const auto manager = NewManager();
  const auto a = Named(L"a");
  EXPECT_HR(manager->Remove(a), E_FAIL);
  EXPECT_FALSE(IsModified(manager));
  for (const auto& added : {a, Named(L"b"), a}) ASSERT_OK(manager->Add(added));
  EXPECT_OK(manager->Remove(a));
  EXPECT_THAT(NamesIn(manager), ElementsAre(L"b", L"a"));
  for (const LONG index : {-1, 2}) {
    ComPtr<IEditTemplate> none;
    EXPECT_HR(As<IEditTemplateManager>(manager)->get_Template(index, none.Put()), DISP_E_BADINDEX);
  }
}

TEST(EditTemplateManager, StoresTheModifiedFlagFromDocumentVersionFiveOn) {
  const auto road = Named(L"road");
  const auto manager = NewManager();
  const Bytes unmodified = BytesOf([&](StreamWriter& out) { out.Short(2).Long(1).Object(road).Byte(0); });
  ASSERT_OK(Load(manager, unmodified));
  EXPECT_FALSE(IsModified(manager));
  EXPECT_EQ(Save(manager, quorTelvarVersion5), unmodified);
  EXPECT_EQ(Save(manager, quorTelvarVersion4), BytesOf([&](StreamWriter& out) { out.Short(1).Long(1).Object(road); }));
  EXPECT_TRUE(IsModified(Reload(manager, quorTelvarVersion4)));
  EXPECT_THAT(Save(manager, quorTelvarVersion3), IsEmpty());
  // At version 4 nothing follows the last template that could report its failure instead.
  ExpectStreamFailuresReported(manager, quorTelvarVersion4);
}

TEST(EditTemplateManager, SkipsATemplateThatCannotBeLoadedButNotTheEndOfTheStream) {
  const auto manager = NewManager();
  EXPECT_OK(Load(manager, BytesOf([](StreamWriter& out) {
                   out.Short(1).Long(3).Object(Named(L"a"));
                   out.Guid(CLSID_EditTemplate).Long(6).Short(99).Long(0);
                   out.Object(Named(L"c"));
                 })));
  EXPECT_THAT(NamesIn(manager), ElementsAre(L"a", L"c"));
  EXPECT_TRUE(FAILED(Load(manager, BytesOf([](StreamWriter& out) { out.Short(1).Long(INT32_MAX); }))));
}

}  // namespace
}  // namespace quor::test
