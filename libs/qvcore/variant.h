#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "qvcore/string.h"

namespace quor {

/// A VARIANT that owns its content.
class Variant : public VARIANT {
 public:
  Variant() : VARIANT{} {}
  Variant(const VARIANT& other);
  Variant(const Variant& other) : Variant(static_cast<const VARIANT&>(other)) {}
  Variant(Variant&& other) noexcept : VARIANT(other.Detach()) {}
  explicit Variant(bool value);
  explicit Variant(SHORT value);
  /// Any 32-bit integer gives VT_I4, any 64-bit one VT_I8.
  template <std::signed_integral T>
  requires(sizeof(T) >= sizeof(LONG)) explicit Variant(T value) : VARIANT{} {
    if constexpr (sizeof(T) == sizeof(LONG)) {
      vt = VT_I4;
      lVal = value;
    } else {
      vt = VT_I8;
      llVal = value;
    }
  }
  explicit Variant(double value);
  explicit Variant(std::wstring_view text);
  explicit Variant(const wchar_t* text) : Variant(String{text}.View()) {}
  explicit Variant(IUnknown* object);
  ~Variant() { Clear(); }

  static Variant Null();
  static Variant Date(DATE date);

  Variant& operator=(Variant other) noexcept {
    std::swap(static_cast<VARIANT&>(*this), static_cast<VARIANT&>(other));
    return *this;
  }

  /// A number, a date or a null owns nothing, so clearing it needs no call: rows are read this way field by field.
  void Clear() {
    if (OwnsNothing(vt)) {
      vt = VT_EMPTY;
    } else {
      VariantClear(this);
    }
  }
  [[nodiscard]] VARIANT Detach() { return std::exchange(static_cast<VARIANT&>(*this), VARIANT{}); }

 private:
  static bool OwnsNothing(VARTYPE type) {
    switch (type) {
      case VT_EMPTY:
      case VT_NULL:
      case VT_I2:
      case VT_I4:
      case VT_R4:
      case VT_R8:
      case VT_CY:
      case VT_DATE:
      case VT_BOOL:
      case VT_I1:
      case VT_UI1:
      case VT_UI2:
      case VT_UI4:
      case VT_I8:
      case VT_UI8: return true;
      default: return false;
    }
  }

 public:
  /// Clears the value and gives the place of an out-argument.
  VARIANT* Put() {
    Clear();
    return this;
  }
};

inline bool IsNullOrEmpty(const VARIANT& value) { return value.vt == VT_NULL || value.vt == VT_EMPTY; }

/// Converts as VariantChangeTypeEx does in the user's locale, except that a date becomes text in the locale's date and
/// time formats, and "<?>" outside the years 100 to 9999. `flags` is not used.
HRESULT VariantDateToText(VARIANT* destination, const VARIANT* source, USHORT flags, VARTYPE type);

/// The value converted by VariantDateToText; nothing when it cannot be converted, as VT_NULL cannot.
std::optional<String> ToText(const VARIANT& value);
std::optional<double> ToDouble(const VARIANT& value);
std::optional<LONG> ToLong(const VARIANT& value);

/// Scoped access to the elements of an array: one that a VARIANT holds, or a plain one.
class SafeArray {
 public:
  /// `value` must outlive this object. What is no array has no elements.
  explicit SafeArray(const VARIANT& value);
  SafeArray(VARTYPE element_type, const void* data, size_t count);
  SafeArray(const SafeArray&) = delete;
  SafeArray& operator=(const SafeArray&) = delete;
  ~SafeArray();

  LONG Count() const { return count_; }

  /// The elements, or none when they are not of `type`.
  template <class T>
  std::span<const T> Elements(VARTYPE type) const {
    if (type != element_type_) return {};
    return {static_cast<const T*>(data_), static_cast<size_t>(count_)};
  }

  /// Writes a new array with lower bound 0 over `result`, which it answers. Throws when memory runs out.
  VARIANT* CopyToVariant(VARIANT* result) const;

 private:
  VARIANT value_{};
  SAFEARRAY* accessed_ = nullptr;
  VARTYPE element_type_ = VT_EMPTY;
  const void* data_ = nullptr;
  LONG count_ = 0;
};

/// A VT_ARRAY of the values, with lower bound 0, even when there are none.
Variant MakeVariantArray(std::span<const LONG> values);
Variant MakeVariantArray(std::span<const double> values);
Variant MakeVariantArray(std::span<const String> values);

}  // namespace quor
