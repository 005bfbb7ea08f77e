#pragma once
// The Windows API: the system's own on Windows, and the part of it that Plotra uses everywhere else.

#include <cstdint>

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

#include <windows.h>

#include <comcat.h>
#include <ocidl.h>
#include <ole2.h>
#include <olectl.h>
#include <shellapi.h>
#include <urlmon.h>

// These macros would rename methods and variables of ours. The system's calls keep their names ending in W.
#undef CopyFile
#undef CreateDirectory
#undef CreateEvent
#undef CreateFile
#undef CreateFont
#undef DeleteFile
#undef DrawText
#undef FormatMessage
#undef GetClassInfo
#undef GetClassName
#undef GetCurrentTime
#undef GetMessage
#undef GetObject
#undef LoadBitmap
#undef LoadImage
#undef LoadString
#undef MessageBox
#undef MoveFile
#undef TextOut
#undef far
#undef near
#undef FAR
#undef NEAR
#define FAR
#define NEAR

#define PLOTRA_EXPORT __declspec(dllexport)

#else

#include "platform/posix/automation.h"
#include "platform/posix/com.h"
#include "platform/posix/gdi.h"
#include "platform/posix/ole_font.h"
#include "platform/posix/registry.h"
#include "platform/posix/results.h"
#include "platform/posix/storage.h"
#include "platform/posix/system.h"
#include "platform/posix/types.h"

#define PLOTRA_EXPORT __attribute__((visibility("default")))

#endif

namespace quor {

/// A device context, window or image as it crosses an interface. Only the low 32 bits of such a handle count.
inline OLE_HANDLE ToOleHandle(const void* handle) {
  return static_cast<OLE_HANDLE>(reinterpret_cast<std::uintptr_t>(handle));
}

/// The handle that `ToOleHandle` was given. Windows sign-extends its handles.
template <class Handle>
Handle FromOleHandle(OLE_HANDLE handle) {
  return reinterpret_cast<Handle>(static_cast<std::intptr_t>(static_cast<std::int32_t>(handle)));
}

}  // namespace quor

#ifdef __MINGW32__
// MinGW's headers leave the const off these calls' sources.
inline HRESULT VariantCopy(VARIANT* target, const VARIANT* source) {
  return VariantCopy(target, const_cast<VARIANT*>(source));
}
inline HRESULT VariantCopyInd(VARIANT* target, const VARIANT* source) {
  return VariantCopyInd(target, const_cast<VARIANT*>(source));
}
inline HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, USHORT flags, VARTYPE type) {
  return VariantChangeType(target, const_cast<VARIANT*>(source), flags, type);
}
inline HRESULT VariantChangeTypeEx(VARIANT* target, const VARIANT* source, LCID locale, USHORT flags, VARTYPE type) {
  return VariantChangeTypeEx(target, const_cast<VARIANT*>(source), locale, flags, type);
}
#endif
