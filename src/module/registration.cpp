#include "module/registration.h"

#include <algorithm>

#include "module/object_map.h"
#include "qvcore/category.h"
#include "qvcore/registry.h"

namespace quor::plotra {
namespace {

constexpr const wchar_t* kProgIdPrefix = L"quorPlotra";
constexpr const wchar_t* kTypeLibrary = L"{A1B22270-E7FF-4C83-BD77-760E3F6AE887}";
constexpr LONG kProgIdVersion = 1;
constexpr GUID kProgrammableCategory = GuidFromText("40FC6ED5-2438-11CF-A3DB-080036F12502");

String ClassKey(REFCLSID class_id) { return String::Format(L"CLSID\\%s", GuidToText(class_id)); }

String ProgId(const String& prefix, const wchar_t* name) { return String::Format(L"%s.%s", prefix, name); }

String VersionedProgId(const String& prefix, const wchar_t* name) {
  return String::Format(L"%s.%s.%ld", prefix, name, kProgIdVersion);
}

/// Nothing when the path is unknown or does not fit.
std::optional<String> ModulePath(HMODULE library) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(library, path, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::optional<String>{path} : std::nullopt;
}

// The prefix is taken from the registry, so that a registration under another prefix goes too.
bool UnregisterComClass(const wchar_t* name, REFCLSID class_id) {
  LPOLESTR registered = nullptr;
  if (FAILED(ProgIDFromCLSID(class_id, &registered))) return true;
  const ScopeExit free{[registered] { CoTaskMemFree(registered); }};
  const StringArray pieces = Split(registered, L".");
  if (pieces.size() == 1) return true;
  return DeleteKeyTree(HKEY_CLASSES_ROOT, ClassKey(class_id)) &&
         DeleteKeyTree(HKEY_CLASSES_ROOT, ProgId(pieces.front(), name)) &&
         DeleteKeyTree(HKEY_CLASSES_ROOT, VersionedProgId(pieces.front(), name));
}

bool RegisterComClassKeys(REFCLSID class_id, const wchar_t* name, const String& path) {
  struct Value {
    String key;
    String text;
    const wchar_t* name = nullptr;
  };
  const String key = ClassKey(class_id);
  const String id = GuidToText(class_id);
  const String prog_id = ProgId(kProgIdPrefix, name);
  const String versioned = VersionedProgId(kProgIdPrefix, name);
  const Value values[] = {
      {key, prog_id},
      {key + L"\\InprocServer32", path},
      {key + L"\\InprocServer32", L"Apartment", L"ThreadingModel"},
      {prog_id, prog_id},
      {prog_id + L"\\CLSID", id},
      {prog_id + L"\\CurVer", versioned},
      {versioned, prog_id},
      {versioned + L"\\CLSID", id},
      {key + L"\\VersionIndependentProgID", prog_id},
      {key + L"\\ProgID", versioned},
      {key + L"\\TypeLib", kTypeLibrary},
  };
  const auto write = [](const Value& value) {
    return CRegKey::Create(HKEY_CLASSES_ROOT, value.key).SetText(value.name, value.text);
  };
  return std::ranges::all_of(values, write);
}

bool RegisterComClass(REFCLSID class_id, const wchar_t* name, const String& path) {
  UnregisterComClass(name, class_id);
  return RegisterComClassKeys(class_id, name, path) &&
         SUCCEEDED(RegisterImplementedCategory(class_id, kProgrammableCategory));
}

}  // namespace

HRESULT RegisterClasses(HMODULE library) {
  const auto path = ModulePath(library);
  if (!path) return SELFREG_E_CLASS;
  for (const ObjectMapEntry& entry : ObjectMap()) {
    if (!RegisterComClass(entry.class_id, entry.name, *path)) return SELFREG_E_CLASS;
    if (entry.category && FAILED(RegisterImplementedCategory(entry.class_id, *entry.category))) return E_FAIL;
  }
  return S_OK;
}

HRESULT UnregisterClasses() {
  for (const ObjectMapEntry& entry : ObjectMap()) {
    // The categories manager may refuse a class that has no key.
    if (entry.category && CRegKey::Open(HKEY_CLASSES_ROOT, ClassKey(entry.class_id)) &&
        FAILED(UnregisterImplementedCategory(entry.class_id, *entry.category))) {
      return E_FAIL;
    }
    if (!UnregisterComClass(entry.name, entry.class_id)) return SELFREG_E_CLASS;
  }
  return S_OK;
}

}  // namespace quor::plotra
