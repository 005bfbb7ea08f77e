// String::Format.
#include <algorithm>
#include <charconv>
#include <limits>

#include "qvcore/string.h"

namespace quor {
namespace {

/// What stands between a percent sign and the end of its conversion.
struct Conversion {
  bool left = false;
  bool zeros = false;
  bool plus = false;
  int width = 0;
  int precision = -1;
  wchar_t type = L's';
};

class Formatter {
 public:
  Formatter(std::wstring_view format, std::initializer_list<FormatArgument> arguments)
      : rest_(format), next_(arguments.begin()), end_(arguments.end()) {}

  String Run() {
    String result;
    for (size_t percent = 0; (percent = rest_.find(L'%')) != rest_.npos;) {
      result += rest_.substr(0, percent);
      rest_.remove_prefix(percent + 1);
      if (Take(L"%")) {
        result += L'%';
        continue;
      }
      const Conversion conversion = ReadConversion();
      if (next_ != end_) result += Pad(Convert(*next_++, conversion), conversion);
    }
    return result += rest_;
  }

 private:
  static constexpr int kLargestCount = 400;
  static constexpr int kDefaultPrecision = 6;

  /// Consumes and answers the next character if it is one of `set`; else 0.
  wchar_t Take(std::wstring_view set) {
    if (rest_.empty() || set.find(rest_.front()) == set.npos) return 0;
    const wchar_t c = rest_.front();
    rest_.remove_prefix(1);
    return c;
  }

  int ReadCount() {
    if (Take(L"*"))
      return next_ == end_ ? 0 : static_cast<int>(std::clamp<LONGLONG>(next_++->integer, 0, kLargestCount));
    int count = 0;
    while (const wchar_t digit = Take(L"0123456789")) count = std::min<int>(count * 10 + digit - L'0', kLargestCount);
    return count;
  }

  Conversion ReadConversion() {
    Conversion conversion;
    while (const wchar_t flag = Take(L"-0+")) {
      (flag == L'-' ? conversion.left : flag == L'0' ? conversion.zeros : conversion.plus) = true;
    }
    conversion.width = ReadCount();
    if (Take(L".")) conversion.precision = ReadCount();
    if (Take(L"I")) ReadCount();
    while (Take(L"hlz")) continue;
    conversion.type = Take(L"scdiuxXfeEgG");
    return conversion;
  }

  static String Convert(const FormatArgument& argument, const Conversion& conversion) {
    using Kind = FormatArgument::Kind;
    if (argument.kind == Kind::Text) return argument.text.substr(0, static_cast<size_t>(conversion.precision));
    if (conversion.type == L'c') return std::wstring(1, static_cast<wchar_t>(argument.integer));

    char buffer[std::numeric_limits<double>::max_exponent10 + kLargestCount + 4];
    char* const last = std::end(buffer);
    char* end = buffer;
    const auto is = [&](std::wstring_view types) { return types.find(conversion.type) != types.npos; };
    if (argument.kind == Kind::Real || is(L"feEgG")) {
      using enum std::chars_format;
      const double value = argument.kind == Kind::Real ? argument.real : static_cast<double>(argument.integer);
      end = std::to_chars(buffer, last, value,
                          is(L"f")    ? fixed
                          : is(L"eE") ? scientific
                                      : general,
                          conversion.precision < 0 ? kDefaultPrecision : conversion.precision)
                .ptr;
    } else if (is(L"uxX")) {
      const auto bits = static_cast<ULONGLONG>(argument.integer);
      end = std::to_chars(buffer, last, argument.wide ? bits : static_cast<ULONG>(bits), is(L"u") ? 10 : 16).ptr;
    } else {
      end = std::to_chars(buffer, last, argument.integer).ptr;
    }
    String digits = std::wstring(buffer, end);
    if (conversion.plus && !digits.starts_with(L'-')) digits.insert(0, L"+");
    return is(L"XEG") ? ToUpper(digits) : digits;
  }

  static String Pad(String text, const Conversion& conversion) {
    const auto width = static_cast<size_t>(conversion.width);
    if (text.size() >= width) return text;
    const size_t missing = width - text.size();
    if (conversion.left) return text.append(missing, L' ');
    if (!conversion.zeros) return text.insert(0, missing, L' ');
    return text.insert(text.starts_with(L'-') || text.starts_with(L'+') ? 1 : 0, missing, L'0');
  }

  std::wstring_view rest_;
  const FormatArgument* next_;
  const FormatArgument* end_;
};

}  // namespace

String String::FormatList(std::wstring_view format, std::initializer_list<FormatArgument> arguments) {
  return Formatter{format, arguments}.Run();
}

}  // namespace quor
