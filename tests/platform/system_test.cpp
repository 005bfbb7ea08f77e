/*
 * Checks Windows calls for text conversion, letter case, environment variables, GUIDs, the
 * registry, component categories and COM activation, and then the program's own MappedFile. The
 * tests do not build on each other, but the registry and category ones write real keys and have to
 * remove them again. The activation tests lend an existing class's factory to kClass and expect
 * kClass to be unknown once it is revoked. They enter no apartment for the test's own thread, so
 * it must be in one already.
 */
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "platform/mapped_file.h"
#include "tests/platform/scratch_file.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

constexpr CLSID kClass{0x5B1C9E70, 0x42A3, 0x4D86, {0x9F, 0x01, 0xAB, 0xCD, 0xEF, 0x23, 0x45, 0x67}};
constexpr CATID kCategory{0x5B1C9E71, 0x42A3, 0x4D86, {0x9F, 0x01, 0xAB, 0xCD, 0xEF, 0x23, 0x45, 0x67}};
constexpr wchar_t kClassText[] = L"{5B1C9E70-42A3-4D86-9F01-ABCDEF234567}";

// Asks for the length with no buffer first, then converts into a string of that size. The byte
// count is passed explicitly, so no terminator is converted or counted.
std::wstring Decode(UINT code_page, const std::string& bytes) {
  const auto count = static_cast<int>(bytes.size());
  std::wstring text(MultiByteToWideChar(code_page, 0, bytes.data(), count, nullptr, 0), L'\0');
  MultiByteToWideChar(code_page, 0, bytes.data(), count, text.data(), static_cast<int>(text.size()));
  return text;
}

// The buffer holds 64 bytes, which bounds the texts that can be passed. The result is built from
// the returned count, since no terminator is written.
std::string Encode(UINT code_page, const std::wstring& text) {
  char bytes[64];
  const int count = WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), bytes, sizeof bytes,
                                        nullptr, nullptr);
  return {bytes, bytes + count};
}

TEST(CodePages, ConvertBothWays) {
  const struct {
    UINT code_page;
    std::string bytes;
    std::wstring text;
  } cases[] = {
      {1252, "\x80 caf\xE9", L"\u20AC caf\u00E9"},
      {1251, "\xCC\xE8\xF0", L"\u041C\u0438\u0440"},
      {1255, "\xE0\xE1", L"\u05D0\u05D1"},
      {437, "\x81", L"\u00FC"},
      {28592, "\xB1", L"\u0105"},
      {932, "\x93\x8C\x8B\x9E", L"\u6771\u4EAC"},
      {CP_UTF8, "\xC3\xA9\xF0\x9F\x8C\x8D", L"\u00E9\U0001F30D"},
  };
  for (const auto& [code_page, bytes, text] : cases) {
    EXPECT_EQ(Decode(code_page, bytes), text) << code_page;
    EXPECT_EQ(Encode(code_page, text), bytes) << code_page;
  }
}

TEST(CodePages, ReplaceOrRefuseWhatTheyCannotConvert) {
  EXPECT_EQ(Encode(1252, L"a\u6771b"), "a?b");
  EXPECT_EQ(Decode(CP_UTF8, "a\xFFz"), L"a\uFFFDz");
  wchar_t text[2];
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xFF", 1, text, 2), 0);
  // A length of -1 includes the terminator, so "ab" needs three units and the buffer has two. The
  // error code is read right after, before another call can replace it.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", -1, text, 2), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
  EXPECT_EQ(MultiByteToWideChar(12345, 0, "a", 1, text, 2), 0);
}

TEST(LetterCase, ReachesBeyondAscii) {
  std::wstring text = L"a\u00C9\u0436";
  CharUpperBuffW(text.data(), 3);
  EXPECT_EQ(text, L"A\u00C9\u0416");
  CharLowerBuffW(text.data(), 3);
  EXPECT_EQ(text, L"a\u00E9\u0436");
}

TEST(Environment, ExpandsOnlyKnownVariables) {
  std::wstring text(0x4000, L'\0');
  // The returned length counts the terminator, hence the -1. The unknown name keeps its percent
  // signs, and so does the lone sign after 100.
  text.resize(ExpandEnvironmentStringsW(L"%PLOTRA_UNSET%|%PATH%|100%", text.data(), 0x4000) - 1);
  EXPECT_TRUE(text.starts_with(L"%PLOTRA_UNSET%|") && text.ends_with(L"|100%"));
  EXPECT_EQ(text.find(L"%PATH%"), text.npos);
}

TEST(Guids, TurnIntoTextAndBack) {
  wchar_t text[std::size(kClassText)];
  // Both sides count the terminator: 38 characters of text and one more make 39.
  ASSERT_EQ(StringFromGUID2(kClass, text, std::size(text)), std::ssize(text));
  EXPECT_STREQ(text, kClassText);
  CLSID parsed{};
  EXPECT_OK(CLSIDFromString(L"{5b1c9e70-42a3-4d86-9f01-abcdef234567}", &parsed));
  EXPECT_TRUE(parsed == kClass);
  EXPECT_HR(CLSIDFromString(L"{5B1C9E70-42A3-4D86-9F01-ABCDEF23456G}", &parsed), CO_E_CLASSSTRING);
}

TEST(Registry, KeepsValuesUnderNamesOfAnyCaseAndDeletesOnlyLeaves) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\PlotraTest\\Leaf", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  const BYTE stored[] = {1, 2, 3};
  EXPECT_EQ(RegSetValueExW(key, L"Value", 0, REG_BINARY, stored, sizeof stored), ERROR_SUCCESS);
  RegCloseKey(key);

  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\plotratest\\leaf", 0, KEY_READ, &key), ERROR_SUCCESS);
  BYTE read[3] = {};
  // Two bytes are too few for the three stored. The failed query writes the needed size, 3, into
  // this variable, which lets the same call succeed next.
  DWORD size = 2;
  EXPECT_EQ(RegQueryValueExW(key, L"VALUE", nullptr, nullptr, read, &size), ERROR_MORE_DATA);
  EXPECT_EQ(RegQueryValueExW(key, L"VALUE", nullptr, nullptr, read, &size), ERROR_SUCCESS);
  EXPECT_THAT(read, ElementsAre(1, 2, 3));
  RegCloseKey(key);

  // The key still has the subkey Leaf, so the plain delete is refused; the tree delete removes
  // both and cleans up for the next run.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\PlotraTest"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PlotraTest"), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\PlotraTest\\Leaf", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST(Categories, ListAClassOnlyWhileItIsRegistered) {
  ComPtr<ICatRegister> registrar;
  ComPtr<ICatInformation> information;
  ASSERT_OK(
      CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_ALL, IID_ICatRegister, registrar.PutVoid()));
  ASSERT_OK(registrar->QueryInterface(IID_ICatInformation, information.PutVoid()));
  CATID category = kCategory;
  const auto members = [&] {
    ComPtr<IEnumGUID> classes;
    EXPECT_OK(information->EnumClassesOfCategories(1, &category, 0, nullptr, classes.Put()));
    std::vector<CLSID> found;
    for (CLSID clsid; classes->Next(1, &clsid, nullptr) == S_OK;) found.push_back(clsid);
    return found;
  };

  ASSERT_OK(registrar->RegisterClassImplCategories(kClass, 1, &category));
  EXPECT_TRUE(members() == std::vector{kClass});
  ASSERT_OK(registrar->UnRegisterClassImplCategories(kClass, 1, &category));
  EXPECT_TRUE(members().empty());
  // Unregistering the category leaves the class's own key behind, so it is removed here by hand.
  RegDeleteTreeW(HKEY_CLASSES_ROOT, (std::wstring{L"CLSID\\"} + kClassText).c_str());
}

TEST(Activation, UsesARegisteredClassObjectUntilItIsRevoked) {
  ComPtr<IUnknown> factory;
  ComPtr<IPersist> object;
  // Borrows the class object of a class that exists already: creating kClass then goes through
  // this factory, so the test needs none of its own.
  ASSERT_OK(CoGetClassObject(CLSID_FeatureIDSet, CLSCTX_INPROC_SERVER, nullptr, IID_IUnknown, factory.PutVoid()));
  const auto create = [&] {
    return CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, IID_IPersist, object.PutVoid());
  };
  DWORD cookie = 0;
  ASSERT_OK(CoRegisterClassObject(kClass, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie));
  EXPECT_OK(create());
  EXPECT_OK(CoRevokeClassObject(cookie));
  EXPECT_HR(create(), REGDB_E_CLASSNOTREG);
}

// A thread in no apartment, while none is multithreaded, gets nothing made; a class object that a thread registers is
// found, and revoked, in that thread's apartment only.
TEST(Activation, KeepsARegisteredClassObjectToItsApartment) {
  ComPtr<IUnknown> factory;
  ASSERT_OK(CoGetClassObject(CLSID_FeatureIDSet, CLSCTX_INPROC_SERVER, nullptr, IID_IUnknown, factory.PutVoid()));
  DWORD cookie = 0;
  ASSERT_OK(CoRegisterClassObject(kClass, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie));
  const auto create = [] {
    ComPtr<IPersist> object;
    return CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, IID_IPersist, object.PutVoid());
  };
  struct {
    HRESULT outside, single, revoked, multi;
  } other{};
  // The order matters: the first call must come before the thread enters an apartment, and the
  // thread has to leave the single-threaded one before it can enter the other.
  std::thread{[&] {
    other.outside = create();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    other.single = create();
    other.revoked = CoRevokeClassObject(cookie);
    CoUninitialize();
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    other.multi = create();
    CoUninitialize();
  }}.join();
  EXPECT_HR(other.outside, CO_E_NOTINITIALIZED);
  EXPECT_HR(other.single, REGDB_E_CLASSNOTREG);
  EXPECT_HR(other.revoked, RPC_E_WRONG_THREAD);
  EXPECT_HR(other.multi, REGDB_E_CLASSNOTREG);
  // The refused revoke must have left the registration in place, so the first thread can still
  // create, and then revoke with the same cookie.
  EXPECT_OK(create());
  EXPECT_OK(CoRevokeClassObject(cookie));
}

// An apartment that ends revokes the class objects that were registered in it: a single-threaded one as its thread
// leaves it, the multithreaded one as its last thread does. The thread that comes back finds none.
TEST(Activation, RevokesTheClassObjectsOfAnApartmentAsItEnds) {
  const auto create = [] {
    ComPtr<IPersist> object;
    return CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, IID_IPersist, object.PutVoid());
  };
  struct Round {
    HRESULT registered, found, again, revoked;
  };
  const auto round_in = [&](DWORD model) {
    Round round{};
    CoInitializeEx(nullptr, model);
    ComPtr<IUnknown> factory;
    DWORD cookie = 0;
    // E_FAIL stands for a missing factory, so that registration is not tried with a null pointer.
    round.registered =
        FAILED(CoGetClassObject(CLSID_FeatureIDSet, CLSCTX_INPROC_SERVER, nullptr, IID_IUnknown, factory.PutVoid()))
            ? E_FAIL
            : CoRegisterClassObject(kClass, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    // Drops the local reference while the apartment still exists, since a release after
    // CoUninitialize would come too late; the registration holds its own.
    factory = nullptr;
    round.found = create();
    CoUninitialize();
    CoInitializeEx(nullptr, model);
    round.again = create();
    round.revoked = CoRevokeClassObject(cookie);
    CoUninitialize();
    return round;
  };
  for (const DWORD model : {COINIT_APARTMENTTHREADED, COINIT_MULTITHREADED}) {
    SCOPED_TRACE(model);
    Round round{};
    // Runs on a thread of its own, so that leaving the apartment there ends it and the test's own
    // apartment is untouched.
    std::thread{[&] { round = round_in(model); }}.join();
    EXPECT_OK(round.registered);
    EXPECT_OK(round.found);
    EXPECT_HR(round.again, REGDB_E_CLASSNOTREG);
    EXPECT_HR(round.revoked, E_INVALIDARG);
  }
}

TEST(MappedFile, ShowsAFilesBytesAndRefusesWhatIsNoFile) {
  ScratchFile file;
  // ScratchFile only picks a name, so no file exists until the first Write.
  EXPECT_FALSE(MappedFile{file.Path()}.IsOpen());
  EXPECT_FALSE(MappedFile{file.Path().parent_path()}.IsOpen());
  file.Write("");
  // An empty file counts as open, although Windows refuses to map zero bytes.
  EXPECT_TRUE(MappedFile{file.Path()}.IsOpen());
  file.Write("ab");
  MappedFile moved;
  // The temporary is gone after this statement, so the mapping must have passed to the new owner
  // for the bytes to be readable.
  moved = MappedFile{file.Path()};
  EXPECT_TRUE(std::ranges::equal(moved.Bytes(), std::vector{std::byte{'a'}, std::byte{'b'}}));
}

}  // namespace
}  // namespace quor::test
