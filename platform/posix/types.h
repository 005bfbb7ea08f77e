#pragma once
// The base types, with the widths that they have on 64-bit Windows. Only wchar_t differs: it holds 32 bits here.

#include <cstddef>
#include <cstdint>
#include <cstring>

#define WINAPI
#define APIENTRY
#define CALLBACK
#define STDMETHODCALLTYPE
#define STDAPICALLTYPE
#define STDAPI extern "C" HRESULT

/// Marks what the platform library exports.
#define PLATFORM_API __attribute__((visibility("default")))

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

using BOOL = int;
using BYTE = std::uint8_t;
using CHAR = char;
using WCHAR = wchar_t;
using OLECHAR = wchar_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using WORD = std::uint16_t;
using INT = int;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using DWORD = std::uint32_t;
using LONGLONG = long long;
using ULONGLONG = unsigned long long;
using FLOAT = float;
using DOUBLE = double;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using SIZE_T = std::size_t;
using LPARAM = LONG_PTR;
using HRESULT = LONG;
using SCODE = LONG;
using LCID = DWORD;

using LPVOID = void*;
using LPCVOID = const void*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPOLESTR = wchar_t*;
using LPCOLESTR = const wchar_t*;

using HANDLE = void*;
using HGLOBAL = HANDLE;
using HINSTANCE = struct OpaqueModule*;
using HMODULE = HINSTANCE;
using HWND = struct OpaqueWindow*;
using OLE_HANDLE = UINT;
using OLE_COLOR = DWORD;

struct SECURITY_ATTRIBUTES;

inline constexpr int MAX_PATH = 260;

union LARGE_INTEGER {
  __extension__ struct {
    DWORD LowPart;
    LONG HighPart;
  };
  LONGLONG QuadPart;
};

union ULARGE_INTEGER {
  __extension__ struct {
    DWORD LowPart;
    DWORD HighPart;
  };
  ULONGLONG QuadPart;
};

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

struct POINT {
  LONG x;
  LONG y;
};

struct SIZE {
  LONG cx;
  LONG cy;
};

/// The right and bottom edges lie outside the rectangle.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};

using IID = GUID;
using CLSID = GUID;
using CATID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using REFCATID = const CATID&;

inline bool operator==(REFGUID a, REFGUID b) { return a.Data1 == b.Data1 && std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline BOOL IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
inline BOOL IsEqualIID(REFIID a, REFIID b) { return a == b; }
inline BOOL IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_NULL{};
inline constexpr CLSID CLSID_NULL{};

namespace quor::posix {

/// A GUID from its first three groups and, as one number, its last two.
constexpr GUID MakeGuid(DWORD first, WORD second, WORD third, std::uint64_t rest) {
  GUID guid{first, second, third, {}};
  for (int i = 7; i >= 0; --i, rest >>= 8) guid.Data4[i] = static_cast<BYTE>(rest);
  return guid;
}

/// One of COM's own GUIDs, which differ in their first group alone.
constexpr GUID ComGuid(DWORD first) { return MakeGuid(first, 0, 0, 0xC000'000000000046); }

}  // namespace quor::posix
