#pragma once
// Modules, threads, time, text and the shell.

#include "platform/posix/com.h"

using FARPROC = INT_PTR (*)();

struct IBindCtx;
struct IBindStatusCallback;

inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;

inline constexpr LCID LOCALE_INVARIANT = 0x7F;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x800;
inline constexpr LPCWSTR LOCALE_NAME_USER_DEFAULT = nullptr;
inline constexpr int LOCALE_NAME_MAX_LENGTH = 85;

/// The system's code page is 1252, and its OEM code page 437.
inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_OEMCP = 1;
inline constexpr UINT CP_UTF8 = 65001;
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x8;

inline constexpr UINT MB_OK = 0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SE_ERR_FNF = 2;
inline constexpr int SE_ERR_NOASSOC = 31;

extern "C" {

/// Calls the library's `DllMain`, if it exports one, when it is first loaded; the last `FreeLibrary` does too.
PLATFORM_API HMODULE LoadLibraryW(LPCWSTR path);
PLATFORM_API BOOL FreeLibrary(HMODULE module);
PLATFORM_API FARPROC GetProcAddress(HMODULE module, LPCSTR name);
PLATFORM_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR path, DWORD capacity);
PLATFORM_API BOOL DisableThreadLibraryCalls(HMODULE module);

PLATFORM_API DWORD GetCurrentThreadId();
PLATFORM_API DWORD GetLastError();
PLATFORM_API void SetLastError(DWORD error);

PLATFORM_API DWORD GetTickCount();
PLATFORM_API void GetLocalTime(SYSTEMTIME* time);
PLATFORM_API void GetSystemTime(SYSTEMTIME* time);

PLATFORM_API int LCIDToLocaleName(LCID locale, LPWSTR name, int capacity, DWORD flags);
/// Writes "12/31/1999". Takes no flags and no format.
PLATFORM_API int GetDateFormatEx(LPCWSTR locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR text,
                                 int capacity, LPCWSTR calendar);
/// Writes "1:05:09 PM". Takes no flags and no format.
PLATFORM_API int GetTimeFormatEx(LPCWSTR locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR text,
                                 int capacity);

PLATFORM_API UINT GetACP();
PLATFORM_API UINT GetOEMCP();
PLATFORM_API BOOL IsValidCodePage(UINT code_page);
PLATFORM_API int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR bytes, int count, LPWSTR text, int capacity);
PLATFORM_API int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR text, int length, LPSTR bytes, int capacity,
                                     LPCSTR replacement, BOOL* replaced);
PLATFORM_API DWORD CharLowerBuffW(LPWSTR text, DWORD length);
PLATFORM_API DWORD CharUpperBuffW(LPWSTR text, DWORD length);

PLATFORM_API DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR text, DWORD capacity);
PLATFORM_API DWORD GetCurrentDirectoryW(DWORD capacity, LPWSTR path);
PLATFORM_API BOOL SetCurrentDirectoryW(LPCWSTR path);

/// Writes to the standard error stream while the environment variable PLOTRA_DEBUG_OUTPUT is set.
PLATFORM_API void OutputDebugStringW(LPCWSTR text);
/// Writes to the standard error stream and answers IDNO to a question, IDOK to anything else.
PLATFORM_API int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT flags);
/// There are no windows: always FALSE.
PLATFORM_API BOOL SetForegroundWindow(HWND window);

/// Hands `file` to xdg-open. The answer, taken as a number, is above 32 on success.
PLATFORM_API HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                                     INT show);
PLATFORM_API HRESULT HlinkSimpleNavigateToString(LPCWSTR target, LPCWSTR location, LPCWSTR frame, IUnknown* source,
                                                 IBindCtx* context, IBindStatusCallback* callback, DWORD flags,
                                                 DWORD reserved);

}  // extern "C"
