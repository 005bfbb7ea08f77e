/*
 * Converts text between wide characters and UTF-8, compares and changes case independently of the
 * program's locale, and copies text into buffers that callers supply or will own. Ordering and
 * equality both fold through Upper, so that two names equal by one are equal by the other.
 */
#include "platform/posix/system/text.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>

namespace quor::posix {
namespace {

constexpr wchar_t kLastAscii = 0x7F;
// Room enough for any character, so ToUtf8 converts once and then shrinks: "é" gets 4 bytes and
// keeps 2.
constexpr std::size_t kLongestUtf8 = 4;

/// Case must not depend on the locale that the program happens to have set.
locale_t UnicodeLocale() {
  // Made once and kept for the life of the process. If C.UTF-8 is not installed, the plain C
  // locale takes its place.
  static const locale_t locale = [] {
    const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
  }();
  return locale;
}

wchar_t Lower(wchar_t c) {
  if (c <= kLastAscii) return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c;
  return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), UnicodeLocale()));
}

wchar_t Upper(wchar_t c) {
  if (c <= kLastAscii) return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c;
  return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), UnicodeLocale()));
}

DWORD MapCase(wchar_t* text, DWORD length, wchar_t (*map)(wchar_t)) {
  if (!text) return 0;
  // Goes by length alone, so the text needs no terminator. Each character maps to one character
  // and the length never changes.
  std::transform(text, text + length, text, map);
  return length;
}

}  // namespace

std::string ToUtf8(std::wstring_view text) {
  std::string bytes(text.size() * kLongestUtf8, '\0');
  if (text.empty()) return bytes;
  bytes.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                   static_cast<int>(bytes.size()), nullptr, nullptr));
  return bytes;
}

std::wstring FromUtf8(std::string_view text) {
  // UTF-8 never holds more characters than bytes, so the byte count is room enough.
  std::wstring wide(text.size(), L'\0');
  const auto size = static_cast<int>(text.size());
  if (size > 0) wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size));
  return wide;
}

bool LessIgnoringCase::operator()(std::wstring_view a, std::wstring_view b) const {
  return std::ranges::lexicographical_compare(a, b, {}, Upper, Upper);
}

bool EqualIgnoringCase(std::wstring_view a, std::wstring_view b) { return std::ranges::equal(a, b, {}, Upper, Upper); }

bool CopyText(std::wstring_view text, wchar_t* buffer, std::size_t capacity) {
  // The terminator needs a place too: "abc" fits a capacity of 4 but not of 3.
  if (!buffer || text.size() >= capacity) return false;
  buffer[text.copy(buffer, text.size())] = L'\0';
  return true;
}

HRESULT AnswerTaskText(LPOLESTR* out, std::wstring_view text) {
  if (!out) return E_INVALIDARG;
  *out = static_cast<LPOLESTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
  // CopyText refuses a null buffer, which is how a failed allocation becomes E_OUTOFMEMORY.
  return CopyText(text, *out, text.size() + 1) ? S_OK : E_OUTOFMEMORY;
}

HRESULT AnswerBstr(BSTR* out, std::wstring_view text) {
  if (!out) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace quor::posix

using namespace quor::posix;

DWORD CharLowerBuffW(LPWSTR text, DWORD length) { return MapCase(text, length, Lower); }
DWORD CharUpperBuffW(LPWSTR text, DWORD length) { return MapCase(text, length, Upper); }
