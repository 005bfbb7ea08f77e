/*
 * Changes the type of a VARIANT, for most pairs by reading the source into a Number and writing
 * that out as the new type. VariantChangeType resolves references, leaves equal types to
 * VariantCopy and has Convert fill a fresh VARIANT otherwise. Convert first deals with what needs
 * no number: objects, integers of one width, and texts that are words or dates. The tag is set and
 * the target replaced only after Convert has succeeded, so a failed conversion leaves the target
 * as it was.
 */
#include <cmath>
#include <limits>

#include "platform/posix/automation/number.h"
#include "platform/posix/automation/value.h"
#include "platform/posix/com/object.h"
#include "platform/posix/system/date_text.h"
#include "platform/posix/system/text.h"

using namespace quor::posix;

namespace {

constexpr int kCurrencyScale = 4;
constexpr int kSinglePrecision = 7;
constexpr int kDoublePrecision = 15;

// VT_BOOL is left out, although it is stored as a 16-bit integer, because Convert has a rule of
// its own for it.
bool IsInteger(VARTYPE type) { return type == VT_I2 || type == VT_I4 || (type >= VT_I1 && type <= VT_UINT); }
bool IsObject(VARTYPE type) { return type == VT_UNKNOWN || type == VT_DISPATCH; }

std::wstring_view TextOf(const VARIANT& value) { return View(value.bstrVal); }

std::optional<Number> FromDecimal(const DECIMAL& decimal) {
  if (decimal.scale > Number::kLargestScale) return std::nullopt;
  // Widened before the shift, as shifting a 32-bit value by 64 would be undefined. The magnitude
  // has at most 96 bits, so negating it cannot overflow. A `Lo64` of 15 with scale 1 and the sign
  // set reads as -1.5.
  const Int128 digits = Int128{decimal.Hi32} << 64 | decimal.Lo64;
  return Number::Exact(decimal.sign & DECIMAL_NEG ? -digits : digits, decimal.scale);
}

// Nothing means that the value has no number, which Convert reports as a type mismatch. An empty
// value counts as 0.
std::optional<Number> NumberOf(const VARIANT& value) {
  switch (value.vt) {
    case VT_EMPTY: return Number::Exact(0);
    // Plain `char` is unsigned on some platforms, where -1 would otherwise read as 255.
    case VT_I1: return Number::Exact(static_cast<signed char>(value.cVal));
    case VT_UI1: return Number::Exact(value.bVal);
    case VT_I2:
    // A truth value lies in the same 16 bits as `iVal`, so true reads as -1.
    case VT_BOOL: return Number::Exact(value.iVal);
    case VT_UI2: return Number::Exact(value.uiVal);
    case VT_I4:
    case VT_INT: return Number::Exact(value.lVal);
    case VT_UI4:
    case VT_UINT: return Number::Exact(value.ulVal);
    case VT_I8: return Number::Exact(value.llVal);
    case VT_UI8: return Number::Exact(value.ullVal);
    case VT_CY: return Number::Exact(value.cyVal.int64, kCurrencyScale);
    case VT_DECIMAL: return FromDecimal(value.decVal);
    case VT_R4: return Number::Real(value.fltVal, kSinglePrecision);
    case VT_R8:
    // A date is its count of days, and `date` shares its storage with `dblVal`.
    case VT_DATE: return Number::Real(value.dblVal, kDoublePrecision);
    case VT_BSTR: return Number::Parse(TextOf(value));
    default: return std::nullopt;
  }
}

// Stores the number times ten to the power of `scale`, so that 12.5 becomes 125000 in a CY. The
// range is checked before narrowing: 300 for a BYTE gives DISP_E_OVERFLOW and leaves `out` alone.
template <class Integer>
HRESULT StoreInteger(const Number& number, Integer& out, int scale = 0) {
  using Limits = std::numeric_limits<Integer>;
  const auto whole = number.Scaled(scale);
  if (!whole || *whole < Limits::min() || *whole > Limits::max()) return DISP_E_OVERFLOW;
  out = static_cast<Integer>(*whole);
  return S_OK;
}

template <class Real>
HRESULT StoreReal(const Number& number, Real& out) {
  // Checked before the cast, since a double beyond the range of a float has no defined result:
  // 1e39 is refused for VT_R4.
  if (std::fabs(number.ToDouble()) > std::numeric_limits<Real>::max()) return DISP_E_OVERFLOW;
  out = static_cast<Real>(number.ToDouble());
  return S_OK;
}

HRESULT StoreDecimal(const Number& number, DECIMAL& out) {
  const int scale = number.Places();
  const auto digits = number.Scaled(scale);
  if (!digits) return DISP_E_OVERFLOW;
  const Int128 magnitude = *digits < 0 ? -*digits : *digits;
  // Writes all of the DECIMAL, including the bytes it shares with the tag, so `vt` is 0 until
  // VariantChangeType sets it. Digits of -15 with one place become sign 0x80, scale 1 and `Lo64`
  // 15.
  out = {0, static_cast<BYTE>(scale), *digits < 0 ? DECIMAL_NEG : BYTE{0}, static_cast<ULONG>(magnitude >> 64),
         static_cast<ULONGLONG>(magnitude)};
  return S_OK;
}

HRESULT StoreNumber(const Number& number, VARTYPE type, VARIANT& out) {
  switch (type) {
    // Viewed as `signed char` so that the limits are -128 and 127 whatever the sign of plain
    // `char`.
    case VT_I1: return StoreInteger(number, reinterpret_cast<signed char&>(out.cVal));
    case VT_UI1: return StoreInteger(number, out.bVal);
    case VT_I2: return StoreInteger(number, out.iVal);
    case VT_UI2: return StoreInteger(number, out.uiVal);
    case VT_I4:
    case VT_INT: return StoreInteger(number, out.lVal);
    case VT_UI4:
    case VT_UINT: return StoreInteger(number, out.ulVal);
    case VT_I8: return StoreInteger(number, out.llVal);
    case VT_UI8: return StoreInteger(number, out.ullVal);
    case VT_CY: return StoreInteger(number, out.cyVal.int64, kCurrencyScale);
    case VT_DECIMAL: return StoreDecimal(number, out.decVal);
    case VT_R4: return StoreReal(number, out.fltVal);
    case VT_R8: return StoreReal(number, out.dblVal);
    case VT_DATE: return IsValidDate(number.ToDouble()) ? StoreReal(number, out.date) : DISP_E_OVERFLOW;
    // Anything but zero is true, 0.5 included, as nothing is rounded to a whole number first.
    case VT_BOOL: return Answer(&out.boolVal, number.ToDouble() != 0 ? VARIANT_TRUE : VARIANT_FALSE);
    case VT_BSTR: return AnswerBstr(&out.bstrVal, number.ToText());
    default: return DISP_E_TYPEMISMATCH;
  }
}

/// The texts that are no numbers. Nothing for any other value.
std::optional<HRESULT> ToWords(const VARIANT& value, USHORT flags, BSTR& out) {
  // Without this an empty value would become the text of the 0 that NumberOf gives it.
  if (value.vt == VT_EMPTY) return AnswerBstr(&out, L"");
  if (value.vt == VT_BOOL && (flags & VARIANT_ALPHABOOL)) return AnswerBstr(&out, value.boolVal ? L"True" : L"False");
  if (value.vt != VT_DATE) return std::nullopt;
  const auto text = DateToText(value.date);
  return text ? AnswerBstr(&out, *text) : E_INVALIDARG;
}

// Tries the texts that mean something other than a number. For VT_BOOL any other text falls
// through to the parser, so "2" still becomes true. For VT_DATE the answer here is final: text
// that is no date is a mismatch and is not tried as a count of days.
std::optional<HRESULT> FromWords(std::wstring_view text, VARTYPE type, VARIANT& out) {
  if (type == VT_BOOL && EqualIgnoringCase(text, L"True")) return Answer(&out.boolVal, VARIANT_TRUE);
  if (type == VT_BOOL && EqualIgnoringCase(text, L"False")) return Answer(&out.boolVal, VARIANT_FALSE);
  if (type != VT_DATE) return std::nullopt;
  const auto date = DateFromText(text);
  return date ? Answer(&out.date, *date) : DISP_E_TYPEMISMATCH;
}

/// Sets the contents of `out`, but not its type.
HRESULT Convert(const VARIANT& value, USHORT flags, VARTYPE type, VARIANT& out) {
  if (value.vt == VT_NULL || value.vt == VT_ERROR || (value.vt & VT_ARRAY)) return DISP_E_TYPEMISMATCH;
  // These types have no contents, so the caller has only to set the tag.
  if (type == VT_EMPTY || type == VT_NULL) return S_OK;
  if (IsObject(value.vt) && IsObject(type)) {
    // Either kind of pointer can be read as `punkVal`, since IDispatch derives from IUnknown. The
    // reference that QueryInterface returns passes to `out`; a null object stays null because the
    // caller zeroed `out`.
    return value.punkVal ? value.punkVal->QueryInterface(type == VT_UNKNOWN ? IID_IUnknown : IID_IDispatch, &out.byref)
                         : S_OK;
  }
  // Between whole numbers of one width, and from a truth value, the bits carry over whatever the sign.
  if (IsInteger(type) && value.vt == VT_BOOL) return Answer(&out.llVal, value.boolVal);
  // A VT_I4 of -1 becomes a VT_UI4 of 4294967295, where the route through Number would overflow.
  // From VT_I2 the widths differ, so -1 does overflow there.
  if (IsInteger(type) && IsInteger(value.vt) && SizeOf(type) == SizeOf(value.vt))
    return Answer(&out.llVal, value.llVal);

  // Words come before numbers, both out of and into text; only what neither function claims
  // reaches NumberOf.
  if (const auto result = type == VT_BSTR ? ToWords(value, flags, out.bstrVal) : std::nullopt) return *result;
  if (const auto result = value.vt == VT_BSTR ? FromWords(TextOf(value), type, out) : std::nullopt) return *result;
  const auto number = NumberOf(value);
  return number ? StoreNumber(*number, type, out) : DISP_E_TYPEMISMATCH;
}

}  // namespace

HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, USHORT flags, VARTYPE type) {
  if (!target || !source) return E_INVALIDARG;
  if (!IsValidType(type)) return DISP_E_BADVARTYPE;
  VARIANT value;
  if (const HRESULT result = Dereference(*source, value); FAILED(result)) return result;
  if (value.vt == type) return VariantCopy(target, &value);

  // Starts zeroed because some paths through Convert succeed without writing a value.
  VARIANT converted{};
  const HRESULT result = UnlessOutOfMemory(E_OUTOFMEMORY, [&] { return Convert(value, flags, type, converted); });
  if (FAILED(result)) return result;
  converted.vt = type;
  // Comes after the last read of the source, so `target` and `source` may be the same VARIANT.
  return MoveVariant(*target, converted);
}

// The locale is ignored, as there is one fixed locale.
HRESULT VariantChangeTypeEx(VARIANT* target, const VARIANT* source, LCID, USHORT flags, VARTYPE type) {
  return VariantChangeType(target, source, flags, type);
}
