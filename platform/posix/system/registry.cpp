/*
 * Keeps a registry in memory, as a tree of keys with values, which starts out with three roots and
 * an empty CLSID key. Calls find their key by handle and path through Read, or through Change when
 * they may alter the tree, and do their work in an action that runs under the registry's mutex.
 * That mutex is not recursive, so an action must reach the registry through Shared and never
 * through Read or Change. Nothing here is written to disk.
 */
#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "platform/posix/com/object.h"
#include "platform/posix/system/classes_root.h"
#include "platform/posix/system/text.h"

using namespace quor::posix;

namespace {

struct Value {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

struct Key;
using KeyPointer = std::shared_ptr<Key>;

struct Key {
  std::map<std::wstring, KeyPointer, LessIgnoringCase> subkeys;
  std::map<std::wstring, Value, LessIgnoringCase> values;
};

/// Follows `path` down from `key`; null when a key is missing and not to be created.
KeyPointer Walk(KeyPointer key, std::wstring_view path, bool create = false) {
  while (key && !path.empty()) {
    const std::wstring_view name = path.substr(0, path.find(L'\\'));
    // Takes the separator along with the name, except after the last name, where there is none.
    // For "CLSID\{A}" it removes 6 characters and then 3.
    path.remove_prefix(std::min(name.size() + 1, path.size()));
    // Leading, doubled and trailing backslashes give empty names, which are passed over, so Walk
    // never creates a key without a name.
    if (name.empty()) continue;
    if (const auto found = key->subkeys.find(name); found != key->subkeys.end()) {
      key = found->second;
    } else {
      key = create ? key->subkeys.emplace(name, std::make_shared<Key>()).first->second : nullptr;
    }
  }
  return key;
}

bool IsRoot(HKEY key) { return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE; }

struct Registry {
  Registry() {
    for (const HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
      open_keys[root] = std::make_shared<Key>();
    // Lookups below CLSID find an empty key, not a missing one, before a class is registered.
    Walk(open_keys[HKEY_CLASSES_ROOT], L"CLSID", true);
  }

  HKEY Open(KeyPointer key) {
    // Numbers count up and are not given out twice, so a closed handle stays invalid instead of
    // naming a later key.
    const auto handle = reinterpret_cast<HKEY>(++last_handle);
    open_keys[handle] = std::move(key);
    return handle;
  }

  std::mutex mutex;
  // Handles share ownership of their keys: a key deleted from the tree lives on until its last
  // handle is closed.
  std::map<HKEY, KeyPointer> open_keys;
  std::uintptr_t last_handle = reinterpret_cast<std::uintptr_t>(HKEY_LOCAL_MACHINE);
  // Atomic because RegistryRevision reads it without taking the mutex.
  std::atomic<std::uint64_t> revision = 0;
};

/// Runs `action` on the key at `path` under `handle`, with the registry locked.
template <class Action>
LSTATUS Read(HKEY handle, std::wstring_view path, Action action) {
  auto& registry = Shared<Registry>();
  const std::lock_guard lock{registry.mutex};
  const auto parent = registry.open_keys.find(handle);
  if (parent == registry.open_keys.end()) return ERROR_INVALID_HANDLE;
  // A pointer of its own, which keeps the key alive even if the action erases the handle or the
  // key's place in the tree.
  const KeyPointer key = Walk(parent->second, path);
  if (!key) return ERROR_FILE_NOT_FOUND;
  return UnlessOutOfMemory(ERROR_NOT_ENOUGH_MEMORY, [&] { return action(key); });
}

template <class Action>
LSTATUS Change(HKEY handle, std::wstring_view path, Action action) {
  return Read(handle, path, [&](const KeyPointer& key) {
    // Counts attempts, not successes: deleting a value that does not exist raises the revision
    // too. A bad handle or path fails earlier and leaves it alone.
    ++Shared<Registry>().revision;
    return action(key);
  });
}

LSTATUS Delete(HKEY handle, std::wstring_view path, bool with_subkeys) {
  // Splits off the last name. In "CLSID\{A}" the backslash is at 5, so the name starts at 6.
  // Without a backslash, rfind gives npos, and npos + 1 wraps to 0: the whole path is the name and
  // the parent is the handle's own key.
  const std::size_t name_start = path.rfind(L'\\') + 1;
  return Change(handle, path.substr(0, name_start), [&](const KeyPointer& parent) {
    const auto found = parent->subkeys.find(path.substr(name_start));
    if (found == parent->subkeys.end()) return ERROR_FILE_NOT_FOUND;
    // RegDeleteKeyW refuses a key that still has subkeys, while RegDeleteTreeW removes it with
    // everything below.
    if (!with_subkeys && !found->second->subkeys.empty()) return ERROR_ACCESS_DENIED;
    parent->subkeys.erase(found);
    return ERROR_SUCCESS;
  });
}

}  // namespace

namespace quor::posix {

std::optional<std::wstring> ClassesRootText(const std::wstring& path) {
  std::optional<std::wstring> text;
  Read(HKEY_CLASSES_ROOT, path, [&](const KeyPointer& key) {
    const auto value = key->values.find(L"");
    if (value == key->values.end() || value->second.type != REG_SZ) return ERROR_FILE_NOT_FOUND;
    const std::vector<BYTE>& data = value->second.data;
    // The data is raw bytes as the caller stored them. With 4-byte characters, "ab" and its
    // terminator are 12 bytes, or 3 characters; bytes left over from an incomplete character are
    // ignored.
    const std::wstring_view stored{reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t)};
    // Stops at the first terminator, or takes the whole text when it was stored without one.
    text = stored.substr(0, stored.find(L'\0'));
    return ERROR_SUCCESS;
  });
  return text;
}

std::vector<std::wstring> ClassesRootSubkeys(const std::wstring& path) {
  std::vector<std::wstring> names;
  Read(HKEY_CLASSES_ROOT, path, [&](const KeyPointer& key) {
    for (const auto& subkey : key->subkeys) names.push_back(subkey.first);
    return ERROR_SUCCESS;
  });
  return names;
}

std::uint64_t RegistryRevision() { return Shared<Registry>().revision; }

}  // namespace quor::posix

LSTATUS RegCreateKeyExW(HKEY parent, LPCWSTR path, DWORD, LPWSTR, DWORD, REGSAM, SECURITY_ATTRIBUTES*, HKEY* key,
                        DWORD* disposition) {
  if (!path || !key) return ERROR_INVALID_PARAMETER;
  return Change(parent, {}, [&](const KeyPointer& start) {
    // Has to look before the next step creates the key, or the key would always seem to have
    // existed.
    if (disposition) *disposition = Walk(start, path) ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *key = Shared<Registry>().Open(Walk(start, path, true));
    return ERROR_SUCCESS;
  });
}

LSTATUS RegOpenKeyExW(HKEY parent, LPCWSTR path, DWORD, REGSAM, HKEY* key) {
  if (!key) return ERROR_INVALID_PARAMETER;
  *key = nullptr;
  return Read(parent, View(path), [&](const KeyPointer& found) {
    *key = Shared<Registry>().Open(found);
    return ERROR_SUCCESS;
  });
}

LSTATUS RegCloseKey(HKEY key) {
  return Read(key, {}, [&](const KeyPointer&) {
    // Closing a root succeeds but leaves it open, since the rest of the program goes on using it.
    if (!IsRoot(key)) Shared<Registry>().open_keys.erase(key);
    return ERROR_SUCCESS;
  });
}

LSTATUS RegDeleteKeyW(HKEY parent, LPCWSTR path) { return Delete(parent, View(path), false); }
LSTATUS RegDeleteTreeW(HKEY parent, LPCWSTR path) { return Delete(parent, View(path), true); }

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, DWORD* length, DWORD*, LPWSTR, DWORD*, FILETIME*) {
  if (!name || !length) return ERROR_INVALID_PARAMETER;
  return Read(key, {}, [&](const KeyPointer& found) {
    if (index >= found->subkeys.size()) return ERROR_NO_MORE_ITEMS;
    // Subkeys come in the map's order, without regard to case. Adding or deleting one between
    // calls shifts the index of those after it.
    const std::wstring& subkey = std::next(found->subkeys.begin(), index)->first;
    // On entry the length is the buffer's capacity with the terminator, on return the name's
    // length without it: "CLSID" needs 6 and reports 5. A buffer too small leaves the length as it
    // was.
    if (!CopyText(subkey, name, *length)) return ERROR_MORE_DATA;
    *length = static_cast<DWORD>(subkey.size());
    return ERROR_SUCCESS;
  });
}

LSTATUS RegEnumKeyW(HKEY key, DWORD index, LPWSTR name, DWORD capacity) {
  return RegEnumKeyExW(key, index, name, &capacity, nullptr, nullptr, nullptr, nullptr);
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (!data && size > 0) return ERROR_INVALID_PARAMETER;
  return Change(key, {}, [&](const KeyPointer& found) {
    // Replaces type and data together. An entry that exists under another case keeps its first
    // spelling.
    found->values[std::wstring{View(name)}] = {type, {data, data + size}};
    return ERROR_SUCCESS;
  });
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  return Read(key, {}, [&](const KeyPointer& found) {
    const auto entry = found->values.find(View(name));
    if (entry == found->values.end()) return ERROR_FILE_NOT_FOUND;
    const Value& value = entry->second;
    if (type) *type = value.type;
    // The size needed is reported even when the copy fails. For a value of 10 bytes and a capacity
    // of 4, the caller gets 10 and ERROR_MORE_DATA, and can try again with enough room. Without a
    // data buffer the call succeeds and serves to ask for type and size.
    const DWORD capacity = size ? std::exchange(*size, static_cast<DWORD>(value.data.size())) : 0;
    if (!data) return ERROR_SUCCESS;
    if (capacity < value.data.size()) return ERROR_MORE_DATA;
    std::ranges::copy(value.data, data);
    return ERROR_SUCCESS;
  });
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR name) {
  return Change(key, {}, [&](const KeyPointer& found) {
    return found->values.erase(std::wstring{View(name)}) > 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}
