/*
 * Checks the settings object that selection shares within a thread: its lifetime, its colour, and
 * its stream in each version. Expected streams are written by hand in DefaultStream and compared
 * byte for byte with what the environment saves. FlipFlags moves the settings that later versions
 * added away from their defaults, so that a load which leaves one untouched shows up. Tests that
 * need a new environment run on a thread of their own, which has to drop it before it leaves COM.
 */
#include "plotra/selection_environment.h"

#include <thread>

#include "plotra/host/color.h"
#include "tests/support/latch.h"
#include "tests/support/registered_class.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

ComPtr<ISelectionEnvironment> Environment() { return Create<ISelectionEnvironment>(CLSID_SelectionEnvironment); }

/// The stream of a new environment with that colour, up to the fields of `version`.
Bytes DefaultStream(SHORT version, IColor* color) {
  // Each version appends to the one before. Version 3, for example, ends after the flag that
  // follows 2000, and both -1 and 1 end with the colour.
  return BytesOf([&](StreamWriter& out) {
    out.Short(version).Long(1).Double(0).Long(1).Double(0).Long(1).Double(0).Long(0).Long(3).Object(color);
    if (version >= 2) out.Bool(true).Long(2000);
    if (version >= 3) out.Bool(true);
    if (version >= 4) out.Bool(true);
    if (version >= 5) out.Bool(false);
  });
}

// Gives these five settings the opposite of their defaults: the threshold goes from 2000 to 0, the
// symbols flag from false to true, and the other flags from true to false.
void FlipFlags(ISelectionEnvironment* environment) {
  EXPECT_OK(As<ISelectionEnvironmentThreshold>(environment)->put_ThresholdEnabled(VARIANT_FALSE));
  EXPECT_OK(As<ISelectionEnvironmentThreshold>(environment)->put_Threshold(0));
  EXPECT_OK(As<ISelectionEnvironmentStorage>(environment)->put_StorageFlag(VARIANT_FALSE));
  EXPECT_OK(As<ISelectionEnvironmentLayer>(environment)->put_LayerFlag(VARIANT_FALSE));
  EXPECT_OK(As<ISelectionEnvironmentSymbols>(environment)->put_SymbolsFlag(VARIANT_TRUE));
}

TEST(SelectionEnvironment, IsOneObjectForEachThread) {
  auto own = Environment();
  EXPECT_EQ(own.Get(), Environment().Get());
  Latch created{1};
  Latch may_end{1};
  // Just the address of the first environment goes to the other thread, for comparison; no call is
  // made through it from there.
  std::thread other{[&, first = own.Get()] {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    EXPECT_THAT(Environment().Get(), testing::AllOf(testing::NotNull(), testing::Ne(first)));
    created.CountDown();
    may_end.Wait();
    EXPECT_OK(Library().Call("DllCanUnloadNow"));
    CoUninitialize();
  }};
  created.Wait();
  // The own reference goes first, so that the environment of the other thread, held alive by
  // `may_end`, is what still keeps the library loaded. Once that thread has made the same call,
  // the answer is S_OK.
  own.Reset();
  EXPECT_HR(Library().Call("DllCanUnloadNow"), S_FALSE) << "only the other thread can drop its own";
  may_end.CountDown();
  other.join();
}

TEST(SelectionEnvironment, SetsItsColourThroughTheRgbInterface) {
  // Offers IColor and no interface beyond it, so the environment has no way to set its default
  // colour, and 0x123456 remains.
  struct PlainColor final : Object<PlainColor, IColor> {
    HRESULT put_RGB(COLORREF rgb) override { return Store(rgb_, rgb); }
    HRESULT get_RGB(COLORREF* rgb) override { return Answer(rgb, rgb_); }
    HRESULT put_IsEmpty(VARIANT_BOOL /*empty*/) override { return S_OK; }
    HRESULT get_IsEmpty(VARIANT_BOOL* empty) override { return Answer(empty, VARIANT_FALSE); }
    COLORREF rgb_ = 0x123456;
  };
  std::thread other{[] {  // whose environment is new
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
      // The registration has to be in place before the environment makes its colour. The block
      // releases both it and the colour before the thread leaves COM.
      const RegisteredClass plain{CLSID_RgbColor, [] { return As<IUnknown>(Make<PlainColor>()); }};
      const auto color = Get(Environment(), &ISelectionEnvironment::get_SelectionColor);
      EXPECT_EQ(Get(color, &IColor::get_RGB), 0x123456u) << "a colour without the RGB interface keeps its value";
    }
    EXPECT_OK(Library().Call("DllCanUnloadNow"));
    CoUninitialize();
  }};
  other.join();
}

TEST(SelectionEnvironment, SavesItsDefaultsInTheFormOfTheDocument) {
  const auto environment = Environment();
  const auto color = Get(environment, &ISelectionEnvironment::get_SelectionColor);
  // A COLORREF keeps blue in the high byte, so this is cyan: red 0, green 255, blue 255.
  EXPECT_EQ(Get(color, &IColor::get_RGB), 0xFFFF00u);
  // The refused value must leave no trace: the streams below still hold 2000.
  EXPECT_HR(As<ISelectionEnvironmentThreshold>(environment)->put_Threshold(-1), E_INVALIDARG);
  // A document of version 3 gets stream version 4, which lacks the last flag; version 4 gets the
  // full stream 5.
  EXPECT_EQ(Save(environment, quorTelvarVersion3), DefaultStream(4, color));
  EXPECT_EQ(Save(environment, quorTelvarVersion4), DefaultStream(5, color));
  ExpectStreamFailuresReported(environment);
}

TEST(SelectionEnvironment, KeepsEachSettingInItsOwnPlace) {
  const auto environment = Environment();
  const Bytes defaults = Save(environment);
  // The numbers all differ, so two settings that changed places in the stream would be noticed.
  environment->put_Choice1(11);
  environment->put_Amount1(1.5);
  environment->put_Choice2(12);
  environment->put_Amount2(2.5);
  environment->put_Choice3(13);
  environment->put_Amount3(3.5);
  environment->put_Choice4(14);
  environment->put_Choice5(15);
  environment->putref_SelectionColor(nullptr);
  FlipFlags(environment);
  const Bytes changed = BytesOf([](StreamWriter& out) {
    out.Short(5).Long(11).Double(1.5).Long(12).Double(2.5).Long(13).Double(3.5).Long(14).Long(15).Object(nullptr);
    out.Bool(false).Long(0).Bool(false).Bool(false).Bool(true);
  });
  EXPECT_EQ(Save(environment), changed);
  // Loading the defaults in between wipes the changed values, so the last comparison can succeed
  // only through the second load.
  ASSERT_OK(Load(environment, defaults));
  ASSERT_OK(Load(environment, changed));
  EXPECT_EQ(Save(environment), changed);
}

TEST(SelectionEnvironment, ResetsWhatAnOlderStreamLacks) {
  const auto environment = Environment();
  for (const SHORT version : {-1, 1, 2, 3, 4}) {
    // Flipped again for each version, since the load before has put the defaults back. With
    // version 3, the threshold and one flag come from the stream, and the last two flags have to
    // be reset by the load.
    FlipFlags(environment);
    ASSERT_OK(Load(environment, DefaultStream(version, nullptr)));
    EXPECT_EQ(Save(environment), DefaultStream(5, nullptr)) << version;
  }
  // Version 6 is one past the newest, and an empty stream does not even hold a version.
  EXPECT_HR(Load(environment, DefaultStream(6, nullptr)), E_FAIL);
  EXPECT_HR(Load(environment, {}), E_FAIL);
}

}  // namespace
}  // namespace quor::test
