#include "qvcore/string.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>

#include "qvcore/narrow_text.h"
#include "qvcore/result.h"
#include "qvcore/stream.h"

namespace quor {
namespace {

constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogateMask = (1 << kSurrogateBits) - 1;
constexpr bool kWideIsUtf16 = sizeof(wchar_t) == sizeof(char16_t);

bool IsSurrogate(char32_t unit, char32_t first) { return (unit & ~kSurrogateMask) == first; }
bool IsAscii(wchar_t c) { return static_cast<char32_t>(c) < 0x80; }

wchar_t Lower(wchar_t c) {
  if (IsAscii(c)) return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
  CharLowerBuffW(&c, 1);
  return c;
}

template <class Number>
std::optional<Number> Parse(std::wstring_view text) {
  const std::string narrow = ToUtf8(Trim(text));
  const char* begin = narrow.data();
  const char* end = begin + narrow.size();
  if (narrow.starts_with('+') && !narrow.starts_with("+-")) ++begin;
  Number value{};
  const auto parsed = std::from_chars(begin, end, value);
  if (parsed.ec != std::errc{} || parsed.ptr != end) return std::nullopt;
  return value;
}

}  // namespace

BString::BString(std::wstring_view text)
    : text_(SysAllocStringLen(text.empty() ? L"" : text.data(), static_cast<UINT>(text.size()))) {
  if (!text_) throw std::bad_alloc();
}

String String::FromUtf8(std::string_view text) { return FromCodePage(text, CP_UTF8); }

String String::FromUtf16(std::u16string_view text) {
  String result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (!kWideIsUtf16 && IsSurrogate(c, kFirstHighSurrogate) && i + 1 < text.size() &&
        IsSurrogate(text[i + 1], kFirstLowSurrogate)) {
      c = kFirstSupplementary + ((c & kSurrogateMask) << kSurrogateBits) + (text[++i] & kSurrogateMask);
    }
    result.push_back(static_cast<wchar_t>(c));
  }
  return result;
}

HRESULT String::Read(IStream* stream) try {
  ULONG bytes = 0;
  RETURN_IF_FAILED(QvStreamRead(stream, &bytes, sizeof bytes));
  if (bytes % sizeof(char16_t) != 0) return E_FAIL;

  // Grown as the bytes arrive, since the count may be damaged.
  constexpr size_t kChunk = 4096;
  const size_t length = bytes / sizeof(char16_t);
  std::u16string units;
  while (units.size() < length) {
    const size_t done = units.size();
    const size_t step = std::min(kChunk, length - done);
    units.resize(done + step);
    RETURN_IF_FAILED(QvStreamRead(stream, units.data() + done, step * sizeof(char16_t)));
  }
  *this = FromUtf16(units);
  return S_OK;
}
CATCH_RETURN()

HRESULT String::Write(IStream* stream) const try {
  const std::u16string units = ToUtf16(*this);
  const auto bytes = static_cast<ULONG>(units.size() * sizeof(char16_t));
  RETURN_IF_FAILED(QvStreamWrite(stream, &bytes, sizeof bytes));
  return QvStreamWrite(stream, units.data(), bytes);
}
CATCH_RETURN()

std::string ToUtf8(std::wstring_view text) {
  if (std::ranges::all_of(text, IsAscii)) return {text.begin(), text.end()};
  return ToCodePage(text, CP_UTF8);
}

std::u16string ToUtf16(std::wstring_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (const wchar_t wide : text) {
    const auto c = static_cast<char32_t>(wide);
    if (c < kFirstSupplementary) {
      result.push_back(static_cast<char16_t>(c));
    } else {
      result.push_back(static_cast<char16_t>(kFirstHighSurrogate + ((c - kFirstSupplementary) >> kSurrogateBits)));
      result.push_back(static_cast<char16_t>(kFirstLowSurrogate + (c & kSurrogateMask)));
    }
  }
  return result;
}

String ToLower(std::wstring_view text) {
  String result{text};
  for (wchar_t& c : result) c = Lower(c);
  return result;
}

String ToUpper(std::wstring_view text) {
  String result{text};
  CharUpperBuffW(result.data(), static_cast<DWORD>(result.size()));
  return result;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) { return std::ranges::equal(a, b, {}, Lower, Lower); }

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
  return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::wstring_view text, std::wstring_view suffix) {
  return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

String Trim(std::wstring_view text) {
  constexpr std::wstring_view kSpace = L" \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

String ReplaceAll(std::wstring_view text, std::wstring_view from, std::wstring_view to) {
  return Join(Split(text, from), to);
}

StringArray Split(std::wstring_view text, std::wstring_view separator) {
  StringArray pieces;
  for (size_t end = 0; !separator.empty() && (end = text.find(separator)) != text.npos;) {
    pieces.emplace_back(text.substr(0, end));
    text.remove_prefix(end + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

String Join(const StringArray& pieces, std::wstring_view separator) {
  String result;
  for (const String& piece : pieces) {
    if (&piece != pieces.data()) result += separator;
    result += piece;
  }
  return result;
}

std::optional<double> ParseDouble(std::wstring_view text) {
  const auto value = Parse<double>(text);
  return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<LONGLONG> ParseInteger(std::wstring_view text) { return Parse<LONGLONG>(text); }

String GuidToText(REFGUID guid) {
  const auto& tail = guid.Data4;
  return String::Format(L"{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2, guid.Data3,
                        tail[0], tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]);
}

}  // namespace quor
