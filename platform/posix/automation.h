/*
 * Gives code written for the Windows automation interfaces the same types and C functions on
 * POSIX. A VARIANT carries a tag and one value, which may be a BSTR, a SAFEARRAY or an interface
 * pointer that the holder must release. The VariantChangeType functions turn one tagged value into
 * another. Errors travel beside the HRESULT, as an object that is set and fetched for the calling
 * thread.
 */
#pragma once
// BSTR, VARIANT, SAFEARRAY and error information. Every locale ID means the one fixed locale, American English.

#include "platform/posix/com.h"

inline constexpr IID IID_IDispatch = quor::posix::ComGuid(0x00020400);
inline constexpr IID IID_IErrorInfo = quor::posix::MakeGuid(0x1CF2B120, 0x547D, 0x101B, 0x8E65'08002B2BD119);
inline constexpr IID IID_ICreateErrorInfo = quor::posix::MakeGuid(0x22F03340, 0x547D, 0x101B, 0x8E65'08002B2BD119);
inline constexpr IID IID_ISupportErrorInfo = quor::posix::MakeGuid(0xDF0B3D60, 0x548F, 0x101B, 0x8E65'08002B2BD119);

using BSTR = OLECHAR*;
using VARIANT_BOOL = SHORT;
using VARTYPE = USHORT;
using DISPID = LONG;
/// Days since 30 December 1899; the fraction is the time of day whatever the sign.
using DATE = double;

// True has all sixteen bits set, so a bitwise NOT turns it into false and back. Converted to a
// signed integer it gives -1, not 1; compare with VARIANT_FALSE rather than with 1.
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// The bits under VT_TYPEMASK name the type of the value, and VT_ARRAY and VT_BYREF are added to it
// as flags: an array of VT_I4 is 0x2003, a reference to a BSTR 0x4008. The conversions rely on
// VT_I1 to VT_UINT being one unbroken run of integer types.
enum VARENUM {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_TYPEMASK = 0xFFF,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
};

inline constexpr USHORT VARIANT_NOVALUEPROP = 0x1;
// Asks VariantChangeType for "True" or "False" when a truth value becomes text; otherwise the
// value goes by way of its number.
inline constexpr USHORT VARIANT_ALPHABOOL = 0x2;

// The sign stands apart from the digits, which are a plain magnitude and not two's complement.
inline constexpr BYTE DECIMAL_NEG = 0x80;

/// Ten-thousandths.
struct CY {
  // An amount of 12.5 is held as 125000.
  LONGLONG int64;
};

/// A 96-bit whole number divided by ten to the power of `scale`.
struct DECIMAL {
  // Inside a VARIANT these two bytes are the same storage as `vt`. Storing a DECIMAL therefore
  // overwrites the tag, which has to be set afterwards.
  USHORT wReserved;
  BYTE scale;
  BYTE sign;
  // Bits 64 to 95 of the magnitude; `Lo64` has the rest.
  ULONG Hi32;
  ULONGLONG Lo64;
};

// Indices run from `lLbound` to `lLbound + cElements - 1`: three elements from 1 end at 3.
struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

/// The bounds run on past the structure, the last dimension first.
struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  void* pvData;
  // Room for one dimension only. An array of `cDims` dimensions needs `cDims - 1` more bounds
  // allocated behind the structure, and `sizeof(SAFEARRAY)` does not count them. With two
  // dimensions, entry 0 describes the second.
  SAFEARRAYBOUND rgsabound[1];
};

struct IDispatch;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"  // The members must be reachable by their bare names.
// `vt` says which member holds the value. The outer union lays `decVal` over the tag as well,
// since a DECIMAL needs the room of the whole structure, while the other values start after the
// reserved words.
struct VARIANT {
  union {
    struct {
      VARTYPE vt;
      WORD wReserved1;
      WORD wReserved2;
      WORD wReserved3;
      union {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        CHAR cVal;
        USHORT uiVal;
        ULONG ulVal;
        ULONGLONG ullVal;
        INT intVal;
        UINT uintVal;
        // Shares its storage with the typed pointers, so an interface pointer written here can be
        // read back as `punkVal` or `pdispVal`.
        void* byref;
        BYTE* pbVal;
        SHORT* piVal;
        LONG* plVal;
        LONGLONG* pllVal;
        FLOAT* pfltVal;
        DOUBLE* pdblVal;
        VARIANT_BOOL* pboolVal;
        DATE* pdate;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        SAFEARRAY** pparray;
        VARIANT* pvarVal;
        DECIMAL* pdecVal;
      };
    };
    DECIMAL decVal;
  };
};
#pragma GCC diagnostic pop

using VARIANTARG = VARIANT;

struct ITypeInfo;
struct DISPPARAMS;
struct EXCEPINFO;

// The order of the methods fixes their places in the virtual table, here as in the interfaces
// below. Moving or inserting one breaks callers that were compiled against the old order.
struct IDispatch : IUnknown {
  virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
  virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                         EXCEPINFO* exception, UINT* bad_argument) = 0;
};

struct IErrorInfo : IUnknown {
  virtual HRESULT GetGUID(GUID* guid) = 0;
  virtual HRESULT GetSource(BSTR* source) = 0;
  virtual HRESULT GetDescription(BSTR* description) = 0;
  virtual HRESULT GetHelpFile(BSTR* file) = 0;
  virtual HRESULT GetHelpContext(DWORD* context) = 0;
};

// The writing side of an error object. The one that CreateErrorInfo makes also answers to
// IErrorInfo, which is the interface that SetErrorInfo takes.
struct ICreateErrorInfo : IUnknown {
  virtual HRESULT SetGUID(REFGUID guid) = 0;
  virtual HRESULT SetSource(LPOLESTR source) = 0;
  virtual HRESULT SetDescription(LPOLESTR description) = 0;
  virtual HRESULT SetHelpFile(LPOLESTR file) = 0;
  virtual HRESULT SetHelpContext(DWORD context) = 0;
};

struct ISupportErrorInfo : IUnknown {
  virtual HRESULT InterfaceSupportsErrorInfo(REFIID iid) = 0;
};

extern "C" {

PLATFORM_API BSTR SysAllocString(const OLECHAR* text);
// `length` counts characters, and nulls within the text are kept. A null `text` gives a string of
// that many null characters.
PLATFORM_API BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// The counterpart of both allocators. The pointer is not the start of the allocated block, so
// `free` must not be given it.
PLATFORM_API void SysFreeString(BSTR text);
PLATFORM_API UINT SysStringLen(BSTR text);
PLATFORM_API UINT SysStringByteLen(BSTR text);

PLATFORM_API void VariantInit(VARIANT* value);
PLATFORM_API HRESULT VariantClear(VARIANT* value);
PLATFORM_API HRESULT VariantCopy(VARIANT* target, const VARIANT* source);
PLATFORM_API HRESULT VariantCopyInd(VARIANT* target, const VARIANT* source);
PLATFORM_API HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, USHORT flags, VARTYPE type);
PLATFORM_API HRESULT VariantChangeTypeEx(VARIANT* target, const VARIANT* source, LCID locale, USHORT flags,
                                         VARTYPE type);
PLATFORM_API INT VariantTimeToSystemTime(DATE date, SYSTEMTIME* time);
PLATFORM_API INT SystemTimeToVariantTime(SYSTEMTIME* time, DATE* date);

PLATFORM_API SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dimensions, SAFEARRAYBOUND* bounds);
PLATFORM_API SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lower_bound, ULONG count);
PLATFORM_API HRESULT SafeArrayDestroy(SAFEARRAY* array);
PLATFORM_API HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy);
PLATFORM_API HRESULT SafeArrayLock(SAFEARRAY* array);
PLATFORM_API HRESULT SafeArrayUnlock(SAFEARRAY* array);
PLATFORM_API HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
PLATFORM_API HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
PLATFORM_API UINT SafeArrayGetDim(SAFEARRAY* array);
PLATFORM_API UINT SafeArrayGetElemsize(SAFEARRAY* array);
PLATFORM_API HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type);
// Dimensions are counted from 1 here, unlike the entries of `rgsabound`.
PLATFORM_API HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound);
PLATFORM_API HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound);
PLATFORM_API HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* indices, void* value);
/// A BSTR or an interface is passed as it is, any other value by its address.
PLATFORM_API HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* indices, void* value);

PLATFORM_API HRESULT CreateErrorInfo(ICreateErrorInfo** info);
PLATFORM_API HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info);
/// Takes the thread's error information away; S_FALSE when there is none.
PLATFORM_API HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info);

}  // extern "C"
