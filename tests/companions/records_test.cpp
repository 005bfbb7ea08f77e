// The companions that only hold what they are given: field-info sets, hyperlinks and relate items.
#include <cstdlib>

#include "platform/environment.h"
#include "plotra/field_info_set.h"
#include "plotra/host/field_info.h"
#include "plotra/hyperlink.h"
#include "plotra/rel_join_info.h"
#include "tests/support/disguise.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

// Reads by index, so the result shows the order in which the set keeps its entries, duplicates
// included.
StringArray NamesOf(IFieldInfoSet* set) {
  StringArray names;
  for (LONG i = 0; i < Get(set, &IFieldInfoSet::get_Count); ++i)
    names.push_back(Get(set, &IFieldInfoSet::get_FieldName, i));
  return names;
}

// Names match without regard to case, and of "Name" and "NAME" the later one is found and removed.
// The older entry keeps its place in the list, but after the removal the name no longer finds it,
// and a second Remove fails as well. With two entries left, index 2 is out of range.
TEST(FieldInfoSet, FindsTheNewestInfoOfANameAndRemovesThatEntry) {
  const auto set = Create<IFieldInfoSet>(CLSID_FieldInfoSet);
  const auto first = Create<IFieldInfo>(CLSID_FieldInfo);
  const auto second = Create<IFieldInfo>(CLSID_FieldInfo);
  set->Add(BString{L"Other"}, second);
  set->Add(BString{L"Name"}, first);
  set->Add(BString{L"NAME"}, second);
  EXPECT_EQ(Get(set, &IFieldInfoSet::Find, BString{L"name"}).Get(), second.Get());

  EXPECT_OK(set->Remove(BString{L"name"}));
  EXPECT_THAT(NamesOf(set), ElementsAre(L"Other", L"Name"));
  ComPtr<IFieldInfo> found;
  EXPECT_HR(set->Find(BString{L"Name"}, found.Put()), E_INVALIDARG);
  EXPECT_HR(set->Remove(BString{L"Name"}), E_INVALIDARG);
  EXPECT_HR(set->get_FieldInfo(2, found.Put()), E_INVALIDARG);
}

// The same info under two names costs two references, so each removal gives back exactly one and
// Clear gives back what is left.
TEST(FieldInfoSet, TakesOneReferencePerAdd) {
  const auto set = Create<IFieldInfoSet>(CLSID_FieldInfoSet);
  const auto info = Create<IFieldInfo>(CLSID_FieldInfo);
  const auto references = [&] {
    info->AddRef();
    return info->Release();
  };
  const ULONG before = references();
  set->Add(BString{L"A"}, info);
  EXPECT_EQ(references(), before + 1);
  set->Add(BString{L"B"}, info);
  EXPECT_EQ(references(), before + 2);
  EXPECT_OK(set->Remove(BString{L"a"}));
  EXPECT_EQ(references(), before + 1);
  EXPECT_OK(set->Clear());
  EXPECT_EQ(references(), before);
}

// The set asks each info for its interface when it hands it out, and passes a refusal on.
TEST(FieldInfoSet, HandsOutNoInfoThatRefusesItsInterface) {
  const auto set = Create<IFieldInfoSet>(CLSID_FieldInfoSet);
  const auto info = Create<IFieldInfo>(CLSID_FieldInfo);
  ASSERT_OK(set->Add(BString{L"Name"}, info));
  // Has to come after Add, which is expected to succeed with the info undisguised.
  const Disguise refusing{info, IID_IFieldInfo};
  ComPtr<IFieldInfo> out;
  EXPECT_HR(set->get_FieldInfo(0, out.Put()), E_NOINTERFACE);
  EXPECT_FALSE(out);
  EXPECT_HR(set->Find(BString{L"NAME"}, out.Put()), E_NOINTERFACE);
  EXPECT_FALSE(out);
}

// The type defaults to Document, so tests that pass just a text get a document link.
ComPtr<IHyperlink> Link(const wchar_t* text, quorHyperlinkType type = quorHyperlinkType::Document) {
  auto link = Create<IHyperlink>(CLSID_FeatureHyperlink);
  link->put_Link(BString{text});
  link->put_LinkType(type);
  return link;
}

TEST(FeatureHyperlink, CompletesUrlsAndExpandsDocumentPaths) {
  RecordedServices services;
  for (const wchar_t* url : {L"WWW.example.org", L"ftp.example.org", L"FTP.example.org", L"example.org"})
    EXPECT_OK(Link(url, quorHyperlinkType::URL)->Jump());
  EXPECT_THAT(services.urls,
              ElementsAre(L"http://WWW.example.org", L"ftp://ftp.example.org", L"FTP.example.org", L"example.org"));

  SetEnvironmentText("PLOTRA_TEST_FOLDER", "/maps");
  EXPECT_OK(Link(L"%PLOTRA_TEST_FOLDER%/a.txt")->Jump());
  // An empty link is not an error, but nothing is opened: the list of documents holds just the
  // expanded path.
  EXPECT_HR(Link(L"")->Jump(), S_FALSE);
  EXPECT_THAT(services.documents, ElementsAre(L"/maps/a.txt"));

  // The shell's error 2 is wrapped as a Win32 HRESULT, 0x80070000 + 2. A result of 0 needs its own
  // case, because wrapping it the same way would give S_OK.
  services.shell_result = 2;
  EXPECT_HR(Link(L"a")->Jump(), static_cast<HRESULT>(0x80070002));
  services.shell_result = 0;
  EXPECT_HR(Link(L"a")->Jump(), E_FAIL);
}

// Saving for version 2 cuts a path at its question mark, while version 3 keeps it. These links are
// all of type Document, so the web address is spared for its text and not for its type. A text
// that begins with a question mark stays whole.
TEST(FeatureHyperlink, OldDocumentsLoseTheParametersOfAPath) {
  const auto reloaded = [](const wchar_t* text, quorTelvarVersion version) {
    return Get(As<IHyperlink>(Reload(Link(text), version)), &IHyperlink::get_Link);
  };
  EXPECT_EQ(reloaded(L"C:\\a.pdf?page=2", quorTelvarVersion2), L"C:\\a.pdf");
  EXPECT_EQ(reloaded(L"C:\\a.pdf?page=2", quorTelvarVersion3), L"C:\\a.pdf?page=2");
  EXPECT_EQ(reloaded(L"http://a/b?c", quorTelvarVersion2), L"http://a/b?c");
  EXPECT_EQ(reloaded(L"?a?b", quorTelvarVersion2), L"?a?b");

  const auto link = Link(L"a", quorHyperlinkType::URL);
  link->put_FeatureID(9);
  // Numbers are stored with the low byte first: the feature ID 9 takes four bytes. The text
  // follows as its size in bytes, 2, and one UTF-16 unit without a terminator.
  EXPECT_EQ(Save(link), (Bytes{1, 0, 9, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 1, 0, 0, 0}));
  ExpectStreamFailuresReported(link);
}

// Init has no argument for Text15 and leaves it alone, but it clears Text16 and sets the short
// value back to 0. The null passed as the twelfth text reads back as S_FALSE, just like a cleared
// one. The trailing 5 and 1 do not end up in the short value or the flag.
TEST(RelJoinInfoItem, InitKeepsText15AndResetsTheRest) {
  const auto item = Create<IRelJoinInfoItem>(CLSID_RelJoinInfoItem);
  item->put_Text15(L"kept");
  item->put_Text16(L"dropped");
  item->put_ShortValue(3);
  EXPECT_OK(
      item->Init(L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"11", nullptr, L"13", L"14", 5, 1));
  EXPECT_EQ(Get(item, &IRelJoinInfoItem::get_Text13), L"13");
  EXPECT_EQ(Get(item, &IRelJoinInfoItem::get_Text15), L"kept");
  BString text;
  EXPECT_HR(item->get_Text12(text.Put()), S_FALSE);
  EXPECT_HR(item->get_Text16(text.Put()), S_FALSE);
  EXPECT_EQ(Get(item, &IRelJoinInfoItem::get_ShortValue), 0);
  EXPECT_EQ(Get(item, &IRelJoinInfoItem::get_Flag), VARIANT_FALSE);
}

}  // namespace
}  // namespace quor::test
