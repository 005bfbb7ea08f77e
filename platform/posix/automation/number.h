#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quor::posix {

__extension__ using Int128 = __int128;

/// A number on its way from one VARIANT type to another. Whole numbers, currency, decimals and most texts stay exact.
class Number {
 public:
  static constexpr int kLargestScale = 28;

  /// `digits` divided by ten to the power of `scale`.
  static Number Exact(Int128 digits, int scale = 0);
  /// `precision` is how many of its digits mean something.
  static Number Real(double value, int precision);
  /// Takes blanks around it, a sign, thousands separators, a fraction and an exponent. Too large a number is infinite.
  static std::optional<Number> Parse(std::wstring_view text);

  double ToDouble() const;
  /// The number times ten to the power of `scale`, with a half rounded to even; nothing when that exceeds 96 bits.
  std::optional<Int128> Scaled(int scale) const;
  /// How many decimal places its text has, up to `kLargestScale`.
  int Places() const;
  std::wstring ToText() const;

 private:
  bool IsExact() const { return precision_ == 0; }

  Int128 digits_ = 0;
  int scale_ = 0;
  double real_ = 0;
  int precision_ = 0;
};

}  // namespace quor::posix
