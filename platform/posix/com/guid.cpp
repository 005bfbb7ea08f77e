/*
 * Converts GUIDs to and from their text in braces, makes random ones, and maps between class
 * identifiers and ProgIDs through the registry. One pattern string sets both the length and the
 * punctuation for parsing and printing. The parsing calls finish in a shared helper that fills the
 * output even on failure, with GUID_NULL.
 */
#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cwchar>
#include <optional>

#include "platform/posix/com/classes.h"
#include "platform/posix/system/classes_root.h"
#include "platform/posix/system/text.h"

using namespace quor::posix;

namespace {

constexpr std::wstring_view kPattern = L"{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";

std::optional<unsigned> HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return std::nullopt;
}

std::optional<GUID> ParseGuid(std::wstring_view text) {
  constexpr int kDigitsInHalf = 16;
  if (text.size() != kPattern.size()) return std::nullopt;
  std::array<std::uint64_t, 2> halves{};
  int digits = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kPattern[i] != L'X') {
      if (text[i] != kPattern[i]) return std::nullopt;
      continue;
    }
    const auto digit = HexDigit(text[i]);
    if (!digit) return std::nullopt;
    // The first 16 digits fill one half and the last 16 the other, whatever dashes lie between
    // them.
    std::uint64_t& half = halves[digits++ / kDigitsInHalf];
    half = half << 4 | *digit;
  }
  // The casts keep the low bits. From `{12345678-9ABC-DEF0-...}` the first half is
  // 0x123456789ABCDEF0, which splits into 0x12345678, 0x9ABC and 0xDEF0.
  return MakeGuid(static_cast<DWORD>(halves[0] >> 32), static_cast<WORD>(halves[0] >> 16), static_cast<WORD>(halves[0]),
                  halves[1]);
}

HRESULT AnswerGuid(GUID* out, const std::optional<GUID>& guid, HRESULT failure) {
  if (!out) return E_INVALIDARG;
  *out = guid.value_or(GUID_NULL);
  return guid ? S_OK : failure;
}

}  // namespace

std::wstring quor::posix::GuidText(REFGUID guid) {
  std::wstring text(kPattern.size(), L'\0');
  const BYTE* rest = guid.Data4;
  // The capacity counts the terminator, which lands on the string's own terminator just past its
  // 38 characters.
  std::swprintf(text.data(), text.size() + 1, L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1,
                guid.Data2, guid.Data3, rest[0], rest[1], rest[2], rest[3], rest[4], rest[5], rest[6], rest[7]);
  return text;
}

HRESULT CoCreateGuid(GUID* guid) {
  if (!guid) return E_INVALIDARG;
  if (getentropy(guid, sizeof *guid) != 0) return E_FAIL;
  // Marks it as a random UUID: version 4, variant 1.
  guid->Data3 = (guid->Data3 & 0x0FFF) | 0x4000;
  // Keeps the low six bits and sets the top two to binary 10: 0xFF becomes 0xBF.
  guid->Data4[0] = (guid->Data4[0] & 0x3F) | 0x80;
  return S_OK;
}

int StringFromGUID2(REFGUID guid, LPOLESTR text, int capacity) {
  // Success answers 39, the 38 characters and the terminator. A negative capacity counts as 0.
  return CopyText(GuidText(guid), text, std::max(capacity, 0)) ? static_cast<int>(kPattern.size() + 1) : 0;
}

HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text) { return AnswerTaskText(text, GuidText(clsid)); }
HRESULT StringFromIID(REFIID iid, LPOLESTR* text) { return StringFromCLSID(iid, text); }

HRESULT IIDFromString(LPCOLESTR text, IID* iid) {
  // Null text is no error: it stands for GUID_NULL.
  if (!text) return AnswerGuid(iid, GUID_NULL, S_OK);
  // Text of the right length that does not parse gets CO_E_IIDSTRING, any other length
  // E_INVALIDARG.
  return AnswerGuid(iid, ParseGuid(text), View(text).size() == kPattern.size() ? CO_E_IIDSTRING : E_INVALIDARG);
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid) {
  // Text that is no GUID is tried as a ProgID, and a failure then carries that lookup's code.
  return SUCCEEDED(IIDFromString(text, clsid)) ? S_OK : CLSIDFromProgID(text, clsid);
}

HRESULT CLSIDFromProgID(LPCOLESTR prog_id, CLSID* clsid) {
  if (!prog_id) return E_INVALIDARG;
  const auto text = ClassesRootText(prog_id + std::wstring{L"\\CLSID"});
  // A missing key and a key whose text is no GUID fail alike.
  return AnswerGuid(clsid, ParseGuid(text.value_or(L"")), CO_E_CLASSSTRING);
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* prog_id) {
  if (!prog_id) return E_INVALIDARG;
  *prog_id = nullptr;
  const auto text = ClassesRootText(ClassKey(clsid) + L"\\ProgID");
  return text ? AnswerTaskText(prog_id, *text) : REGDB_E_CLASSNOTREG;
}
