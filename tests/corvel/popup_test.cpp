/*
 * Asks a layer of cities for its pop-ups through the HTML pop-up interfaces and checks the XML or
 * link text, the page that xsltproc makes of it, and the files written on the way. The CorvelPopup
 * fixture points the system's temporary folder into the test's own, so that files can be listed
 * and seen to go. Tests set options on the layer, ask for text with TextOf or Popup, then cut the
 * XML up with Elements or render it with Transformed. Later tests put forwarding spies in place of
 * fields, features and field infos; the spies share one list of calls, so that order can be
 * checked too.
 */
#include <fstream>
#include <map>
#include <sstream>

#include "host/system/arrays.h"
#include "host/system/makers.h"
#include "platform/environment.h"
#include "platform/process.h"
#include "plotra/display_expression.h"
#include "plotra/field_info_set.h"
#include "plotra/host/data_errors.h"
#include "plotra/layer_links.h"
#include "plotra/layer_time.h"
#include "qvcore/file_system_path.h"
#include "tests/support/disguise.h"
#include "tests/support/display.h"
#include "tests/support/layer_files.h"
#include "tests/support/layers.h"
#include "tests/support/registered_class.h"

namespace quor::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// Binary mode keeps line endings as they are, so contents compare byte for byte. A file that
// cannot be opened gives an empty string, just as an empty file does.
std::string ContentOf(const fs::path& file) {
  std::ostringstream content;
  content << std::ifstream{file, std::ios::binary}.rdbuf();
  return content.str();
}

/// The texts of all elements of that name, as they are written.
StringArray Elements(const String& xml, const String& name) {
  // The tag is matched without attributes. "<Value>1</Value><Value>a</Value>" is split into "",
  // "1</Value>" and "a</Value>"; the first piece, which stands before the first element, is
  // dropped and the others are cut at their closing tag, which leaves "1" and "a". Entities stay
  // escaped and nested elements stay whole, so a result can be searched again.
  StringArray texts = Split(xml, L"<" + name + L">");
  texts.erase(texts.begin());
  for (String& text : texts) text.resize(text.find(L"</" + name + L">"));
  return texts;
}

/// The program that makes pages of the pop-ups' XML, which the build names by its path from the test program's folder.
fs::path Xsltproc() {
  // A null module stands for the running executable. Its folder is the base for XSLTPROC; were
  // that an absolute path, the / of fs::path would take it alone.
  wchar_t program[MAX_PATH] = L"";
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  return ToPath(program).parent_path() / XSLTPROC;
}

class CorvelPopup : public CityLayerTest {
 protected:
  // The system's folder for temporary files is one of the test's own, with a name that needs escaping.
  CorvelPopup() {
    // The folder is made before the system is pointed at it, since Transformed runs its program
    // there and is_empty fails on a folder that does not exist.
    create_directory(temporary_);
    SetTempFolder(temporary_);
  }
  // This runs while folder_ still exists, and moves the setting to the folder above it, so that
  // the process does not go on using this test's own folder.
  ~CorvelPopup() override { SetTempFolder(folder_.Path().parent_path()); }

  ComPtr<IHTMLPopupInfo> Popup() const { return Layer<IHTMLPopupInfo>(); }
  // Goes through IHTMLPopupInfo2, so comparing its result with that of GetPopupText checks the two
  // entry points against each other. The feature is read afresh from the class of the current
  // layer_: a test may replace layer_, but changes to a feature that are not stored do not show
  // here.
  String TextOf(ObjectID id, IPropertySet* options = nullptr) const {
    BString text;
    const auto feature = FeatureOf(Get(layer_, &IGeoCorvel::get_DisplayFeatureClass), id);
    EXPECT_OK(Layer<IHTMLPopupInfo2>()->GetPopupTextWithOptions(feature, options, text.Put()));
    return text;
  }
  // The attachment goes to row 1, so tests look for it in that row's text. The name is passed on
  // as given, even one like "../x".
  void Attach(const String& name, const String& type, std::string_view content) const {
    EXPECT_OK(host::AddAttachment(As<ITable>(cities_), 1, name, type, Bytes(content.begin(), content.end())));
  }

  /// What the style sheet that the document names makes of it.
  std::string Transformed(const String& xml) const {
    // Made while the system's temporary folder is temporary_, so it has to lie directly in there
    // for the relative argument below to reach it. Given a document alone, xsltproc applies the
    // style sheet named in the document's own processing instruction.
    const TempFolder work;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the program reads it.
    std::ofstream{work.Path() / "popup.xml"} << ToUtf8(xml);
    // The program runs in the system's folder for temporary files, so that its arguments need no escaping.
    const std::vector<std::string> arguments{"--nonet", "--output", "page.html",
                                             ToUtf8(PathText(work.Path().filename())) + "/popup.xml"};
    EXPECT_EQ(RunProgram(Xsltproc(), arguments, temporary_), 0) << Xsltproc();
    const std::string page = ContentOf(temporary_ / "page.html");
    // The page is removed, as the work folder is on return, so that Files() and is_empty() see
    // just what the pop-up wrote, and a later failed run cannot pass off an old page as its own.
    remove(temporary_ / "page.html");
    return page;
  }

  /// All files below the test's folder, in order.
  std::vector<fs::path> Files() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator{folder_.Path()}) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory iteration has no set order, while tests index the result. Paths compare as text,
    // so 2.bin follows 1.xsl, but 10.bin would come before 2.bin; taking the last as the newest
    // holds up to nine numbered files.
    std::ranges::sort(files);
    return files;
  }

  // Declared before temporary_, whose initializer reads its path; members are initialized in order
  // of declaration.
  TempFolder folder_;
  // Windows allows no " ? > in a name.
  fs::path temporary_ = folder_.Path() / (kOnWindows ? u8"a &'#; 100% é" : u8"a \"&?> 100% é");
};

TEST_F(CorvelPopup, HostileValuesAndNamesStayText) {
  {
    const auto alder = FeatureOf(cities_, 1);
    // Column 2 is the city's name, after the ID and the shape. U+0001 has no legal form in XML
    // 1.0, not even as a reference, so a document that let it through could not be parsed and
    // Transformed would fail.
    alder->put_Value(2, Variant{L"<script>alert('é')</script>\x01"});
    // The pop-up is asked below about a feature fetched anew, so the value must be in the table by
    // then.
    ASSERT_OK(alder->Store());
  }
  FieldInfoOf(layer_, L"POP")->put_Alias(BString{L"<b> & co"});
  Attach(L"../x", L"text/html", "<script/>");
  Layer<IHTMLPopupInfo2>()->put_DownloadAttachments(VARIANT_TRUE);

  const String xml = Get(Popup(), &IHTMLPopupInfo::GetPopupText, FeatureOf(cities_, 1));
  const std::string page = Transformed(xml);
  // The match stops before the end of the cell, which leaves open what becomes of the control
  // character.
  EXPECT_THAT(page, HasSubstr("<td>&lt;script&gt;alert('é')&lt;/script&gt;"));
  EXPECT_THAT(page, HasSubstr("<th>&lt;b&gt; &amp; co</th>"));
  // The name is shown as it was given, but the linked file ends in .bin, for all that the type
  // says text/html. "<script/>" is 9 characters, hence 9 bytes.
  EXPECT_THAT(page, HasSubstr(".bin\">../x</a> (9 bytes)"));
  EXPECT_THAT(page, Not(HasSubstr("<script")));
}

TEST_F(CorvelPopup, ItsFilesAreItsOwnAndGoWithTheLayer) {
  FieldInfoOf(layer_, L"POP")->put_Alias(BString{L"<b> & co"});
  Attach(L"../x", L"text/html", "<script/>");
  Layer<IHTMLPopupInfo2>()->put_DownloadAttachments(VARIANT_TRUE);
  const String xml = Get(Popup(), &IHTMLPopupInfo::GetPopupText, FeatureOf(cities_, 1));

  // A second request gives the same text, paths included, and the count below shows that it added
  // no files.
  EXPECT_EQ(TextOf(1), xml);
  const auto files = Files();
  // An assertion that ends the test, because the lines below index into the list.
  ASSERT_EQ(files.size(), 2u);
  const fs::path own_folder = files[0].parent_path();
  // Style sheet and attachment draw their numbers from one sequence, and the name "../x" has no
  // part in where the download lands.
  EXPECT_THAT(files, ElementsAre(own_folder / "1.xsl", own_folder / "2.bin"));
  EXPECT_EQ(own_folder.parent_path(), temporary_);
  // A Windows user's folder for temporary files is the user's own already, and has no POSIX permissions.
  if (!kOnWindows) {
    EXPECT_EQ(status(own_folder).permissions(), fs::perms::owner_all);
  }
  EXPECT_EQ(ContentOf(files[1]), "<script/>");

  // Releases the layer while the folder can still be looked at. The pop-up's own folder has to go
  // with it, not just the files inside.
  layer_.Reset();
  EXPECT_TRUE(is_empty(temporary_));
}

TEST_F(CorvelPopup, UsesTheCustomStyleSheetOnlyInItsOwnStyle) {
  const String custom =
      LR"(<?xml version="1.0" encoding="UTF-16"?>
    <stylesheet version="1.0" xmlns="http://www.w3.org/1999/XSL/Transform"><output method="text"/>
    <template match="/">→ <value-of select="FieldsDoc/Title"/></template></stylesheet>)";
  Popup()->put_StyleSheet(BString{custom});
  Popup()->put_FieldItemOption(VARIANT_TRUE);
  // The custom sheet stays set throughout, yet these styles neither report it nor use it; the
  // value -1 is treated like the others.
  for (const LONG style : {0, 3, -1}) {
    Popup()->put_PresentationStyle(static_cast<quorPopupStyle>(style));
    EXPECT_NE(Get(Popup(), &IHTMLPopupInfo::get_StyleSheet), custom);
    EXPECT_THAT(Transformed(TextOf(2)), HasSubstr("<tr><td>North</td></tr>"));
  }
  Popup()->put_PresentationStyle(quorPopupStyle::CustomStyleSheet);
  EXPECT_EQ(Get(Popup(), &IHTMLPopupInfo::get_StyleSheet), custom);
  // The sheet's output method is text, so the whole result can be compared, not just a part.
  EXPECT_EQ(Transformed(TextOf(2)), "→ Birch");
  // Four texts have been asked for by now and two files are there, so a request does not simply
  // add a style sheet of its own.
  EXPECT_EQ(Files().size(), 2u);

  // The system sweeps up, and the title now comes from an expression.
  remove_all(Files().front().parent_path());
  // Birch's POP is 8, so the title becomes 9. The folder deleted just above held the style sheet;
  // the transformation succeeds only if the pop-up notices and writes it again.
  Get(Layer<IDisplayString>(), &IDisplayString::get_ExpressionProperties)->put_Expression(BString{L"[POP] + 1"});
  EXPECT_EQ(Transformed(TextOf(2)), "→ 9");
}

TEST_F(CorvelPopup, ShowsEachKindOfValue) {
  using enum quorFieldType;
  const String guid = L"{0C22A4C9-DAFD-11D2-9F46-00C04F6BC78E}";
  TableSpec spec{L"lots",
                 {{L"NAME"},
                  {L"KIND", Integer},
                  {L"USE", Integer},
                  {L"NOTE"},
                  {L"ID", Guid},
                  {L"DOC", Xml},
                  {L"DATA", Blob},
                  {L"SCAN", Raster},
                  {L"SECRET"}}};
  // The domain of USE belongs to subtype 4, not to the field. To show 9 as Farm, the pop-up has to
  // read the row's KIND first.
  spec.subtype_field = L"KIND";
  spec.subtypes = {{.code = 4, .name = L"Rural", .domains = {{L"USE", CodedDomain(L"uses", {{9, L"Farm"}})}}}};
  const auto shape = MakeBox(0, 0, 1, 1);
  As<IGeometryZAware>(shape)->put_ZAware(VARIANT_TRUE);
  As<IGeometryMAware>(shape)->put_MAware(VARIANT_TRUE);
  Variant bytes;
  SafeArray{VT_UI1, "x", 1}.CopyToVariant(bytes.Put());
  const auto lots = MakeFeatureClass(database_, spec, {{shape, nullptr, 4, 9, L" a ", guid, L"<a/>", bytes, bytes}});
  layer_ = LayerOver(lots);
  FieldInfoOf(layer_, L"SECRET")->put_Visible(VARIANT_FALSE);

  const auto lot = FeatureOf(lots, 1);
  // The shape is set on this object and not stored, so the pop-up must be given the object itself;
  // TextOf would read the row anew.
  lot->putref_Shape(shape);
  const String xml = Get(Popup(), &IHTMLPopupInfo::GetPopupText, lot);
  // The title element is there but empty, whereas the null NAME in the list below is written out
  // as a marker.
  EXPECT_THAT(Elements(xml, L"Title"), ElementsAre(L""));
  // ID and shape come first, then the fields in order. " a " loses its outer spaces, the XML, blob
  // and raster fields give a marker instead of content, and the hidden SECRET adds no element.
  EXPECT_THAT(Elements(xml, L"Value"), ElementsAre(L"1", L"Polygon ZM", L"&lt;Null&gt;", L"Rural", L"Farm", L"a", guid,
                                                   L"&lt;Xml&gt;", L"&lt;Blob&gt;", L"&lt;Raster&gt;"));
  EXPECT_THAT(Elements(xml, L"Attachments"), IsEmpty());

  Popup()->put_UseDescriptions(VARIANT_FALSE);
  const StringArray plain = Elements(TextOf(1), L"Value");
  // With descriptions off, positions 3 and 4 hold the bare codes, KIND 4 and USE 9, which join to
  // "49".
  EXPECT_EQ(plain.at(3) + plain.at(4), L"49");
}

TEST_F(CorvelPopup, ListsAttachmentsInOrderAndDownloadsThemAsTheOptionsSay) {
  Attach(L"b.txt", L"text/plain; charset=utf-8", "b");
  Attach(L"z.png", L"image/png", "z");
  Attach(L"A.pdf", L"application/pdf", "a");
  // Names and links are searched for inside the Attachments element alone. at() throws if the text
  // has none, which fails the test.
  const auto attachments = [&](IPropertySet* options) { return Elements(TextOf(1, options), L"Attachments").at(0); };
  // The image comes first, then the others by name, although A.pdf was attached last.
  EXPECT_THAT(Elements(attachments(nullptr), L"Name"), ElementsAre(L"z.png", L"A.pdf", L"b.txt"));
  // The one file is the style sheet: without the download setting, listing attachments writes none
  // of them.
  EXPECT_EQ(Files().size(), 1u);

  const auto preview = host::MakePropertySet({{kPopupShowPreview, Variant{true}}});
  EXPECT_THAT(Elements(attachments(preview), L"Link"), IsEmpty());

  Layer<IHTMLPopupInfo2>()->put_DownloadAttachments(VARIANT_TRUE);
  EXPECT_EQ(Elements(attachments(preview), L"Link").size(), 3u);
  // The caller's property set still holds its one entry, so the layer's own settings are not
  // written into it.
  EXPECT_EQ(Get(preview, &IPropertySet::get_Count), 1);
  // The style sheet has number 1, so the three attachments take 2 to 4 in the order of the list. A
  // second copy of one of them would have pushed the last number to 5.
  EXPECT_EQ(Files().back().filename(), "4.txt");
  // An explicit false in the options wins over the layer's setting, which is still on.
  EXPECT_THAT(Elements(attachments(host::MakePropertySet({{kPopupDownloadAttachments, Variant{false}}})), L"Link"),
              IsEmpty());
}

TEST_F(CorvelPopup, APreviewShowsAnImageFromItsDownload) {
  Attach(L"b.txt", L"text/plain; charset=utf-8", "b");
  Attach(L"z.png", L"image/png", "z");
  const auto preview = host::MakePropertySet({{kPopupShowPreview, Variant{true}}});
  // Downloads are not turned on here. The preview fetches the image all the same, and it gets
  // number 2, right after the style sheet, although b.txt was attached first.
  EXPECT_THAT(Transformed(TextOf(1, preview)), HasSubstr("/2.png\" alt=\"z.png\">"));
}

TEST_F(CorvelPopup, ALinkIsAVisibleFieldsValueBetweenPrefixAndSuffix) {
  const ObjectID nameless = AddRow(cities_, {MakePoint(90, 90)});
  // Returns the result code instead of the text, for the cases where failure is expected; TextOf
  // itself expects success.
  const auto link = [&] {
    BString text;
    return Popup()->GetPopupText(FeatureOf(cities_, 1), text.Put());
  };
  Popup()->put_PresentationStyle(quorPopupStyle::Link);
  EXPECT_HR(link(), E_FAIL);
  // The name is found whatever its case: the field is SHEET.
  Popup()->put_LinkField(BString{L"sheet"});
  // The "%s" must come out unchanged, which it would not if the prefix were used as a format
  // string.
  Popup()->put_LinkPrefix(BString{L"q?%s="});
  Popup()->put_LinkSuffix(BString{L"#top"});
  EXPECT_EQ(TextOf(1), L"q?%s=O'Hare#top");
  // A null value is written as the marker, not escaped, since a link is plain text and not XML.
  EXPECT_EQ(TextOf(nameless), L"q?%s=<Null>#top");
  EXPECT_EQ(Get(Layer<IHTMLPopupIdentify>(), &IHTMLPopupIdentify::GetPopupCaptionAtPoint, MakePoint(20, 40), 0),
            L"q?%s=North#top");
  FieldInfoOf(layer_, L"SHEET")->put_Visible(VARIANT_FALSE);
  // Hiding the field has the same result as naming none: the link fails instead of giving prefix
  // and suffix alone.
  EXPECT_HR(link(), E_FAIL);
  EXPECT_THAT(Files(), IsEmpty());
}

/// The settings of a field, which count how often they are asked whether they show it.
class VisibleAsked final : public Object<VisibleAsked, IFieldInfo> {
 public:
  explicit VisibleAsked(IFieldInfo* inner) : inner_(inner) {}

  HRESULT get_Visible(VARIANT_BOOL* visible) override {
    // Counted before forwarding, so a call that fails counts too.
    ++asked;
    return inner_->get_Visible(visible);
  }
  HRESULT put_Visible(VARIANT_BOOL visible) override { return inner_->put_Visible(visible); }
  HRESULT get_Alias(BSTR* alias) override { return inner_->get_Alias(alias); }
  HRESULT put_Alias(BSTR alias) override { return inner_->put_Alias(alias); }
  HRESULT get_NumberFormat(INumberFormat** format) override { return inner_->get_NumberFormat(format); }
  HRESULT putref_NumberFormat(INumberFormat* format) override { return inner_->putref_NumberFormat(format); }
  HRESULT FormatValue(VARIANT value, BSTR* text) override { return inner_->FormatValue(value, text); }

  int asked = 0;

 private:
  ComPtr<IFieldInfo> inner_;
};

TEST_F(CorvelPopup, ALinkAsksEveryFieldUpToItsOwnWhetherItIsShown) {
  Popup()->put_PresentationStyle(quorPopupStyle::Link);
  Popup()->put_LinkField(BString{L"sheet"});
  const auto infos = Get(Layer<IOrderedLayerFields>(), &IOrderedLayerFields::get_FieldInfos);
  std::map<String, ComPtr<VisibleAsked>> watched;
  // NAME stands before SHEET among the fields and FOUNDED after it, so the three counts show where
  // the walk begins and ends. Each wrapper takes over the name of the info it wraps and is asked
  // in its place.
  for (const String name : {L"NAME", L"SHEET", L"FOUNDED"}) {
    watched[name] = Make<VisibleAsked>(FieldInfoOf(layer_, name));
    ASSERT_OK(infos->Add(BString{name}, watched[name]));
  }
  EXPECT_EQ(TextOf(1), L"O'Hare");
  // The link field is asked once more as its value is formed; the walk ends at it.
  EXPECT_EQ(watched[L"NAME"]->asked, 1);
  EXPECT_EQ(watched[L"SHEET"]->asked, 2);
  EXPECT_EQ(watched[L"FOUNDED"]->asked, 0);
}

/// A field that notes when it is asked for its name and its type.
class FieldSpy final : public Object<FieldSpy, IField> {
 public:
  // The list belongs to the test and is shared by the spies, which is what puts their calls in one
  // order. It has to be alive whenever a noted call is made.
  FieldSpy(IField* inner, StringArray& calls) : inner_(inner), calls_(calls) {}

  HRESULT get_Name(BSTR* name) override {
    calls_.push_back(L"get_Name");
    return inner_->get_Name(name);
  }
  HRESULT get_AliasName(BSTR* alias) override { return inner_->get_AliasName(alias); }
  HRESULT get_Type(quorFieldType* type) override {
    calls_.push_back(L"get_Type");
    return inner_->get_Type(type);
  }
  HRESULT get_Domain(IDomain** domain) override { return inner_->get_Domain(domain); }
  HRESULT get_DefaultValue(VARIANT* value) override { return inner_->get_DefaultValue(value); }
  HRESULT get_Length(LONG* length) override { return inner_->get_Length(length); }
  HRESULT get_IsNullable(VARIANT_BOOL* nullable) override { return inner_->get_IsNullable(nullable); }
  HRESULT get_Editable(VARIANT_BOOL* editable) override { return inner_->get_Editable(editable); }

 private:
  ComPtr<IField> inner_;
  StringArray& calls_;
};

/// The fields of a feature, which note the lookups made in them.
class FieldsSpy final : public Object<FieldsSpy, IFields> {
 public:
  FieldsSpy(IFields* inner, StringArray& calls) : inner_(inner), calls_(calls) {}

  HRESULT get_FieldCount(LONG* count) override { return inner_->get_FieldCount(count); }
  HRESULT get_Field(LONG index, IField** field) override {
    calls_.push_back(String::Format(L"get_Field %ld", index));
    const auto found = Get(inner_, &IFields::get_Field, index);
    // The field is wrapped anew at each call. Where the inner fields give none, the answer is
    // E_INVALIDARG, whatever code they returned.
    return found ? Answer(field, Make<FieldSpy>(found, calls_)) : E_INVALIDARG;
  }
  HRESULT FindField(BSTR name, LONG* index) override {
    calls_.push_back(L"FindField " + String{name});
    return inner_->FindField(name, index);
  }

 private:
  ComPtr<IFields> inner_;
  StringArray& calls_;
};

/// A feature that notes when it is asked for its fields and its values, and hands out fields that note their lookups.
class FeatureSpy final : public Object<FeatureSpy, IFeature> {
 public:
  FeatureSpy(IFeature* inner, StringArray& calls) : inner_(inner), calls_(calls) {}

  HRESULT get_Value(LONG index, VARIANT* value) override {
    calls_.push_back(String::Format(L"get_Value %ld", index));
    return inner_->get_Value(index, value);
  }
  HRESULT put_Value(LONG index, VARIANT value) override { return inner_->put_Value(index, value); }
  HRESULT get_Fields(IFields** fields) override {
    calls_.push_back(L"get_Fields");
    return Answer(fields, Make<FieldsSpy>(Get(inner_, &IRow::get_Fields), calls_));
  }
  HRESULT get_HasObjectID(VARIANT_BOOL* has_id) override { return inner_->get_HasObjectID(has_id); }
  HRESULT get_ObjectID(ObjectID* id) override { return inner_->get_ObjectID(id); }
  HRESULT get_Table(ITable** table) override { return inner_->get_Table(table); }
  HRESULT Store() override { return inner_->Store(); }
  HRESULT Delete() override { return inner_->Delete(); }
  HRESULT get_Shape(IGeometry** shape) override { return inner_->get_Shape(shape); }
  HRESULT putref_Shape(IGeometry* shape) override { return inner_->putref_Shape(shape); }

  HRESULT InternalQueryInterface(REFIID iid, void** out) override {
    // The spy's own interfaces come first, or a query for IFeature would reach the inner feature
    // and go unnoted. Other interfaces come straight from the inner feature, and calls made
    // through those are not recorded.
    if (SUCCEEDED(Unknown::InternalQueryInterface(iid, out))) return S_OK;
    return inner_->QueryInterface(iid, out);
  }

 private:
  ComPtr<IFeature> inner_;
  StringArray& calls_;
};

/// Field infos that note what is asked of them for a field.
class FieldInfosSpy final : public Object<FieldInfosSpy, IFieldInfoSet> {
 public:
  explicit FieldInfosSpy(StringArray& calls) : calls_(calls) {}

  HRESULT get_Count(LONG* count) override { return inner_->get_Count(count); }
  HRESULT get_FieldInfo(LONG index, IFieldInfo** info) override {
    calls_.push_back(String::Format(L"get_FieldInfo %ld", index));
    return inner_->get_FieldInfo(index, info);
  }
  HRESULT get_FieldName(LONG index, BSTR* name) override {
    calls_.push_back(String::Format(L"get_FieldName %ld", index));
    return inner_->get_FieldName(index, name);
  }
  HRESULT Add(BSTR name, IFieldInfo* info) override { return inner_->Add(name, info); }
  HRESULT Clear() override { return inner_->Clear(); }
  HRESULT Find(BSTR name, IFieldInfo** info) override { return inner_->Find(name, info); }
  HRESULT Remove(BSTR name) override { return inner_->Remove(name); }

 private:
  // Created together with the spy, so the spy must be made before it is registered under this same
  // class ID; otherwise it would be asked to create its own inner set.
  ComPtr<IFieldInfoSet> inner_ = Create<IFieldInfoSet>(CLSID_FieldInfoSet);
  StringArray& calls_;
};

TEST_F(CorvelPopup, TakesEachListedFieldsInfoBeforeLookingItUpAmongTheFeaturesFieldsAsTheyAreNow) {
  Popup()->put_UseDescriptions(VARIANT_FALSE);
  StringArray calls;
  const auto infos = Get(Layer<IOrderedLayerFields>(), &IOrderedLayerFields::get_FieldInfos);
  {
    const auto spy = Make<FieldInfosSpy>(calls);
    // While this lives, a new field info set is the spy. SetFieldOrder therefore fills the spy and
    // the layer goes on using it after the block, when the registration is gone.
    const RegisteredClass spied{CLSID_FieldInfoSet, [&] { return As<IUnknown>(spy); }};
    ASSERT_OK(Layer<IOrderedLayerFields>()->SetFieldOrder(infos));
  }
  const auto feature = FeatureOf(cities_, 1);
  const auto fields = Get(feature, &IRow::get_Fields);
  // The feature is asked for its fields once before the first field, and again for every field.
  StringArray expected{L"get_Fields"};
  for (LONG i = 0, count = Get(infos, &IFieldInfoSet::get_Count); i < count; ++i) {
    const BString name{Get(infos, &IFieldInfoSet::get_FieldName, i)};
    // The column is looked up by name, since a position in the infos need not be the field's index
    // in the row.
    const LONG index = Get(fields, &IFields::FindField, name);
    expected.insert(expected.end(),
                    {String::Format(L"get_FieldInfo %ld", i), String::Format(L"get_FieldName %ld", i), L"get_Fields",
                     L"FindField " + String{name}, String::Format(L"get_Field %ld", index), L"get_Name", L"get_Type",
                     String::Format(L"get_Value %ld", index)});
  }
  // Drops what was noted while the order was being set.
  calls.clear();
  // The last value, FOUNDED, has to be there, but its format is left open.
  EXPECT_THAT(Elements(Get(Popup(), &IHTMLPopupInfo::GetPopupText, Make<FeatureSpy>(feature, calls)), L"Value"),
              ElementsAre(L"1", L"Point", L"Alder", L"3", L"O'Hare", Not(IsEmpty())));
  // Cuts up to, but not including, the first get_Fields, which is the first entry of the expected
  // list. Eight calls per field follow it.
  calls.erase(calls.begin(), std::ranges::find(calls, L"get_Fields"));  // what the title took
  EXPECT_EQ(calls, expected);
}

TEST_F(CorvelPopup, AtAPointTakesTheFirstFeatureNotTheNearest) {
  const auto at_point = Layer<IHTMLPopupIdentify>();
  const auto cedar = MakePoint(60, 20);
  RestrictTo({2, 3});
  // The wide tolerance takes in both rows, and Birch, the earlier one, wins although the point is
  // Cedar's own. With a tolerance of 1, Cedar alone is found.
  EXPECT_EQ(Get(at_point, &IHTMLPopupIdentify::GetPopupCaptionAtPoint, cedar, 60), L"Birch");
  EXPECT_EQ(Get(at_point, &IHTMLPopupIdentify::GetPopupTextAtPoint, cedar, 1), TextOf(3));

  const auto expect_no_text = [&](IPoint* point, HRESULT of_caption) {
    // A marker told apart by its address, not its content. The text must be overwritten with null;
    // the result says whether the caption pointer was left alone.
    wchar_t unwritten[] = L"";
    BSTR text = unwritten;
    BSTR caption = unwritten;
    EXPECT_HR(at_point->GetPopupTextAtPoint(point, 1, &text), S_FALSE);
    EXPECT_HR(at_point->GetPopupCaptionAtPoint(point, 1, &caption), of_caption);
    EXPECT_FALSE(text);
    return caption == unwritten;
  };
  EXPECT_FALSE(expect_no_text(MakePoint(10, 10), E_FAIL));
  {
    // Within this block the point does not answer for IClone, and the outcome is the same as where
    // no feature is found.
    const Disguise uncopyable{cedar, IID_IClone};
    EXPECT_FALSE(expect_no_text(cedar, E_FAIL)) << "a point that gives no copy";
  }
  Popup()->put_PopupEnabled(VARIANT_FALSE);
  EXPECT_TRUE(expect_no_text(cedar, S_OK)) << "a disabled pop-up writes no caption";
  EXPECT_EQ(TextOf(3), L"");
}

TEST_F(CorvelPopup, LeavesTheCallersTextAsItWasWhereThereIsNone) {
  AddRow(cities_, {MakePoint(90, 90)});
  wchar_t unwritten[] = L"";
  BSTR caption = unwritten;
  EXPECT_OK(Layer<IHTMLPopupIdentify>()->GetPopupCaptionAtPoint(MakePoint(90, 90), 1, &caption));
  EXPECT_EQ(caption, unwritten) << "a null display value";

  Popup()->put_PopupEnabled(VARIANT_FALSE);
  BSTR text = unwritten;
  // These two succeed and leave the pointer alone, unlike GetPopupTextAtPoint, which returns
  // S_FALSE and sets it to null when pop-ups are disabled.
  EXPECT_OK(Popup()->GetPopupText(FeatureOf(cities_, 1), &text));
  EXPECT_OK(Layer<IHTMLPopupInfo2>()->GetPopupTextWithOptions(FeatureOf(cities_, 1), nullptr, &text));
  EXPECT_EQ(text, unwritten);
}

TEST_F(CorvelPopup, UnderAGeometryHonoursCountScaleAndTime) {
  AddRow(cities_, {MakePoint(90, 90)});
  const auto display = Make<RecordingDisplay>(host::View{.reference = MakeSpatialReference(kSphericalMercatorCode)});
  ComPtr<IStringArray> captions;
  ComPtr<IStringArray> texts;
  const auto ask = [&](LONG max_count) {
    return Layer<IHTMLPopupIdentify2>()->GetPopupTexts(display, MakeBox(0, 0, 100, 100),
                                                       host::MakePropertySet({{kPopupMaxCount, Variant{max_count}}}),
                                                       captions.Put(), texts.Put());
  };
  int arrays = 0;
  {
    // The features found are gathered in an array of the host's.
    const RegisteredClass counted{CLSID_Array, [&] {
                                    ++arrays;
                                    return As<IUnknown>(Make<host::ObjectArray>());
                                  }};
    EXPECT_OK(ask(-1));
  }
  EXPECT_EQ(arrays, 1);
  // The row without a name gives an empty caption instead of being left out, so captions and texts
  // keep matching positions.
  EXPECT_THAT(host::TextsOf(captions), ElementsAre(L"Alder", L"Birch", L"Cedar", L""));
  EXPECT_THAT(host::TextsOf(texts), ElementsAre(TextOf(1), TextOf(2), TextOf(3), TextOf(4)));
  // A limit of 0 gives an empty array, not a null one, while -1 above sets no limit.
  for (const LONG count : {0, 2}) {
    EXPECT_OK(ask(count));
    ASSERT_TRUE(texts);
    EXPECT_EQ(Get(texts, &IStringArray::get_Count), count);
  }

  const double scale = Get(display->Transformation(), &IDisplayTransformation::get_MapScale);
  // Scales are denominators. With the display at 1:10000, a minimum of 5000 means it is zoomed out
  // too far, and the maximum of 20000 set below means it is zoomed in too far.
  layer_->put_MinimumScale(scale / 2);
  EXPECT_HR(ask(-1), S_FALSE);
  layer_->put_MinimumScale(0);
  layer_->put_MaximumScale(scale * 2);
  EXPECT_HR(ask(-1), S_FALSE);
  // A limit equal to the display's scale still counts as within range, as the successful request
  // below shows.
  layer_->put_MaximumScale(scale);

  Layer<ITimeData>()->put_UseTime(VARIANT_TRUE);
  Layer<ITimeTableDefinition>()->put_StartTimeFieldName(BString{L"FOUNDED"});
  display->putref_TimeValue(host::MakeTimeExtent(kYear2002, kYear2003));
  EXPECT_OK(ask(-1));
  // Time now filters as well: Alder falls outside the extent, and the added row has no date.
  EXPECT_THAT(host::TextsOf(captions), ElementsAre(L"Birch", L"Cedar"));
}

TEST_F(CorvelPopup, UnderAGeometryFailsAtARowThatCannotBeRead) {
  const String path = folder_ / L"towns.shp";
  WriteShapefile(path, {{L"NAME"}}, {{MakePoint(1, 1), L"Ash"}, {MakePoint(2, 2), L"Elm"}, {MakePoint(3, 3), L"Oak"}});
  // The index sends the second record far past the end of the shapes.
  std::fstream index{folder_.Path() / "towns.shx", std::ios::in | std::ios::out | std::ios::binary};
  // A .shx file has a header of 100 bytes, then 8 bytes per record, so the second record starts at
  // 108.
  index.seekp(100 + 8);
  // The first four bytes of a record are its offset, big-endian and in 16-bit words, here
  // 2147483647. The length is given because the bytes are not meant to end at a null.
  index.write("\x7F\xFF\xFF\xFF", 4);
  // The stream lives until the end of the test, so it is closed here to get the change into the
  // file before the layer opens it.
  index.close();

  const auto layer = OpenLayer(path);
  ASSERT_TRUE(layer);
  ComPtr<IStringArray> captions;
  ComPtr<IStringArray> texts;
  EXPECT_HR(As<IHTMLPopupIdentify2>(layer)->GetPopupTexts(Make<RecordingDisplay>(), MakeBox(0, 0, 10, 10), nullptr,
                                                          captions.Put(), texts.Put()),
            kDataErrorUnreadableRow);
  // Ash can be read before the bad record is met, yet no partial result is handed out.
  EXPECT_FALSE(captions || texts);
}

}  // namespace
}  // namespace quor::test
