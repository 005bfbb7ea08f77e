/*
 * Gives values whose type is known only at run time their copy, release and dereference rules, and
 * builds the VARIANT functions on them. OwnValue and ReleaseValue are a pair: the first turns
 * copied bytes into an owner, the second frees what it owns. They recurse through VARIANTs and
 * arrays, while values with VT_BYREF are borrowed and left alone. Copies are completed before the
 * target is cleared, so a failed copy leaves the target as it was.
 */
#include "platform/posix/automation/value.h"

using namespace quor::posix;

namespace {

// With VT_BYREF the array belongs to someone else, so it is neither copied nor destroyed.
bool IsArray(VARTYPE type) { return (type & (VT_ARRAY | VT_BYREF)) == VT_ARRAY; }

/// Leaves `value` empty when its contents cannot be copied.
HRESULT OwnContents(VARIANT& value) {
  HRESULT result = S_OK;
  if (!IsValidType(value.vt)) {
    result = DISP_E_BADVARTYPE;
  } else if (value.vt != VT_VARIANT) {
    result = OwnValue(value.vt, &value.byref);
  }
  if (FAILED(result)) value.vt = VT_EMPTY;
  return result;
}

}  // namespace

namespace quor::posix {

HRESULT OwnValue(VARTYPE type, void* value) {
  switch (type) {
    case VT_BSTR: {
      BSTR& text = *static_cast<BSTR*>(value);
      if (!text) return S_OK;
      // Taking the length from the BSTR keeps null characters inside the text. If this fails, the
      // slot holds null and not the source's pointer.
      text = SysAllocStringLen(text, SysStringLen(text));
      return text ? S_OK : E_OUTOFMEMORY;
    }
    case VT_UNKNOWN:
    case VT_DISPATCH:
      if (IUnknown* object = *static_cast<IUnknown**>(value)) object->AddRef();
      return S_OK;
    case VT_VARIANT: return OwnContents(*static_cast<VARIANT*>(value));
    default: {
      auto* array = static_cast<SAFEARRAY**>(value);
      // The slot is both source and target. Its old pointer is passed by value before
      // SafeArrayCopy sets the slot to null, so a failure leaves no borrowed array behind.
      return IsArray(type) ? SafeArrayCopy(*array, array) : S_OK;
    }
  }
}

HRESULT ReleaseValue(VARTYPE type, void* value) {
  switch (type) {
    case VT_BSTR: SysFreeString(*static_cast<BSTR*>(value)); return S_OK;
    case VT_UNKNOWN:
    case VT_DISPATCH:
      if (IUnknown* object = *static_cast<IUnknown**>(value)) object->Release();
      return S_OK;
    case VT_VARIANT: return VariantClear(static_cast<VARIANT*>(value));
    default: return IsArray(type) ? SafeArrayDestroy(*static_cast<SAFEARRAY**>(value)) : S_OK;
  }
}

HRESULT Dereference(const VARIANT& source, VARIANT& value) {
  if (!IsValidType(source.vt)) return DISP_E_BADVARTYPE;
  value = source;
  if (!(source.vt & VT_BYREF)) return S_OK;
  if (!source.byref) return E_INVALIDARG;

  const auto type = static_cast<VARTYPE>(source.vt & ~VT_BYREF);
  // A reference to a VARIANT that is itself such a reference is refused, which also ends the
  // recursion for one that points to itself.
  if (type == VT_VARIANT) return source.pvarVal->vt == source.vt ? E_INVALIDARG : Dereference(*source.pvarVal, value);
  // A DECIMAL fills the whole VARIANT, including the bytes of vt, so the type has to be set after
  // this copy.
  if (type == VT_DECIMAL) {
    value.decVal = *source.pdecVal;
  } else {
    std::memcpy(&value.byref, source.byref, IsArray(type) ? sizeof(void*) : SizeOf(type));
  }
  value.vt = type;
  return S_OK;
}

HRESULT MoveVariant(VARIANT& target, VARIANT& value) {
  const HRESULT result = VariantClear(&target);
  if (SUCCEEDED(result)) {
    // A bytewise move: from here on the caller must not clear `value`.
    target = value;
  } else {
    VariantClear(&value);
  }
  return result;
}

}  // namespace quor::posix

// For raw memory, where VariantClear would act on whatever type the bytes happen to spell.
void VariantInit(VARIANT* value) { value->vt = VT_EMPTY; }

HRESULT VariantClear(VARIANT* value) {
  if (!value) return E_INVALIDARG;
  if (!IsValidType(value->vt)) return DISP_E_BADVARTYPE;
  const HRESULT result = value->vt == VT_VARIANT ? S_OK : ReleaseValue(value->vt, &value->byref);
  // If the release fails, as for a locked array, the VARIANT keeps its type and can be cleared
  // later.
  if (SUCCEEDED(result)) value->vt = VT_EMPTY;
  return result;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source) {
  if (!target || !source) return E_INVALIDARG;
  if (target == source) return S_OK;
  // Copying first matters when `source` lies inside something that `target` owns, such as an
  // element of its array.
  VARIANT copy = *source;
  const HRESULT result = OwnContents(copy);
  return FAILED(result) ? result : MoveVariant(*target, copy);
}

HRESULT VariantCopyInd(VARIANT* target, const VARIANT* source) {
  if (!source) return E_INVALIDARG;
  VARIANT value;
  const HRESULT result = Dereference(*source, value);
  // `value` only borrows, so it is not cleared here; VariantCopy makes the copy that `target` will
  // own.
  return FAILED(result) ? result : VariantCopy(target, &value);
}
