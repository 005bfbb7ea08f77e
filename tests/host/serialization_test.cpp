/*
 * Round trips small COM objects through the XML and JSON serializers, and checks the XML writer by
 * itself. The fixture makes the test class creatable by name, so that a reader which meets a type
 * name in a document can build the object and let it load itself. Objects are written to a string,
 * read back as new objects and compared field by field or by their saved bytes. The remaining
 * checks feed in damaged text and expect an error.
 */
#include "plotra/host/serialization.h"

#include <limits>

#include "host/symbols/makers.h"
#include "host/system/makers.h"
#include "qvcore/class_factory.h"
#include "qvcore/xml_namespaces.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

COM_CLASS(Note, "3F1C2B7A-58D4-4E0B-9A61-7C2E5D80B413");

/// Has an XML form and a JSON form.
struct Note final : Object<Note, IXMLSerialize, IJSONObjectSerialize> {
  // The names given here must match those that Deserialize looks up. The result of the last call
  // alone is returned, so a failure in an earlier one shows only as a copy that differs or can't
  // be read.
  HRESULT Serialize(IXMLSerializeData* data) override {
    data->put_TypeName(BString{L"Note"});
    data->put_TypeNamespace(BString{c_bstr_xml_ns_quor});
    data->AddString(BString{L"Text"}, BString{text});
    data->AddDouble(BString{L"Number"}, number);
    return data->AddObject(BString{L"Attached"}, attached);
  }
  HRESULT Deserialize(IXMLSerializeData* data) override {
    // Turns a member's name into its index in the data, because the getters below take an index.
    const auto find = [&](const wchar_t* name) { return Get(data, &IXMLSerializeData::Find, BString{name}); };
    // Kept only so that a test can see which namespace the document was written in. A note that
    // was never read from XML has an empty one.
    uri = Get(data, &IXMLSerializeData::get_DocumentNamespace);
    RETURN_IF_FAILED(data->GetString(find(L"Text"), text.Put()));
    RETURN_IF_FAILED(data->GetDouble(find(L"Number"), &number));
    return data->GetObjectAt(find(L"Attached"), nullptr, nullptr, attached.Put());
  }

  HRESULT ToJSON(IPropertySet* /*options*/, IJSONWriter* writer) override {
    writer->WriteString(BString{L"text"}, BString{text});
    return writer->WriteDouble(BString{L"number"}, number);
  }
  HRESULT FromJSON(IPropertySet* /*options*/, IJSONReader* reader) override {
    RETURN_IF_FAILED(reader->ReadString(BString{L"text"}, text.Put()));
    return reader->ReadDouble(BString{L"number"}, &number);
  }

  // The cast holds only for objects that really are a Note, since other classes implement
  // IXMLSerialize too. The pointer returned owns nothing, so the caller must keep the object alive
  // while using it.
  static Note* From(IUnknown* object) { return static_cast<Note*>(As<IXMLSerialize>(object).Get()); }

  String text;
  double number = 0;
  ComPtr<IUnknown> attached;
  String uri;
};

struct Notes final : Object<Notes, IJSONArraySerialize> {
  HRESULT ToJSON(IPropertySet* options, IJSONWriter* writer) override {
    for (const auto& note : notes) RETURN_IF_FAILED(writer->WriteObject(options, As<IJSONObjectSerialize>(note)));
    return S_OK;
  }
  HRESULT FromJSON(IPropertySet* options, IJSONReader* reader) override {
    for (LONG i = 0; i < Get(reader, &IJSONReader::get_ElementCount); ++i) {
      // The slot is added before anything is read, so a failed read leaves an empty last entry
      // behind. The address stays valid for this round because the vector grows again only in the
      // next one.
      IUnknown** note = notes.emplace_back().Put();
      // An element is first read without naming a type. If that fails, it is read again as the
      // type registered under "Note", and only a second failure ends the loop.
      if (SUCCEEDED(reader->ReadObject(options, i, note, nullptr))) continue;
      RETURN_IF_FAILED(reader->ReadTypedObject(options, i, BString{L"Note"}, note, nullptr));
    }
    return S_OK;
  }

  std::vector<ComPtr<IUnknown>> notes;
};

ComPtr<IUnknown> MakeNote(const String& text, double number, IUnknown* attached = nullptr) {
  const auto note = Make<Note>();
  note->text = text;
  note->number = number;
  note->attached = attached;
  return As<IUnknown>(note);
}

class HostSerializers : public testing::Test {
 protected:
  // The members are initialized before this body runs, so both serializers exist when the name is
  // registered. The class object lets COM create a Note from its CLSID within this process without
  // an entry in the registry.
  HostSerializers() {
    CoRegisterClassObject(CLSID_Note, Make<ClassFactory<Note>>(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_);
    xml_->RegisterType(BString{L"Note"}, CLSID_Note);
    json_->RegisterType(BString{L"Note"}, CLSID_Note);
  }
  // Takes the class object back with the cookie from the constructor, so that each test can
  // register its own.
  ~HostSerializers() override { CoRevokeClassObject(cookie_); }

  // The namespace is given for writing only. The reader has to find it in the text, which is what
  // lets a test check that it was carried.
  ComPtr<IUnknown> ThroughXml(IUnknown* object, const wchar_t* uri = c_bstr_xml_ns_quor) const {
    const String text = Get(xml_, &IXMLSerializer::WriteToString, object, BString{uri});
    return Get(xml_, &IXMLSerializer::ReadFromString, BString{text});
  }

  DWORD cookie_ = 0;
  const ComPtr<IXMLSerializer> xml_ = Create<IXMLSerializer>(CLSID_XMLSerializer);
  const ComPtr<IJSONSerializer> json_ = Create<IJSONSerializer>(CLSID_JSONSerializer);
};

TEST_F(HostSerializers, XmlReadsBackEveryTextAndNumber) {
  // Values that a careless writer would lose: empty and blank text, characters that are markup, a
  // line end that XML parsers normalize to a single line feed unless it is escaped, a character
  // beyond 16 bits, and a control character that XML 1.0 doesn't allow. 0.1 and 1.0 / 3 come back
  // equal only if enough digits are written.
  const std::pair<String, double> cases[] = {{L"", 0.1},
                                             {L"  ", -1.7e308},
                                             {L"<a> & \"b\" &amp;\r\n", 1.0 / 3},
                                             {L"\u00E9\U0001F5FA", std::numeric_limits<double>::infinity()},
                                             {L"bell \x07", 5}};
  for (const auto& [text, number] : cases) {
    const auto copy = ThroughXml(MakeNote(text, number));
    ASSERT_TRUE(copy);
    EXPECT_EQ(Note::From(copy)->text, text);
    EXPECT_EQ(Note::From(copy)->number, number);
    EXPECT_FALSE(Note::From(copy)->attached);
  }
}

TEST_F(HostSerializers, XmlCarriesNestedObjectsSymbolsAndTheDocumentsNamespace) {
  const auto symbol = host::MakeMarker(RGB(9, 8, 7));
  // Three levels deep: the outer note holds the inner one, which holds the marker. The namespace
  // differs from the default of ThroughXml, so it can't match by chance.
  const auto copy = ThroughXml(MakeNote(L"outer", 1, MakeNote(L"inner", 2, symbol)), c_xml_ns_quor_93);
  ASSERT_TRUE(copy);
  // Points into an object that copy owns through its attached member, so it lives as long as copy
  // does.
  const Note* inner = Note::From(Note::From(copy)->attached);
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->uri, c_xml_ns_quor_93);
  // Symbols are compared by their saved bytes, which takes in all of the state they store.
  EXPECT_EQ(Save(inner->attached), Save(symbol));
}

TEST_F(HostSerializers, XmlRefusesDamagedAndHostileDocuments) {
  // The blanks around the number are legal, and nil is recognized by its namespace although the
  // prefix is x.
  const String sound =
      LR"(<Note><Text>a</Text><Number> 1 </Number><Attached xmlns:x=
      "http://www.w3.org/2001/XMLSchema-instance" x:nil="true"/></Note>)";
  ComPtr<IUnknown> object;
  // Shows that the text is accepted as it stands, so each failure below comes from the one change
  // made to it. It also fills object, which must be empty again after each refusal.
  ASSERT_OK(xml_->ReadFromString(BString{sound}, object.Put()));

  // In order: no text, a missing last character, a type name nobody registered, a number with a
  // letter behind it, an attachment in stream form whose content is no object, and a document type
  // that declares an external entity.
  const String documents[] = {
      L"",
      sound.substr(0, sound.size() - 1),
      ReplaceAll(sound, L"Note", L"Unknown"),
      ReplaceAll(sound, L" 1 ", L"1x"),
      ReplaceAll(sound, LR"(x:nil="true"/>)", LR"(form="stream">AAAA</Attached>)"),
      LR"(<!DOCTYPE Note [<!ENTITY e SYSTEM "file:///etc/passwd">]>)" + ReplaceAll(sound, L">a<", L">&e;<"),
  };
  for (const String& document : documents) {
    EXPECT_TRUE(FAILED(xml_->ReadFromString(BString{document}, object.Put()))) << ToUtf8(document);
    EXPECT_FALSE(object);
  }
}

TEST_F(HostSerializers, JsonReadsBackArraysOfObjects) {
  const auto notes = Make<Notes>();
  notes->notes = {MakeNote(L"\"\u00E9\"", 0.1), MakeNote(L"b", 2)};
  String text;
  ASSERT_OK(json_->WriteToString(notes, nullptr, text.Put()));
  // The members come out with number first although ToJSON writes text first, so the order of the
  // calls doesn't decide the order in the text. The whole number is written as 2.0, and quotes are
  // escaped while the accented letter stays as it is.
  EXPECT_EQ(text, L"[{\"number\":0.1,\"text\":\"\\\"\u00E9\\\"\"},{\"number\":2.0,\"text\":\"b\"}]");

  const auto copy = Make<Notes>();
  ASSERT_OK(json_->ReadFromString(BString{text}, nullptr, copy));
  ASSERT_EQ(copy->notes.size(), 2u);
  EXPECT_EQ(Note::From(copy->notes[0])->text, L"\"\u00E9\"");
  EXPECT_EQ(Note::From(copy->notes[1])->number, 2);

  // An array that is not closed, an object where an array belongs, an element that is no object,
  // text of the wrong type, and a missing number. The last two get as far as FromJSON of the note,
  // and its failure must come out through the array as E_FAIL.
  for (const wchar_t* bad : {L"[", L"{}", L"[1]", LR"([{"text":1,"number":1}])", LR"([{"text":"a"}])"}) {
    EXPECT_HR(json_->ReadFromString(BString{bad}, nullptr, Make<Notes>()), E_FAIL) << ToUtf8(bad);
  }
}

TEST(HostXmlWriter, EscapesWhatItIsGivenAndRefusesBadNames) {
  const auto output = Create<IXMLOutputStream>(CLSID_XMLOutputStream);
  const auto writer = Create<IXMLWriter>(CLSID_XMLWriter);
  // There is nowhere to write to before SetOutput.
  EXPECT_HR(writer->NewLine(), E_UNEXPECTED);
  ASSERT_OK(writer->SetOutput(As<IStream>(output)));

  const auto attributes = host::MakePropertySet({{L"title", Variant{L"\"x\""}}});
  ASSERT_OK(writer->StartElement(BString{L"Doc"}, nullptr, attributes, nullptr, VARIANT_FALSE));
  // The refused element must leave no trace: the text compared at the end doesn't contain it, and
  // the next EndElement closes Doc.
  EXPECT_HR(writer->StartElement(BString{L"a><b"}, nullptr, nullptr, nullptr, VARIANT_FALSE), E_INVALIDARG);
  writer->Indent();
  writer->WriteText(BString{L"<script>&\x01\u00E9"});
  ASSERT_OK(writer->EndElement());
  // Doc was the only open element, so there is none left to close.
  EXPECT_HR(writer->EndElement(), E_UNEXPECTED);

  // The two blanks come from Indent. The control character became U+FFFD, since the writer, unlike
  // the serializer above, isn't expected to preserve it.
  EXPECT_EQ(Get(output, &IXMLOutputStream::GetText),
            L"<Doc title=\"&quot;x&quot;\">  &lt;script&gt;&amp;\uFFFD\u00E9</Doc>");
}

}  // namespace
}  // namespace quor::test
