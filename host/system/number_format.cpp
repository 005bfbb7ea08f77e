/*
 * Turns numbers into text with a fixed or value-dependent count of decimals. DecimalsOf makes that
 * choice for both ValueToString and AdjustValue, so the step matches the digits shown.
 */
#include "host/system/number_format.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/system/stream_versions.h"

namespace quor::host {
namespace {

// For an IEEE double this is 15, the decimal digits that survive a round trip.
constexpr LONG kMaxPrecision = std::numeric_limits<double>::digits10;

double StepOf(int decimals) { return std::pow(10.0, -decimals); }

String FixedText(double value, int decimals) {
  // Negative decimals round whole digits: 1234 at -2 gives 12 * 100 = 1200.
  if (decimals < 0) value = std::round(value / StepOf(decimals)) * StepOf(decimals);
  String text = String::Format(String::Format(L"%%.%df", std::max(decimals, 0)), value);
  // Zeros are stripped only behind a point; otherwise 1200 would shrink to 12.
  if (text.find(L'.') != String::npos) {
    text.erase(text.find_last_not_of(L'0') + 1);
    if (text.back() == L'.') text.pop_back();
  }
  return text == L"-0" ? String{L"0"} : text;
}

}  // namespace

HRESULT NumberFormat::ValueToString(double value, BSTR* text) try {
  return Answer(text, FixedText(value, DecimalsOf(value)) + suffix_);
}
CATCH_RETURN()

HRESULT NumberFormat::put_Precision(LONG digits) {
  return digits >= 0 && digits <= kMaxPrecision ? Store(precision_, digits) : E_INVALIDARG;
}

HRESULT NumberFormat::AdjustValue(double value, double* adjusted) {
  const double step = StepOf(DecimalsOf(value));
  // At 2 decimals, 1.234 gives (123 + 1) * 0.01 = 1.24.
  const double next = (std::round(value / step) + 1) * step;
  // The step is lost on a number that is too large to have such decimals.
  return Answer(adjusted, std::isfinite(next) && next > value ? next : value);
}

HRESULT NumberFormat::Save(IStream* stream, BOOL /*clear_dirty*/) {
  return StreamWriter{stream, kOnlyStreamVersion}.Long(rounding_).Text(suffix_).Long(precision_).Result();
}

HRESULT NumberFormat::Load(IStream* stream) {
  LONG precision = 0;
  StreamReader in{stream, kOnlyStreamVersion};
  // Goes through put_Precision, so a stream cannot bring in a precision out of range.
  return in.Long(rounding_).Text(suffix_).Long(precision).Then([&] { return put_Precision(precision); }).Result();
}

int NumberFormat::DecimalsOf(double value) const {
  if (rounding_ != quorRoundingOption::SignificantDigits || !std::isnormal(value)) return precision_;
  // With 3 significant digits, 1234 gives 3 - 1 - 3 = -1 and 0.01234 gives 3 - 1 + 2 = 4. A
  // precision of 0 counts as 1. Zero and non-finite values never get here, having no usable
  // logarithm.
  return std::max<LONG>(precision_, 1) - 1 - static_cast<int>(std::floor(std::log10(std::abs(value))));
}

}  // namespace quor::host
