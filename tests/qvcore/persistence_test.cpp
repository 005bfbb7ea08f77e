/*
 * Checks how objects are written to streams, read back and cloned, using two small classes. A
 * saved object is its class ID, a four-byte length and its body; Framed produces these bytes, and
 * the tests compare them or alter them by hand. The fixture registers a factory for both classes,
 * so that a load can make an object from the class ID it reads, and revokes them at the end.
 */
#include "qvcore/class_factory.h"
#include "qvcore/clone.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

/// Exists from document version 4 on, and refuses to load a negative number.
class Box final : public Object<Box, QVClone, SupportedFrom<IDocumentVersionSupport, quorTelvarVersion4>> {
 public:
  static constexpr CLSID kClassID = GuidFromText("0B0B0B0B-1111-4222-8333-444444444444");
  // Only the last entry gives a version to write; document version 3 falls on a -1, and there a
  // Box is saved as null.
  static constexpr SHORT kStreamVersions[] = {-1, -1, -1, -1, 1};

  explicit Box(LONG number = 0, IUnknown* content = nullptr) : number(number), content(content) {}
  ~Box() override { As<IClone>(this); }  // an object may use itself while it dies

  HRESULT Save(IStream* stream, BOOL) override {
    return StreamWriter{stream, kStreamVersions}.Long(number).Object(content).Result();
  }
  HRESULT Load(IStream* stream) override {
    // Reads in the order in which Save writes. The check directly follows the number it judges,
    // and a negative one makes the load fail with E_ABORT.
    return StreamReader{stream, kStreamVersions}
        .Long(number)
        .Then([this] { return number < 0 ? E_ABORT : S_OK; })
        .Object(content)
        .Result();
  }

  LONG number;
  ComPtr<IUnknown> content;
};

IClone* AsClone(const ComPtr<Box>& box) { return box; }

/// Has no state: saves and loads no bytes.
class Plain final : public Object<Plain, IPersistStream> {
 public:
  static constexpr CLSID kClassID = GuidFromText("0B0B0B0B-5555-4666-8777-888888888888");

  HRESULT IsDirty() override { return S_FALSE; }
  HRESULT Load(IStream*) override { return S_OK; }
  HRESULT Save(IStream*, BOOL) override { return S_OK; }
  HRESULT GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
};

class Persistence : public testing::Test {
 protected:
  Persistence() {
    CoRegisterClassObject(Box::kClassID, Make<ClassFactory<Box>>(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_);
    CoRegisterClassObject(Plain::kClassID, Make<ClassFactory<Plain>>(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                          &plain_cookie_);
  }
  ~Persistence() override {
    CoRevokeClassObject(plain_cookie_);
    CoRevokeClassObject(cookie_);
  }

  static Bytes Framed(const ComPtr<Box>& box, quorTelvarVersion version = quorTelvarVersionCurrent) {
    return BytesOf([&](StreamWriter& out) { out.Object(AsClone(box)); }, version);
  }

 private:
  DWORD cookie_ = 0;
  DWORD plain_cookie_ = 0;
};

TEST_F(Persistence, AnObjectThatSavesNothingIsWrittenAsNull) {
  EXPECT_EQ(Framed(Make<Box>(1), quorTelvarVersion3), Bytes(20, 0));
  // This is the low byte of the length: 2 for the stream version, 4 for the number and 20 for the
  // null content make 26.
  EXPECT_EQ(Framed(Make<Box>(1), quorTelvarVersion4)[sizeof(CLSID)], 26);
}

TEST_F(Persistence, AnObjectWithoutStateComesBackAsItsClass) {
  const Bytes saved = BytesOf([](StreamWriter& out) { out.Object(Make<Plain>()).Short(7); });
  EXPECT_EQ(saved, BytesOf([](StreamWriter& out) { out.Guid(Plain::kClassID).Long(0).Short(7); }));
  // An empty body of a class that would read a version, as one that says nothing of its versions leaves it.
  const Bytes empty_box = BytesOf([](StreamWriter& out) { out.Guid(Box::kClassID).Long(0).Short(7); });
  const struct {
    Bytes bytes;
    CLSID class_id;
  } cases[] = {{saved, Plain::kClassID}, {empty_box, Box::kClassID}};
  for (const auto& c : cases) {
    ComPtr<IPersist> object;
    SHORT after = 0;
    EXPECT_OK(StreamReader{Make<TestStream>(c.bytes)}.Object(object).Short(after).Result());
    EXPECT_TRUE(Get(object, &IPersist::GetClassID) == c.class_id);
    // Reading 7 here shows that the load took nothing beyond the empty body.
    EXPECT_EQ(after, 7);
  }
}

TEST_F(Persistence, AWholeObjectThatCannotLoadIsSkippedButACutOneIsNot) {
  Bytes unknown_class = Framed(Make<Box>(1));
  // One changed bit makes a class ID that nothing is registered for, while the Box of -1 is found
  // but refuses its number. Both bodies are whole, so they can be stepped over by their length.
  unknown_class[0] ^= 1;
  for (Bytes bytes : {unknown_class, Framed(Make<Box>(-1))}) {
    ComPtr<IUnknown> object;
    const auto stream = Make<TestStream>(bytes);
    EXPECT_HR(ExtraSafeReadObject(object.PutVoid(), IID_IUnknown, stream), S_FALSE);
    EXPECT_EQ(stream->Position(), bytes.size());
    // Now the length promises one byte more than the stream holds, so the object cannot be
    // skipped.
    bytes.pop_back();
    EXPECT_TRUE(FAILED(ExtraSafeReadObject(object.PutVoid(), IID_IUnknown, Make<TestStream>(bytes))));
  }
}

TEST_F(Persistence, RefusesCyclesAndEndlessNesting) {
  const auto box = Make<Box>();
  box->content = AsClone(box);
  EXPECT_HR(SaveObject(AsClone(box), Make<TestStream>(), FALSE), E_FAIL);
  // The box holds a reference to itself and would not be freed without this.
  box->content.Reset();

  const Bytes nested = BytesOf([](StreamWriter& out) {
    // Each level takes 26 bytes: 16 for the class ID, 4 for the length and 6 for version and
    // number. With n levels left the body is n * 26 less the 20 of its own header, so the
    // innermost has 6.
    for (LONG left = 100'000; left > 0; --left) out.Guid(Box::kClassID).Long(left * 26 - 20).Short(1).Long(0);
  });
  ComPtr<IUnknown> object;
  EXPECT_HR(LoadObject(object.PutVoid(), IID_IUnknown, Make<TestStream>(nested)), E_FAIL);
}

TEST_F(Persistence, ClonesAreDeepEqualAndNotIdentical) {
  const auto inner = Make<Box>(2);
  const auto box = Make<Box>(1, AsClone(inner));
  const auto copy = CloneOf(AsClone(box));
  VARIANT_BOOL identical = VARIANT_TRUE;
  EXPECT_HR(box->IsIdentical(copy, &identical), S_FALSE);
  EXPECT_FALSE(identical);
  EXPECT_TRUE(Get(copy, &IClone::IsEqual, box));
  // Only the box sees this change, since the copy has an inner object of its own that still holds
  // 2.
  inner->number = 3;
  EXPECT_FALSE(Get(copy, &IClone::IsEqual, box));
  EXPECT_OK(copy->Assign(box));
  EXPECT_TRUE(Get(copy, &IClone::IsEqual, box));
  EXPECT_HR(copy->Assign(Make<Box>(-1)), E_ABORT);
}

}  // namespace
}  // namespace quor::test
