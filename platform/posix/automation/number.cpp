/*
 * Converts between text, doubles and decimally scaled 128-bit integers, keeping the digits exact
 * where it can. A number is either exact, held as digits and a scale, or real, held as a double
 * with a nonzero precision; that precision decides which fields the other methods read. Parse
 * first cleans the text, then has from_chars judge it, and only then tries the exact form, so
 * ParseExact sees valid numbers only. Scaled leads back to integers, and Places builds on it.
 */
#include "platform/posix/automation/number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace quor::posix {
namespace {

constexpr Int128 kLargestDigits = (Int128{1} << 96) - 1;

Int128 PowerOfTen(int exponent) {
  Int128 power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

Int128 Magnitude(Int128 value) { return value < 0 ? -value : value; }

// Needs a positive divisor. Integer division truncates, so -35 / 10 gives -3 with rest -5; twice 5
// equals 10 and -3 is odd, hence -4. In the same way -25 / 10 stays at -2.
Int128 DivideToEven(Int128 dividend, Int128 divisor) {
  const Int128 quotient = dividend / divisor;
  const Int128 twice_rest = 2 * Magnitude(dividend % divisor);
  if (twice_rest < divisor || (twice_rest == divisor && quotient % 2 == 0)) return quotient;
  // The sign comes from the dividend because the quotient may be 0: -7 / 10 must become -1.
  return dividend < 0 ? quotient - 1 : quotient + 1;
}

/// The text without blanks around it, a plus sign and thousands separators; empty when it cannot be a number.
std::string PlainForm(std::wstring_view text) {
  constexpr std::wstring_view kBlanks = L" \t\r\n";
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  text = text.substr(0, text.find_last_not_of(kBlanks) + 1);
  // from_chars accepts no leading plus. In "+-5" the plus stays, so that Parse refuses the text
  // instead of reading -5.
  if (text.starts_with(L'+') && !text.starts_with(L"+-")) text.remove_prefix(1);
  std::string plain;
  bool in_whole_part = false;
  for (const wchar_t c : text) {
    const bool digit = c >= L'0' && c <= L'9';
    if (c == L',' && in_whole_part) continue;
    if (!digit && std::wstring_view{L"+-.eE"}.find(c) == std::wstring_view::npos) return {};
    // Holds only for the leading run of digits, so 1,234.5 loses its comma while the comma in
    // 1.2,3 makes the text invalid.
    in_whole_part = digit && (in_whole_part || plain.empty() || plain == "-");
    plain += static_cast<char>(c);
  }
  return plain;
}

/// Nothing when the text, a valid number, has an exponent or too many digits.
std::optional<Number> ParseExact(std::string_view plain) {
  const bool negative = plain.starts_with('-');
  Int128 digits = 0;
  int scale = 0;
  bool in_fraction = false;
  for (const char c : plain.substr(negative)) {
    if (c == '.') {
      in_fraction = true;
      continue;
    }
    if (c == 'e' || c == 'E') return std::nullopt;
    digits = digits * 10 + (c - '0');
    scale += in_fraction;
    // Checking after each digit stops the loop long before Int128 could overflow.
    if (digits > kLargestDigits || scale > Number::kLargestScale) return std::nullopt;
  }
  return Number::Exact(negative ? -digits : digits, scale);
}

std::wstring RealText(double value, int precision) {
  std::array<char, 32> buffer;
  // Adding 0 drops the sign of a negative zero.
  char* end = std::to_chars(buffer.begin(), buffer.end(), value + 0.0, std::chars_format::general, precision).ptr;
  std::replace(buffer.begin(), end, 'e', 'E');
  return {buffer.begin(), end};
}

}  // namespace

Number Number::Exact(Int128 digits, int scale) {
  // 150 with scale 2 becomes 15 with scale 1, and zero always ends at scale 0. Places relies on
  // this to drop zeros.
  for (; scale > 0 && digits % 10 == 0; --scale) digits /= 10;
  Number number;
  number.digits_ = digits;
  number.scale_ = scale;
  number.real_ = static_cast<double>(digits);
  if (scale > 0) number.real_ /= static_cast<double>(PowerOfTen(scale));
  return number;
}

Number Number::Real(double value, int precision) {
  Number number;
  number.real_ = value;
  number.precision_ = precision;
  return number;
}

std::optional<Number> Number::Parse(std::wstring_view text) {
  const std::string plain = PlainForm(text);
  double real = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), real);
  if (error == std::errc::invalid_argument || end != plain.data() + plain.size()) return std::nullopt;
  // In text that from_chars accepted, a later minus belongs to the exponent: 1e-400 keeps the
  // initial 0, while 1e400 becomes infinite.
  const bool tiny = plain.find('-', 1) != plain.npos;
  if (error == std::errc::result_out_of_range && !tiny) real = std::numeric_limits<double>::infinity();

  Number number = ParseExact(plain).value_or(Real(real, std::numeric_limits<double>::digits10));
  // Exact divides two rounded doubles; the value from from_chars is rounded only once.
  number.real_ = real;
  return number;
}

double Number::ToDouble() const { return real_; }

std::optional<Int128> Number::Scaled(int scale) const {
  const Int128 factor = PowerOfTen(std::abs(scale - scale_));
  if (!IsExact()) {
    const long double rounded = std::nearbyint(static_cast<long double>(real_) * static_cast<long double>(factor));
    // Written as a negated comparison so that NaN is refused as well as infinity.
    if (!(std::fabs(rounded) < static_cast<long double>(kLargestDigits))) return std::nullopt;
    return static_cast<Int128>(rounded);
  }
  if (scale < scale_) return DivideToEven(digits_, factor);
  // Dividing the limit avoids an overflow in the product below.
  if (scale > scale_ && Magnitude(digits_) > kLargestDigits / factor) return std::nullopt;
  return digits_ * factor;
}

int Number::Places() const {
  if (IsExact() || real_ == 0 || !std::isfinite(real_)) return scale_;
  // With precision 7, 1234.5 gets 7 - 1 - 3 = 3 places; Exact then reduces 1234500 to 12345 with
  // scale 1, so the answer is 1.
  const int places =
      std::clamp(precision_ - 1 - static_cast<int>(std::floor(std::log10(std::fabs(real_)))), 0, kLargestScale);
  return Exact(Scaled(places).value_or(0), places).scale_;
}

std::wstring Number::ToText() const {
  if (!IsExact()) return RealText(real_, precision_);
  std::array<wchar_t, 48> buffer;
  auto first = buffer.end();
  Int128 rest = Magnitude(digits_);
  // Digits are written from the right. Going on to place scale_ puts a zero before the point: 5
  // with scale 2 gives 0.05.
  for (int place = 0; rest > 0 || place <= scale_; ++place, rest /= 10) {
    if (place == scale_ && place > 0) *--first = L'.';
    *--first = static_cast<wchar_t>(L'0' + rest % 10);
  }
  if (digits_ < 0) *--first = L'-';
  return {first, buffer.end()};
}

}  // namespace quor::posix
