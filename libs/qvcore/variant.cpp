#include "qvcore/variant.h"

#include <cmath>
#include <cstring>
#include <new>

#include "qvcore/result.h"

namespace quor {
namespace {

constexpr DATE kLastDayOfYear99 = -657435.0;
constexpr DATE kFirstDayOfYear1601 = -109205.0;
constexpr DATE kFirstDayOfYear10000 = 2958466.0;

HRESULT FormatDate(DATE date, String& text) {
  constexpr int kCapacity = 100;
  SYSTEMTIME time{};
  // Windows' own conversion takes a NaN for a day of its calendar.
  if (std::isnan(date) || !VariantTimeToSystemTime(date, &time)) return E_FAIL;
  wchar_t locale[kCapacity] = {};
  LCIDToLocaleName(LOCALE_USER_DEFAULT, locale, kCapacity, 0);
  wchar_t buffer[kCapacity] = {};
  if (!GetDateFormatEx(locale, 0, &time, nullptr, buffer, kCapacity, nullptr)) return E_FAIL;
  text = buffer;
  const bool midnight = time.wHour == 0 && time.wMinute == 0 && time.wSecond == 0;
  if (!midnight && GetTimeFormatEx(locale, 0, &time, nullptr, buffer, kCapacity)) text.append(L" ").append(buffer);
  return S_OK;
}

std::optional<Variant> Convert(const VARIANT& value, VARTYPE type) {
  Variant result;
  if (FAILED(VariantDateToText(&result, &value, 0, type))) return std::nullopt;
  return result;
}

void CopyVariant(VARIANT* target, const VARIANT& source) {
  if (VariantCopy(target, &source) == E_OUTOFMEMORY) throw std::bad_alloc();
}

void CopyElements(VARTYPE type, const void* source, size_t count, SAFEARRAY& target) {
  switch (type) {
    case VT_BSTR:
      for (size_t i = 0; i < count; ++i) {
        const wchar_t* text = static_cast<const BSTR*>(source)[i];
        if (text) static_cast<BSTR*>(target.pvData)[i] = BString{text}.Detach();
      }
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      for (size_t i = 0; i < count; ++i) {
        IUnknown* object = static_cast<IUnknown* const*>(source)[i];
        if (object) object->AddRef();
        static_cast<IUnknown**>(target.pvData)[i] = object;
      }
      break;
    case VT_VARIANT:
      for (size_t i = 0; i < count; ++i) {
        CopyVariant(static_cast<VARIANT*>(target.pvData) + i, static_cast<const VARIANT*>(source)[i]);
      }
      break;
    default:
      if (count > 0) std::memcpy(target.pvData, source, count * target.cbElements);
  }
}

Variant NewArray(VARTYPE type, const void* data, size_t count) {
  Variant result;
  result.parray = SafeArrayCreateVector(type, 0, static_cast<ULONG>(count));
  if (!result.parray) throw std::bad_alloc();
  result.vt = VT_ARRAY | type;
  CopyElements(type, data, count, *result.parray);
  return result;
}

}  // namespace

Variant::Variant(const VARIANT& other) : VARIANT{} { CopyVariant(this, other); }

Variant::Variant(bool value) : VARIANT{} {
  vt = VT_BOOL;
  boolVal = ToVariantBool(value);
}

Variant::Variant(SHORT value) : VARIANT{} {
  vt = VT_I2;
  iVal = value;
}

Variant::Variant(double value) : VARIANT{} {
  vt = VT_R8;
  dblVal = value;
}

Variant::Variant(std::wstring_view text) : VARIANT{} {
  bstrVal = BString{text}.Detach();
  vt = VT_BSTR;
}

Variant::Variant(IUnknown* object) : VARIANT{} {
  vt = VT_UNKNOWN;
  punkVal = object;
  if (object) object->AddRef();
}

Variant Variant::Null() {
  Variant result;
  result.vt = VT_NULL;
  return result;
}

Variant Variant::Date(DATE date) {
  Variant result;
  result.vt = VT_DATE;
  result.date = date;
  return result;
}

HRESULT VariantDateToText(VARIANT* destination, const VARIANT* source, USHORT /*flags*/, VARTYPE type) try {
  if (!destination || !source) return E_INVALIDARG;
  if (type == VT_BSTR && source->vt == VT_DATE) {
    // A NaN lies in none of the ranges, so the formatting refuses it.
    const DATE date = source->date;
    const bool representable = !(date <= kLastDayOfYear99 || date >= kFirstDayOfYear10000);
    if (!representable || !(date < kFirstDayOfYear1601)) {
      String text = L"<?>";
      if (representable) RETURN_IF_FAILED(FormatDate(date, text));
      VariantClear(destination);
      *destination = Variant{text}.Detach();
      return S_OK;
    }
  }
  return VariantChangeTypeEx(destination, source, LOCALE_USER_DEFAULT, 0, type);
}
CATCH_RETURN()

std::optional<String> ToText(const VARIANT& value) {
  if (value.vt == VT_BSTR) return String{value.bstrVal};
  const auto text = Convert(value, VT_BSTR);
  return text ? std::optional<String>{text->bstrVal} : std::nullopt;
}

std::optional<double> ToDouble(const VARIANT& value) {
  if (value.vt == VT_R8) return value.dblVal;
  if (value.vt == VT_I4) return value.lVal;
  const auto number = Convert(value, VT_R8);
  return number ? std::optional{number->dblVal} : std::nullopt;
}

std::optional<LONG> ToLong(const VARIANT& value) {
  if (value.vt == VT_I4) return value.lVal;
  const auto number = Convert(value, VT_I4);
  return number ? std::optional{number->lVal} : std::nullopt;
}

SafeArray::SafeArray(const VARIANT& value) : value_(value), element_type_(value.vt & VT_TYPEMASK) {
  if (!(value.vt & VT_ARRAY)) return;
  SAFEARRAY* array = !(value.vt & VT_BYREF) ? value.parray : value.pparray ? *value.pparray : nullptr;
  void* data = nullptr;
  if (!array || array->cDims == 0 || FAILED(SafeArrayAccessData(array, &data))) return;
  accessed_ = array;
  data_ = data;
  count_ = data ? static_cast<LONG>(array->rgsabound[0].cElements) : 0;
}

SafeArray::SafeArray(VARTYPE element_type, const void* data, size_t count)
    : element_type_(element_type), data_(data), count_(data ? static_cast<LONG>(count) : 0) {}

SafeArray::~SafeArray() {
  if (accessed_) SafeArrayUnaccessData(accessed_);
}

VARIANT* SafeArray::CopyToVariant(VARIANT* result) const {
  *result = (data_ ? NewArray(element_type_, data_, count_) : Variant{value_}).Detach();
  return result;
}

Variant MakeVariantArray(std::span<const LONG> values) { return NewArray(VT_I4, values.data(), values.size()); }

Variant MakeVariantArray(std::span<const double> values) { return NewArray(VT_R8, values.data(), values.size()); }

Variant MakeVariantArray(std::span<const String> values) {
  std::vector<const wchar_t*> texts;
  texts.reserve(values.size());
  for (const String& value : values) texts.push_back(value.c_str());
  return NewArray(VT_BSTR, texts.data(), texts.size());
}

}  // namespace quor
