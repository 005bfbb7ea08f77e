/*
 * Drives the library through its exported entry points and COM: registration, class factories, the
 * unload check and aggregation. The tests share the registry and the library's count of what is in
 * use, so each has to leave the classes registered and its objects and locks released. The first
 * test takes the registration away and relies on a scope guard to put it back for those that
 * follow. Another compares the registry with kLibraryClasses, so a class added to one must be
 * added to the other.
 */
#include <algorithm>

#include "plotra/feature_id_set.h"
#include "qvcore/registry.h"
#include "tests/support/aggregator.h"
#include "tests/support/classes.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

// A null name asks for the key's default value. A missing key gives an empty optional, which the
// callers use to tell whether the key exists.
std::optional<String> RegistryText(const String& key, const wchar_t* name = nullptr) {
  return CRegKey::Open(HKEY_CLASSES_ROOT, key).Text(name);
}

ComPtr<IClassFactory> FactoryOf(REFCLSID class_id) {
  ComPtr<IClassFactory> factory;
  EXPECT_OK(CoGetClassObject(class_id, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, factory.PutVoid()));
  return factory;
}

TEST(Server, RegistersCreatesAndLeavesNoKeyBehind) {
  const String id = L"{D5BB4B88-E0A1-11D2-9F4D-00C04F6BC78E}";
  const String key = L"CLSID\\" + id;
  ASSERT_OK(Library().Call("quorDllRegisterServer"));  // for the second time
  // The guard also runs when an ASSERT leaves the test early. Without it, later tests would find
  // no registered classes.
  const ScopeExit register_again{[] { Library().Call("quorDllRegisterServer"); }};

  EXPECT_EQ(RegistryText(key), L"quorPlotra.FeatureIDSet");
  EXPECT_EQ(RegistryText(key + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
  EXPECT_EQ(RegistryText(key + L"\\TypeLib"), L"{A1B22270-E7FF-4C83-BD77-760E3F6AE887}");
  EXPECT_EQ(RegistryText(L"quorPlotra.FeatureIDSet\\CurVer"), L"quorPlotra.FeatureIDSet.1");
  EXPECT_EQ(RegistryText(L"quorPlotra.FeatureIDSet.1\\CLSID"), id);
  EXPECT_TRUE(
      CRegKey::Open(HKEY_CLASSES_ROOT, key + L"\\Implemented Categories\\{40FC6ED5-2438-11CF-A3DB-080036F12502}"));

  ComPtr<IFeatureIDSet> set;
  ASSERT_OK(CoCreateInstance(CLSID_FeatureIDSet, nullptr, CLSCTX_INPROC_SERVER, IID_IFeatureIDSet, set.PutVoid()));
  // The second interface alone must keep the object alive once set is gone, and with it the
  // library loaded: S_FALSE until tear_off is released too.
  auto tear_off = As<IClassID>(set);
  set.Reset();
  EXPECT_EQ(Get(tear_off, &IClassID::GetProgID), L"quorPlotra.FeatureIDSet.1");
  EXPECT_HR(Library().Call("DllCanUnloadNow"), S_FALSE);
  tear_off.Reset();
  EXPECT_OK(Library().Call("DllCanUnloadNow"));

  // The plain export reports success but removes nothing, as the next line shows. Only the
  // prefixed one deletes the keys, and it succeeds again when they are already gone.
  EXPECT_OK(Library().Call("DllUnregisterServer"));
  EXPECT_TRUE(RegistryText(key));
  EXPECT_OK(Library().Call("quorDllUnregisterServer"));
  EXPECT_OK(Library().Call("quorDllUnregisterServer"));
  // Likewise a success without effect: the loop below still finds no keys.
  EXPECT_OK(Library().Call("DllRegisterServer"));
  for (const String& gone : {key, String{L"quorPlotra.FeatureIDSet"}, String{L"quorPlotra.FeatureIDSet.1"}}) {
    EXPECT_FALSE(CRegKey::Open(HKEY_CLASSES_ROOT, gone)) << ToUtf8(gone);
  }
}

// The tests that walk every class, the saved bytes' among them, walk those that the library registers.
TEST(Server, RegistersTheClassesThatTheTestsKnow) {
  std::vector<String> registered;
  for (DWORD index = 0;; ++index) {
    wchar_t name[256];
    // RegEnumKeyExW replaces the buffer size with the length of the name, so it has to be set anew
    // on each pass.
    DWORD length = std::size(name);
    const LSTATUS status = RegEnumKeyExW(HKEY_CLASSES_ROOT, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    const std::wstring_view key{name, length};
    // The suffix picks the versioned name, so a class that also has a key without a version is
    // counted once. A key that lacks its CLSID adds "?" and makes the comparison fail.
    if (status == ERROR_SUCCESS && key.starts_with(L"quorPlotra.") && key.ends_with(L".1"))
      registered.push_back(RegistryText(String{key} + L"\\CLSID").value_or(L"?"));
  }
  std::vector<String> known;
  for (const LibraryClass& known_class : kLibraryClasses) known.push_back(GuidToText(known_class.id));
  std::ranges::sort(registered);
  std::ranges::sort(known);
  EXPECT_EQ(registered, known);
}

TEST(Server, RefusesWhatItCannotCreate) {
  ComPtr<IUnknown> object;
  const auto get_class_object = Library().Export<HRESULT(REFCLSID, REFIID, void**)>("DllGetClassObject");
  EXPECT_HR(get_class_object(CLSID{}, IID_IClassFactory, object.PutVoid()), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_HR(get_class_object(CLSID_FeatureIDSet, IID_ISingleton, object.PutVoid()), E_NOINTERFACE);

  const auto factory = FactoryOf(CLSID_FeatureIDSet);
  EXPECT_HR(factory->CreateInstance(nullptr, IID_IClone, object.PutVoid()), E_NOINTERFACE);
  // The factory merely serves as some outer object. An aggregated object may be asked only for
  // IUnknown at its creation, so IFeatureIDSet is refused.
  EXPECT_HR(factory->CreateInstance(factory, IID_IFeatureIDSet, object.PutVoid()), CLASS_E_NOAGGREGATION);
  EXPECT_HR(factory->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);
}

TEST(Server, StaysLoadedWhileLocked) {
  const auto factory = FactoryOf(CLSID_FeatureIDSet);
  EXPECT_OK(factory->LockServer(TRUE));
  EXPECT_HR(Library().Call("DllCanUnloadNow"), S_FALSE);
  EXPECT_OK(factory->LockServer(FALSE));
  // The factory is still held here, so a reference to it does not keep the library loaded; only
  // the lock did.
  EXPECT_OK(Library().Call("DllCanUnloadNow"));
}

TEST(Aggregation, InterfacesCountOnTheOuterObject) {
  const auto outer = Make<Aggregator<IPersist>>(CLSID_FeatureIDSet);
  const auto set = As<IFeatureIDSet>(outer);
  ASSERT_TRUE(set);
  // One reference is outer's own and one is set's: the inner interface passes its counting to the
  // outer object.
  EXPECT_EQ(outer->ReferenceCount(), 2U);
  EXPECT_TRUE(SameObject(set, outer));
  // The inner object's own IUnknown is the exception. It counts for itself, from 1 to 2 and back,
  // and leaves the outer count alone.
  EXPECT_EQ(outer->Aggregated()->AddRef(), 2U);
  EXPECT_EQ(outer->Aggregated()->Release(), 1U);
}

}  // namespace
}  // namespace quor::test
