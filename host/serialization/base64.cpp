/*
 * Converts bytes to Base64 text and back through a small bit buffer: bits enter at the low end,
 * and a full digit or byte leaves from the top of those pending. Used bits need no clearing, as
 * later shifts and the cut to a digit or byte drop them.
 */
#include "host/serialization/base64.h"

namespace quor::host {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kIgnored = "= \t\r\n";
constexpr int kByteBits = 8;
constexpr int kDigitBits = 6;
constexpr std::size_t kGroupDigits = 4;

}  // namespace

std::string ToBase64(std::span<const BYTE> bytes) {
  std::string text;
  unsigned bits = 0;
  int bit_count = 0;
  for (const BYTE byte : bytes) {
    bits = bits << kByteBits | byte;
    for (bit_count += kByteBits; bit_count >= kDigitBits; bit_count -= kDigitBits) {
      text += kAlphabet[(bits >> (bit_count - kDigitBits)) % kAlphabet.size()];
    }
  }
  // The last bits are filled up with zeros: the single byte 77 gives 19 (T), then its last two
  // bits, 01, become 16 (Q), hence TQ==.
  if (bit_count > 0) text += kAlphabet[(bits << (kDigitBits - bit_count)) % kAlphabet.size()];
  while (text.size() % kGroupDigits != 0) text += '=';
  return text;
}

std::optional<std::vector<BYTE>> FromBase64(std::string_view text) {
  std::vector<BYTE> bytes;
  unsigned bits = 0;
  int bit_count = 0;
  for (const char character : text) {
    if (kIgnored.find(character) != std::string_view::npos) continue;
    const std::size_t digit = kAlphabet.find(character);
    if (digit == std::string_view::npos) return std::nullopt;
    bits = bits << kDigitBits | static_cast<unsigned>(digit);
    bit_count += kDigitBits;
    if (bit_count < kByteBits) continue;
    bit_count -= kByteBits;
    bytes.push_back(static_cast<BYTE>(bits >> bit_count));
  }
  // Fewer than 8 bits left over are dropped: TQ== yields 77 and leaves 4 filler bits.
  return bytes;
}

}  // namespace quor::host
