#include "qvcore/class_factory.h"
#include "qvcore/clone.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

/// Exists from document version 4 on, and refuses to load a negative number.
class Box final : public Object<Box, QVClone> {
 public:
  static constexpr CLSID kClassID = GuidFromText("0B0B0B0B-1111-4222-8333-444444444444");
  static constexpr SHORT kStreamVersions[] = {-1, -1, -1, -1, 1};

  explicit Box(LONG number = 0, IUnknown* content = nullptr) : number(number), content(content) {}
  ~Box() override { As<IClone>(this); }  // an object may use itself while it dies

  HRESULT Save(IStream* stream, BOOL) override {
    return StreamWriter{stream, kStreamVersions}.Long(number).Object(content).Result();
  }
  HRESULT Load(IStream* stream) override {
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

class Persistence : public testing::Test {
 protected:
  Persistence() {
    CoRegisterClassObject(Box::kClassID, Make<ClassFactory<Box>>(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_);
  }
  ~Persistence() override { CoRevokeClassObject(cookie_); }

  static Bytes Framed(const ComPtr<Box>& box, quorTelvarVersion version = quorTelvarVersionCurrent) {
    return BytesOf([&](StreamWriter& out) { out.Object(AsClone(box)); }, version);
  }

 private:
  DWORD cookie_ = 0;
};

TEST_F(Persistence, AnObjectThatSavesNothingIsWrittenAsNull) {
  EXPECT_EQ(Framed(Make<Box>(1), quorTelvarVersion3), Bytes(20, 0));
  EXPECT_EQ(Framed(Make<Box>(1), quorTelvarVersion4)[sizeof(CLSID)], 26);
}

TEST_F(Persistence, AWholeObjectThatCannotLoadIsSkippedButACutOneIsNot) {
  Bytes unknown_class = Framed(Make<Box>(1));
  unknown_class[0] ^= 1;
  for (Bytes bytes : {unknown_class, Framed(Make<Box>(-1))}) {
    ComPtr<IUnknown> object;
    const auto stream = Make<TestStream>(bytes);
    EXPECT_HR(ExtraSafeReadObject(object.PutVoid(), IID_IUnknown, stream), S_FALSE);
    EXPECT_EQ(stream->Position(), bytes.size());
    bytes.pop_back();
    EXPECT_TRUE(FAILED(ExtraSafeReadObject(object.PutVoid(), IID_IUnknown, Make<TestStream>(bytes))));
  }
}

TEST_F(Persistence, RefusesCyclesAndEndlessNesting) {
  const auto box = Make<Box>();
  box->content = AsClone(box);
  EXPECT_HR(SaveObject(AsClone(box), Make<TestStream>(), FALSE), E_FAIL);
  box->content.Reset();

  const Bytes nested = BytesOf([](StreamWriter& out) {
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
  inner->number = 3;
  EXPECT_FALSE(Get(copy, &IClone::IsEqual, box));
  EXPECT_OK(copy->Assign(box));
  EXPECT_TRUE(Get(copy, &IClone::IsEqual, box));
  EXPECT_HR(copy->Assign(Make<Box>(-1)), E_ABORT);
}

}  // namespace
}  // namespace quor::test
