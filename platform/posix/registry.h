/*
 * Declares the part of the Win32 registry interface that is offered here: key handles, access
 * rights, value types and the calls that use them. RegCreateKeyExW and RegOpenKeyExW start from a
 * parent key and give the handle that the value and enumeration calls take, and RegCloseKey ends
 * its use.
 */
#pragma once
// The registry. It lives in the process's memory and starts with only HKEY_CLASSES_ROOT\CLSID.

#include "platform/posix/types.h"

using HKEY = struct OpaqueKey*;
using REGSAM = DWORD;
using LSTATUS = LONG;

// The root keys are small numbers dressed as pointers and must never be dereferenced. They are
// macros because a constexpr variable cannot be initialised by a reinterpret_cast from an integer.
#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(1))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(2))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(3))

inline constexpr REGSAM KEY_QUERY_VALUE = 0x1;
inline constexpr REGSAM KEY_SET_VALUE = 0x2;
// A set of bits that includes KEY_QUERY_VALUE (0x1) but not KEY_SET_VALUE (0x2); KEY_WRITE is the
// reverse.
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_OPTION_VOLATILE = 1;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

extern "C" {

PLATFORM_API LSTATUS RegCreateKeyExW(HKEY parent, LPCWSTR path, DWORD reserved, LPWSTR key_class, DWORD options,
                                     REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* key, DWORD* disposition);
PLATFORM_API LSTATUS RegOpenKeyExW(HKEY parent, LPCWSTR path, DWORD options, REGSAM access, HKEY* key);
PLATFORM_API LSTATUS RegCloseKey(HKEY key);
/// Refuses a key that has subkeys.
PLATFORM_API LSTATUS RegDeleteKeyW(HKEY parent, LPCWSTR path);
PLATFORM_API LSTATUS RegDeleteTreeW(HKEY parent, LPCWSTR path);
PLATFORM_API LSTATUS RegEnumKeyW(HKEY key, DWORD index, LPWSTR name, DWORD capacity);
PLATFORM_API LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, DWORD* length, DWORD* reserved, LPWSTR key_class,
                                   DWORD* class_length, FILETIME* written);
// `size` is in bytes, unlike the name lengths above, which are in characters.
PLATFORM_API LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
PLATFORM_API LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
PLATFORM_API LSTATUS RegDeleteValueW(HKEY key, LPCWSTR name);

}  // extern "C"
