/*
 * Wraps registry keys in objects that close them at the end of their scope. A key that could not
 * be created or opened is held as null, and reads and writes on it report failure without reaching
 * the registry. DeleteKeyTree builds on this to delete a tree from its leaves up.
 */
#include "qvcore/registry.h"

namespace quor {

CRegKey CRegKey::Create(HKEY parent, const String& path) {
  HKEY key = nullptr;
  const bool created = parent && RegCreateKeyExW(parent, path.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                                                 &key, nullptr) == ERROR_SUCCESS;
  return CRegKey{created ? key : nullptr};
}

CRegKey CRegKey::Open(HKEY parent, const String& path, REGSAM access) {
  HKEY key = nullptr;
  const bool opened = parent && RegOpenKeyExW(parent, path.c_str(), 0, access, &key) == ERROR_SUCCESS;
  return CRegKey{opened ? key : nullptr};
}

CRegKey::~CRegKey() {
  if (key_) RegCloseKey(key_);
}

bool CRegKey::SetText(const wchar_t* name, const String& text) const {
  const auto size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  return key_ &&
         RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), size) == ERROR_SUCCESS;
}

bool CRegKey::SetNumber(const wchar_t* name, DWORD number) const {
  return key_ && RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number) ==
                     ERROR_SUCCESS;
}

std::optional<String> CRegKey::Text(const wchar_t* name) const {
  DWORD type = 0;
  DWORD size = 0;
  if (!key_ || RegQueryValueExW(key_, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
    return std::nullopt;
  // Stored text may lack its terminator, so room for one more zero is added: 6 bytes give 3 + 1
  // characters. If the value has grown since its size was asked, the second query fails and
  // nothing is returned.
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(key_, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
    return std::nullopt;
  return String{text.c_str()};
}

std::optional<DWORD> CRegKey::Number(const wchar_t* name) const {
  DWORD type = 0;
  DWORD number = 0;
  DWORD size = sizeof number;
  const bool read =
      key_ && RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size) == ERROR_SUCCESS;
  return read && type == REG_DWORD ? std::optional{number} : std::nullopt;
}

bool DeleteKeyTree(HKEY parent, const String& path) {
  {
    // The block closes the handle first, since a deleted key lingers until its last handle is
    // closed.
    const CRegKey key = CRegKey::Open(parent, path, KEY_ALL_ACCESS);
    if (!key) return false;
    wchar_t child[MAX_PATH + 1];
    // Index 0 is asked each time, because deleting a child moves the others down. The size is
    // reset since the call overwrites it with the name's length.
    for (DWORD size = std::size(child);
         RegEnumKeyExW(key, 0, child, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         size = std::size(child)) {
      // Without the break, a child that cannot be deleted would come back at index 0 forever.
      // RegDeleteKeyW then fails on the remaining subkey, which gives false.
      if (!DeleteKeyTree(key, child)) break;
    }
  }
  return RegDeleteKeyW(parent, path.c_str()) == ERROR_SUCCESS;
}

}  // namespace quor
