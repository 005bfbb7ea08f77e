// Both sides of a COM property: Answer and Store implement one, Get reads one.
#pragma once

#include <tuple>
#include <type_traits>

#include "qvcore/com_ptr.h"
#include "qvcore/result.h"
#include "qvcore/string.h"
#include "qvcore/variant.h"

namespace quor {

/// Hands `value` out through `out`, as a copy or with a reference. E_POINTER for a null `out`. Never throws.
template <class Out, class Value>
HRESULT Answer(Out* out, const Value& value) noexcept try {
  RETURN_IF_NULL(out);
  if constexpr (std::is_same_v<Out, BSTR>) {
    *out = BString{value}.Detach();
  } else if constexpr (std::is_same_v<Out, VARIANT>) {
    *out = Variant{value}.Detach();
  } else if constexpr (std::is_pointer_v<Out>) {
    *out = value;
    if (*out) (*out)->AddRef();
  } else if constexpr (std::is_same_v<Out, VARIANT_BOOL> && std::is_same_v<Value, bool>) {
    *out = ToVariantBool(value);
  } else {
    *out = static_cast<Out>(value);
  }
  return S_OK;
}
CATCH_RETURN()

/// Hands out `object` as the interface of `out`. E_NOINTERFACE, and null, when it is null or does not answer.
template <class I, class Pointer>
HRESULT AnswerAs(I** out, const Pointer& object) noexcept {
  RETURN_IF_NULL(out);
  *out = As<I>(object).Detach();
  return *out ? S_OK : E_NOINTERFACE;
}

/// The body of a plain setter. An interface already held is neither added to nor released. Never throws.
template <class Member, class Value>
HRESULT Store(Member& member, const Value& value) noexcept try {
  if constexpr (requires { member.Get() == value; }) {
    if (member.Get() == value) return S_OK;
  }
  member = value;
  return S_OK;
}
CATCH_RETURN()

/// Whether `index` lies in `items`.
template <class Container>
bool HasIndex(const Container& items, LONG index) {
  return index >= 0 && static_cast<size_t>(index) < std::size(items);
}

namespace detail {

/// What owns the result of an out-argument of type `T*`.
template <class T>
using Owner = std::conditional_t<
    std::is_same_v<T, BSTR>, String,
    std::conditional_t<std::is_same_v<T, VARIANT>, Variant,
                       std::conditional_t<std::is_pointer_v<T>, ComPtr<std::remove_pointer_t<T>>, T>>>;

}  // namespace detail

/// The value of a getter whose failure does not matter: null, empty or zero when `object` is null or the getter writes
/// nothing. Interfaces come as ComPtr, texts as String, VARIANTs as Variant.
///
///     const String name = Get(Get(fields, &IFields::get_Field, index), &IField::get_Name);
template <class I, class... Parameters, class Pointer, class... Arguments>
auto Get(const Pointer& object, HRESULT (I::*getter)(Parameters...), const Arguments&... arguments) {
  using Out = std::remove_pointer_t<std::tuple_element_t<sizeof...(Arguments), std::tuple<Parameters...>>>;
  detail::Owner<Out> value{};
  I* const target = object;
  if (!target) return value;
  if constexpr (std::is_same_v<detail::Owner<Out>, Out>) {
    (target->*getter)(arguments..., &value);
  } else {
    (target->*getter)(arguments..., value.Put());
  }
  return value;
}

}  // namespace quor
