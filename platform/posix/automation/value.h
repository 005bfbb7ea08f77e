#pragma once
// Values of a type known only at run time, as VARIANTs and SAFEARRAYs hold them.

#include <cstddef>

#include "platform/windows_api.h"

namespace quor::posix {

/// The size of a value of `type`; 0 for a type that has none or is unknown.
constexpr std::size_t SizeOf(VARTYPE type) {
  switch (type) {
    case VT_I1:
    case VT_UI1: return sizeof(BYTE);
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return sizeof(SHORT);
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR: return sizeof(LONG);
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE: return sizeof(LONGLONG);
    case VT_BSTR:
    case VT_UNKNOWN:
    case VT_DISPATCH: return sizeof(void*);
    case VT_DECIMAL: return sizeof(DECIMAL);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
  }
}

/// Whether a VARIANT may have this type, flags included.
constexpr bool IsValidType(VARTYPE type) { return type <= VT_NULL || SizeOf(type & ~(VT_ARRAY | VT_BYREF)) != 0; }

/// Turns a bytewise copy of a value into one that owns its text, reference or array. On failure it owns nothing.
HRESULT OwnValue(VARTYPE type, void* value);

/// Frees what the value owns.
HRESULT ReleaseValue(VARTYPE type, void* value);

/// Follows VT_BYREF. `value` owns nothing: it lasts as long as what `source` refers to.
HRESULT Dereference(const VARIANT& source, VARIANT& value);

/// Clears `target` and hands it what `value` owns, which is freed if that fails.
HRESULT MoveVariant(VARIANT& target, VARIANT& value);

}  // namespace quor::posix
