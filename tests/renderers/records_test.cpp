// The records of unique values and class breaks, and their arrays.
#include "host/system/makers.h"
#include "plotra/class_breaks_renderer.h"
#include "plotra/unique_value_renderer.h"
#include "qvcore/class_factory.h"
#include "qvcore/xml_namespaces.h"
#include "tests/renderers/fixture.h"

namespace quor::test {
namespace {

// Fills every field, so that one lost in a stream or a copy shows when the saved bytes are
// compared.
ComPtr<IUniqueValueInfo> ValueInfo(const wchar_t* value, LONG count = 0) {
  auto info = Create<IUniqueValueInfo>(CLSID_UniqueValueInfo);
  info->put_Value(BString{value});
  info->put_Label(BString{L"label"});
  info->put_Description(BString{L"text"});
  info->putref_Symbol(host::MakeMarker(kRed));
  info->put_Count(count);
  return info;
}

// Sets neither a description nor a symbol, which covers the empty text and the null object in the
// streams below.
ComPtr<IClassBreakInfo> BreakInfo(double minimum, double maximum) {
  auto info = Create<IClassBreakInfo>(CLSID_ClassBreakInfo);
  info->put_ClassMinimumValue(minimum);
  info->put_ClassMaximumValue(maximum);
  info->put_Label(BString{L"label"});
  return info;
}

StringArray ValuesOf(IUniqueValueInfos* infos) {
  StringArray values;
  for (LONG i = 0; i < Get(infos, &IUniqueValueInfos::get_Count); ++i) {
    values.push_back(Get(Get(infos, &IUniqueValueInfos::get_Element, i), &IUniqueValueInfo::get_Value));
  }
  return values;
}

TEST(Records, WriteTheirFieldsEvenUnderVersionMinusOne) {
  const auto value = ValueInfo(L"a", 7);
  const auto range = BreakInfo(1.5, 9);
  // Version -1 has the same layout as version 1. Version 2 appends one number: the count of a
  // value, or the minimum of a break.
  const std::pair<quorTelvarVersion, SHORT> cases[] = {
      {quorTelvarVersion3, -1}, {quorTelvarVersion4, 1}, {quorTelvarVersion5, 2}};
  for (const auto& entry : cases) {
    const SHORT version = entry.second;
    const Bytes value_bytes = BytesOf([&](StreamWriter& out) {
      out.Short(version).Text(L"a").Text(L"label").Text(L"text").Object(host::MakeMarker(kRed));
      if (version == 2) out.Long(7);
    });
    const Bytes range_bytes = BytesOf([&](StreamWriter& out) {
      out.Short(version).Double(9).Text(L"label").Text({}).Object(nullptr);
      if (version == 2) out.Double(1.5);
    });
    EXPECT_EQ(Save(value, entry.first), value_bytes);
    EXPECT_EQ(Save(range, entry.first), range_bytes);

    // What an older stream lacks stays as it was.
    const auto loaded_value = ValueInfo(L"old", 3);
    const auto loaded_range = BreakInfo(-2, 0);
    EXPECT_OK(Load(loaded_value, value_bytes));
    EXPECT_OK(Load(loaded_range, range_bytes));
    // Under versions -1 and 1 the count stays 3 and the minimum -2; version 2 brings 7 and 1.5.
    EXPECT_EQ(Save(loaded_value), Save(ValueInfo(L"a", version == 2 ? 7 : 3)));
    EXPECT_EQ(Save(loaded_range), Save(BreakInfo(version == 2 ? 1.5 : -2, 9)));
  }
  ExpectStreamFailuresReported(value);
  ExpectStreamFailuresReported(range);
}

TEST(Records, AValueWhoseStoredSymbolCannotBeReadKeepsNone) {
  const auto info = ValueInfo(L"old");
  // The stream ends where the symbol should begin. Load fails, but by then the value has been
  // replaced, and the red symbol set by ValueInfo is gone too, so a failed load leaves the record
  // changed.
  const Bytes cut = BytesOf([](StreamWriter& out) { out.Short(1).Text(L"a").Text(L"label").Text(L"text"); });
  EXPECT_FALSE(SUCCEEDED(Load(info, cut)));
  EXPECT_EQ(Get(info, &IUniqueValueInfo::get_Value), L"a");
  EXPECT_EQ(Get(info, &IUniqueValueInfo::get_Symbol), nullptr);
}

TEST(Records, HaveACountInOneXmlNamespaceAndAMinimumInAllOthers) {
  // This namespace carries the count and drops the minimum, so 7 survives and 1.5 comes back as 0.
  // Without it the count is lost and the minimum survives.
  EXPECT_EQ(Save(ThroughXml(ValueInfo(L"a", 7), c_xml_ns_quor_101)), Save(ValueInfo(L"a", 7)));
  EXPECT_EQ(Save(ThroughXml(ValueInfo(L"a", 7))), Save(ValueInfo(L"a", 0)));
  EXPECT_EQ(Save(ThroughXml(BreakInfo(1.5, 9), c_xml_ns_quor_101)), Save(BreakInfo(0, 9)));
  EXPECT_EQ(Save(ThroughXml(BreakInfo(1.5, 9))), Save(BreakInfo(1.5, 9)));
}

struct RecordArray : testing::Test {
  ComPtr<IUniqueValueInfos> infos = Create<IUniqueValueInfos>(CLSID_UniqueValueInfos);
  ComPtr<IXMLObjectArrayImpl> untyped = As<IXMLObjectArrayImpl>(infos);
  ComPtr<IPersistStream> persist = As<IPersistStream>(infos);
};

TEST_F(RecordArray, InsertsAndRemovesWithinItsBounds) {
  // Index -1 is accepted, and so is an index equal to the count, which appends. Once there are
  // three elements, 4 is too far for Insert and 3 for Remove.
  EXPECT_OK(infos->Insert(-1, ValueInfo(L"b")));
  EXPECT_OK(infos->Insert(1, ValueInfo(L"c")));
  EXPECT_OK(infos->Insert(0, ValueInfo(L"a")));
  EXPECT_HR(infos->Insert(4, ValueInfo(L"x")), E_INVALIDARG);
  EXPECT_HR(infos->Insert(-2, ValueInfo(L"x")), E_INVALIDARG);
  EXPECT_HR(infos->Remove(3), E_INVALIDARG);
  EXPECT_HR(untyped->AddElement(BreakInfo(0, 1)), E_NOINTERFACE);
  EXPECT_THAT(ValuesOf(infos), ElementsAre(L"a", L"b", L"c"));

  // After loading its own bytes the array is not dirty, so the checks below show which removal
  // marks it.
  ASSERT_OK(Load(infos, Save(infos)));
  // Elements are found by identity: a new record with the content of b is not in the array, and
  // nothing changes.
  EXPECT_HR(untyped->RemoveElement(ValueInfo(L"b")), S_FALSE);
  EXPECT_HR(persist->IsDirty(), S_FALSE);
  EXPECT_OK(untyped->RemoveElement(As<IXMLSerialize>(Get(infos, &IUniqueValueInfos::get_Element, 1))));
  EXPECT_OK(persist->IsDirty());
  EXPECT_THAT(ValuesOf(infos), ElementsAre(L"a", L"c"));
}

TEST_F(RecordArray, ClonesDeeplyAndRefusesDamagedStreams) {
  EXPECT_EQ(Save(infos), (Bytes{1, 0, 0, 0, 0, 0}));
  infos->Add(ValueInfo(L"a"));
  const auto copy = CloneOf(infos);
  EXPECT_TRUE(SaveAlike(copy, infos));
  EXPECT_NE(Get(copy, &IUniqueValueInfos::get_Element, 0), Get(infos, &IUniqueValueInfos::get_Element, 0));
  ExpectStreamFailuresReported(infos);

  // Version 2 and a negative count give E_FAIL. The huge count with a null element gives
  // E_UNEXPECTED, as does the count 2 with a null element further down.
  EXPECT_HR(Load(infos, BytesOf([](StreamWriter& out) { out.Short(2).Long(0); })), E_FAIL);
  EXPECT_HR(Load(infos, BytesOf([](StreamWriter& out) { out.Short(1).Long(-1); })), E_FAIL);
  EXPECT_HR(Load(infos, BytesOf([](StreamWriter& out) { out.Short(1).Long(INT32_MAX).Object(nullptr); })),
            E_UNEXPECTED);

  const auto clean = Create<IUniqueValueInfos>(CLSID_UniqueValueInfos);
  clean->Add(ValueInfo(L"a"));
  ASSERT_OK(Load(clean, Save(clean)));
  // A failed load is not rolled back: the old a is gone, the b read before the null element stays,
  // and the array still counts as not dirty.
  EXPECT_HR(
      Load(clean, BytesOf([](StreamWriter& out) { out.Short(1).Long(2).Object(ValueInfo(L"b")).Object(nullptr); })),
      E_UNEXPECTED);
  EXPECT_HR(As<IPersistStream>(clean)->IsDirty(), S_FALSE);
  EXPECT_THAT(ValuesOf(clean), ElementsAre(L"b"));
}

TEST_F(RecordArray, TravelsThroughXmlWithoutItsEmptySlots) {
  infos->Add(ValueInfo(L"a"));
  // An empty slot can be added, but the XML leaves it out, so three slots come back as two
  // elements.
  infos->Add(nullptr);
  infos->Add(ValueInfo(L"b"));
  EXPECT_THAT(ToUtf8(XmlOf(infos)), testing::HasSubstr("ArrayOfUniqueValueInfo"));
  EXPECT_THAT(ValuesOf(ThroughXml(infos)), ElementsAre(L"a", L"b"));
}

/// A unique value that has a JSON form, which the library's own has not.
class JsonValue final : public Object<JsonValue, IJSONObjectSerialize> {
 public:
  static constexpr CLSID kClassID = GuidFromText("0B0D5E1C-54F6-4E0B-8A43-7C1E9B2F6D35");

  // Aggregates the library's record, with this object as the outer one. COM lets an aggregated
  // object be created only through IUnknown, so its other interfaces are asked for later, from
  // `inner_`.
  JsonValue() { QvCreateInstance(CLSID_UniqueValueInfo, Controlling(), kAnyContext, IID_IUnknown, inner_.PutVoid()); }

  // Only the record's own interface comes from the inner object; the base class answers for the
  // others, IJSONObjectSerialize among them.
  HRESULT InternalQueryInterface(REFIID iid, void** out) override {
    return iid == IID_IUniqueValueInfo ? inner_->QueryInterface(iid, out) : Object::InternalQueryInterface(iid, out);
  }
  HRESULT ToJSON(IPropertySet*, IJSONWriter* writer) override {
    return writer->WriteString(BString{L"value"},
                               BString{Get(As<IUniqueValueInfo>(inner_), &IUniqueValueInfo::get_Value)});
  }
  HRESULT FromJSON(IPropertySet*, IJSONReader* reader) override {
    BString value;
    RETURN_IF_FAILED(reader->ReadString(BString{L"value"}, value.Put()));
    return As<IUniqueValueInfo>(inner_)->put_Value(value);
  }

 private:
  ComPtr<IUnknown> inner_;
};

TEST_F(RecordArray, WritesAndReadsTheElementsThatHaveAJsonForm) {
  DWORD cookie = 0;
  ASSERT_OK(CoRegisterClassObject(JsonValue::kClassID, Make<ClassFactory<JsonValue>>(), CLSCTX_INPROC_SERVER,
                                  REGCLS_MULTIPLEUSE, &cookie));
  // Revokes the class on every way out of the test, a failed assertion included. It has to follow
  // the registration, which fills in the cookie.
  const ScopeExit revoke{[&] { CoRevokeClassObject(cookie); }};
  const auto json = Create<IJSONSerializer>(CLSID_JSONSerializer);
  json->RegisterType(BString{L"UniqueValueInfo"}, JsonValue::kClassID);

  const auto element = As<IUniqueValueInfo>(Make<JsonValue>());
  element->put_Value(BString{L"a"});
  // Has no JSON form, so it is missing from the text that is written, without an error.
  infos->Add(ValueInfo(L"plain"));
  infos->Add(element);
  EXPECT_EQ(Get(json, &IJSONSerializer::WriteToString, infos, nullptr), LR"([{"value":"a"}])");

  const auto read_ignoring = [&](const Variant& ignore) {
    const auto options = host::MakePropertySet({{L"IgnoreMissingArrayElements", ignore}});
    return json->ReadFromString(BString{LR"([{"value":"b"}, 5, {"value":"c"}])"}, options, infos);
  };
  // The 5 in the array is no record. Only a Boolean true lets the reader pass over it; the number
  // 1 does not, and the read fails.
  EXPECT_HR(read_ignoring(Variant{1}), E_FAIL);
  EXPECT_OK(read_ignoring(Variant{true}));
  // The elements read replace those that the array held before.
  EXPECT_THAT(ValuesOf(infos), ElementsAre(L"b", L"c"));
}

}  // namespace
}  // namespace quor::test
