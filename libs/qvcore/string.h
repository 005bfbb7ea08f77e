#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "plotra/com.h"

namespace quor {

/// Owns a BSTR, for text that crosses an interface: `layer->put_Name(BString{name})`.
class BString {
 public:
  BString() = default;
  explicit BString(std::wstring_view text);
  /// Null gives an empty text.
  explicit BString(const wchar_t* text) : BString(text ? std::wstring_view{text} : std::wstring_view{}) {}
  BString(const BString& other) : BString(other.View()) {}
  BString(BString&& other) noexcept : text_(other.Detach()) {}
  ~BString() { SysFreeString(text_); }

  BString& operator=(BString other) noexcept {
    std::swap(text_, other.text_);
    return *this;
  }

  operator BSTR() const { return text_; }
  std::wstring_view View() const { return {text_ ? text_ : L"", SysStringLen(text_)}; }
  bool empty() const { return SysStringLen(text_) == 0; }

  [[nodiscard]] BSTR Detach() { return std::exchange(text_, nullptr); }
  /// Frees the text and gives the place of an out-argument.
  BSTR* Put() {
    SysFreeString(Detach());
    return &text_;
  }

 private:
  BSTR text_ = nullptr;
};

/// One argument of String::Format.
struct FormatArgument {
  enum class Kind { Text, Integer, Real };

  FormatArgument(const wchar_t* value) : kind(Kind::Text), text(value ? value : L"") {}
  FormatArgument(std::wstring_view value) : kind(Kind::Text), text(value) {}
  FormatArgument(const std::wstring& value) : kind(Kind::Text), text(value) {}
  FormatArgument(const BString& value) : kind(Kind::Text), text(value.View()) {}
  FormatArgument(double value) : kind(Kind::Real), real(value) {}
  template <class T>
  requires std::integral<T> || std::is_enum_v<T> FormatArgument(T value)
      : kind(Kind::Integer), integer(static_cast<LONGLONG>(value)), wide(sizeof(T) > sizeof(LONG)) {}

  Kind kind;
  std::wstring_view text;
  LONGLONG integer = 0;
  bool wide = false;
  double real = 0;
};

/// A wide string that takes a null BSTR for an empty text.
class String : public std::wstring {
 public:
  class Receiver;

  String() = default;
  String(const wchar_t* text) : std::wstring(text ? text : L"") {}
  String(std::wstring text) : std::wstring(std::move(text)) {}
  String(std::wstring_view text) : std::wstring(text) {}
  String(const BString& text) : std::wstring(text.View()) {}

  /// printf-style, but led by the types of the arguments: `%s` is wide, length modifiers do not matter, and reals
  /// ignore the locale. A conversion without an argument prints nothing.
  template <class... Arguments>
  static String Format(std::wstring_view format, const Arguments&... arguments) {
    return FormatList(format, {FormatArgument(arguments)...});
  }

  /// Malformed input gives U+FFFD.
  static String FromUtf8(std::string_view text);
  static String FromUtf16(std::u16string_view text);

  /// A new BSTR, which the caller frees.
  [[nodiscard]] BSTR MakeBSTR() const { return BString{View()}.Detach(); }
  std::wstring_view View() const { return *this; }

  /// The place of a BSTR out-argument. The text arrives at the end of the full expression.
  Receiver Put();

  /// The stream form: a 32-bit count of bytes, then UTF-16LE. A failed read leaves the text as it was.
  HRESULT Read(IStream* stream);
  HRESULT Write(IStream* stream) const;

 private:
  static String FormatList(std::wstring_view format, std::initializer_list<FormatArgument> arguments);
};

class String::Receiver {
 public:
  explicit Receiver(String& target) : target_(target) {}
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;
  ~Receiver() noexcept(false) { target_.assign(text_.View()); }
  operator BSTR*() { return text_.Put(); }

 private:
  String& target_;
  BString text_;
};

inline String::Receiver String::Put() { return Receiver{*this}; }

using StringArray = std::vector<String>;

std::string ToUtf8(std::wstring_view text);
std::u16string ToUtf16(std::wstring_view text);

String ToLower(std::wstring_view text);
String ToUpper(std::wstring_view text);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix);
bool EndsWithNoCase(std::wstring_view text, std::wstring_view suffix);

/// Without leading and trailing white space.
String Trim(std::wstring_view text);
String ReplaceAll(std::wstring_view text, std::wstring_view from, std::wstring_view to);
/// The pieces between the separators, empty ones too.
StringArray Split(std::wstring_view text, std::wstring_view separator);
String Join(const StringArray& pieces, std::wstring_view separator);

/// The number that the whole text spells, blanks aside. The decimal mark is ".", and the result is finite.
std::optional<double> ParseDouble(std::wstring_view text);
std::optional<LONGLONG> ParseInteger(std::wstring_view text);

/// The registry form, in braces and upper case.
String GuidToText(REFGUID guid);

}  // namespace quor

template <>
struct std::hash<quor::String> : std::hash<std::wstring> {};
