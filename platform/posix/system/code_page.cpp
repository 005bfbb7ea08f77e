/*
 * Converts between bytes in a code page and wide text by means of iconv. Both public conversions
 * resolve the system aliases, check their arguments and pass plain ASCII straight through; other
 * text goes through a codec found by code page, and the result is delivered to the caller's
 * buffer. Codecs are kept per thread, because an iconv descriptor holds conversion state and must
 * not be used by two threads at once.
 */
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <string>

#include "platform/per_thread.h"
#include "platform/posix/system/text.h"

using namespace quor::posix;

namespace {

constexpr UINT kWestern = 1252;
constexpr UINT kOemUnitedStates = 437;
constexpr UINT kFirstWindowsPage = 1250;
constexpr UINT kLastWindowsPage = 1258;
// A page number less this base is the part of ISO 8859: 28605 is part 15.
constexpr UINT kIso8859Base = 28590;
constexpr UINT kIso8859Last = 28606;
constexpr wchar_t kReplacementCharacter = 0xFFFD;
constexpr std::uint32_t kAsciiEnd = 0x80;
constexpr std::uint32_t kControlsEnd = 0xA0;

// Has to run before a codec is looked up, or CP_ACP would be sought under the name "CP0".
UINT Resolve(UINT code_page) {
  if (code_page == CP_ACP) return kWestern;
  return code_page == CP_OEMCP ? kOemUnitedStates : code_page;
}

// Lists the pages whose iconv name is not "CP" and the number; 1252 falls through to "CP1252".
std::string EncodingName(UINT code_page) {
  switch (code_page) {
    case CP_UTF8: return "UTF-8";
    case 10000: return "MACINTOSH";
    case 20127: return "ASCII";
    case 20866: return "KOI8-R";
    case 20932: return "EUC-JP";
    case 21866: return "KOI8-U";
    case 51949: return "EUC-KR";
    case 54936: return "GB18030";
  }
  if (code_page > kIso8859Base && code_page <= kIso8859Last)
    return "ISO-8859-" + std::to_string(code_page - kIso8859Base);
  return "CP" + std::to_string(code_page);
}

/// In the Windows code pages an unassigned byte stands for the control character of the same number.
bool IsUnassignedControl(UINT code_page, std::uint32_t unit) {
  // In page 1252 the byte 0x81 becomes U+0081. Only units that iconv has refused are asked about,
  // so an assigned byte such as 0x80 in that page is not affected.
  return code_page >= kFirstWindowsPage && code_page <= kLastWindowsPage && unit >= kAsciiEnd && unit < kControlsEnd;
}

/// One direction between a code page and wide text.
class Converter {
 public:
  // iconv_open takes the target encoding first.
  Converter(const std::string& to, const std::string& from) : descriptor_{iconv_open(to.c_str(), from.c_str())} {}
  // A copy would close the same descriptor twice. This also rules out moving, so converters are
  // built in place.
  Converter(const Converter&) = delete;
  ~Converter() {
    if (IsValid()) iconv_close(descriptor_);
  }

  // iconv_open reports failure as -1, not as null.
  bool IsValid() const { return reinterpret_cast<std::intptr_t>(descriptor_) != -1; }

  /// `substitute(unit)` gives what stands for a unit that cannot be converted.
  template <class To, class From, class Substitute>
  std::basic_string<To> Convert(std::basic_string_view<From> text, Substitute substitute) {
    std::basic_string<To> converted;
    // iconv wants a pointer to non-const input, though it does not write to it.
    char* input = reinterpret_cast<char*>(const_cast<From*>(text.data()));
    std::size_t left = text.size() * sizeof(From);
    while (left > 0) {
      // On failure iconv leaves `input` at the unit that stopped it. That one unit is replaced and
      // skipped, so two 0xFF bytes in UTF-8 give two substitutes.
      if (Step(&input, &left, converted)) continue;
      // Flushes before the substitute is added, so that a held letter keeps its place in front of
      // it.
      Step(nullptr, nullptr, converted);
      converted += substitute(*reinterpret_cast<const From*>(input));
      input += sizeof(From);
      left -= sizeof(From);
    }
    // Without this last flush a letter held at the very end would be lost.
    Step(nullptr, nullptr, converted);
    return converted;
  }

 private:
  /// Converts one buffer's worth, or without input flushes a letter held back for its accent. False at a bad unit.
  template <class To>
  bool Step(char** input, std::size_t* left, std::basic_string<To>& converted) {
    std::array<To, 256> buffer;
    char* output = reinterpret_cast<char*>(buffer.data());
    std::size_t room = sizeof buffer;
    // A full buffer (E2BIG) is no error: the caller's loop comes back for the rest. errno is read
    // only after iconv has failed.
    const bool good = iconv(descriptor_, input, left, &output, &room) != static_cast<std::size_t>(-1) || errno == E2BIG;
    // `room` is the number of unused bytes. With four-byte units, 1000 of 1024 bytes left means
    // 256 - 250 = 6 units were written.
    converted.append(buffer.data(), buffer.size() - room / sizeof(To));
    return good;
  }

  iconv_t descriptor_;
};

struct Codec {
  explicit Codec(const std::string& name) : decoder{"WCHAR_T", name}, encoder{name, "WCHAR_T"} {}

  Converter decoder;
  Converter encoder;
};

/// The calling thread's codec, or null for an unknown code page.
Codec* FindCodec(UINT code_page) {
  // Unknown pages are kept too, so iconv_open is not tried again for them. Map nodes do not move,
  // so a codec's address survives the adding of others, but it must stay on its own thread.
  static quor::PerThread<std::map<UINT, Codec>> codecs_of_thread;
  std::map<UINT, Codec>& codecs = codecs_of_thread.Get();
  auto found = codecs.find(code_page);
  if (found == codecs.end()) found = codecs.try_emplace(code_page, EncodingName(code_page)).first;
  return found->second.decoder.IsValid() && found->second.encoder.IsValid() ? &found->second : nullptr;
}

/// A negative count means up to and including the terminator.
template <class Char>
std::basic_string_view<Char> Input(const Char* text, int count) {
  // "abc" with a count of -1 gives 4 units, and the answered length then includes the terminator.
  return {text, count < 0 ? std::char_traits<Char>::length(text) + 1 : static_cast<std::size_t>(count)};
}

template <class Char>
bool IsAscii(std::basic_string_view<Char> text) {
  // A negative `char` turns into a huge unsigned number and so fails the test as it should.
  return std::ranges::all_of(text, [](Char c) { return static_cast<std::uint32_t>(c) < kAsciiEnd; });
}

/// A capacity of 0 asks for the length alone.
template <class Text, class Char>
int Deliver(const Text& text, Char* buffer, int capacity) {
  const auto length = static_cast<int>(text.size());
  if (capacity == 0) return length;
  // Whatever fits is written even when the call then fails: 5 units into a capacity of 3 leave the
  // first 3 in the buffer.
  std::transform(text.begin(), text.begin() + std::min(length, capacity), buffer,
                 [](auto c) { return static_cast<Char>(c); });
  return length <= capacity ? length : Fail(ERROR_INSUFFICIENT_BUFFER);
}

bool AreValid(const void* input, int count, const void* output, int capacity) {
  // Refuses a count of 0 but lets negative ones through to `Input`. The output may be null only
  // when the capacity is 0.
  return input && count != 0 && capacity >= 0 && (output || capacity == 0);
}

}  // namespace

UINT GetACP() { return kWestern; }
UINT GetOEMCP() { return kOemUnitedStates; }
BOOL IsValidCodePage(UINT code_page) { return code_page == CP_UTF8 || code_page == kWestern || FindCodec(code_page); }

int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR bytes, int count, LPWSTR text, int capacity) {
  code_page = Resolve(code_page);
  if (!AreValid(bytes, count, text, capacity) || !IsValidCodePage(code_page)) return Fail(ERROR_INVALID_PARAMETER);
  const std::string_view input = Input(bytes, count);
  if (IsAscii(input)) return Deliver(input, text, capacity);

  Codec* codec = FindCodec(code_page);
  // Still needed after the check above, which accepts 1252 and UTF-8 without opening a codec.
  if (!codec) return Fail(ERROR_INVALID_PARAMETER);
  bool damaged = false;
  const std::wstring converted = codec->decoder.Convert<wchar_t>(input, [&](char unit) {
    const auto byte = static_cast<unsigned char>(unit);
    // Not counted as damage, so MB_ERR_INVALID_CHARS does not reject such bytes.
    if (IsUnassignedControl(code_page, byte)) return static_cast<wchar_t>(byte);
    damaged = true;
    return kReplacementCharacter;
  });
  // Tested before delivery, so a rejected text leaves the caller's buffer untouched.
  if (damaged && (flags & MB_ERR_INVALID_CHARS)) return Fail(ERROR_NO_UNICODE_TRANSLATION);
  return Deliver(converted, text, capacity);
}

int WideCharToMultiByte(UINT code_page, DWORD, LPCWSTR text, int length, LPSTR bytes, int capacity, LPCSTR replacement,
                        BOOL* replaced) {
  code_page = Resolve(code_page);
  if (!AreValid(text, length, bytes, capacity) || !IsValidCodePage(code_page)) return Fail(ERROR_INVALID_PARAMETER);
  // Cleared ahead of the ASCII shortcut, so that the flag is set on that path too.
  if (replaced) *replaced = FALSE;
  const std::wstring_view input = Input(text, length);
  if (IsAscii(input)) return Deliver(input, bytes, capacity);

  Codec* codec = FindCodec(code_page);
  if (!codec) return Fail(ERROR_INVALID_PARAMETER);
  // UTF-8 ignores the caller's replacement and writes U+FFFD as three bytes. Other pages use the
  // first byte of `replacement`, or a question mark.
  const auto substitute = [&](wchar_t) -> std::string {
    if (replaced) *replaced = TRUE;
    if (code_page == CP_UTF8) return "\xEF\xBF\xBD";
    return std::string(1, replacement ? *replacement : '?');
  };
  return Deliver(codec->encoder.Convert<char>(input, substitute), bytes, capacity);
}
