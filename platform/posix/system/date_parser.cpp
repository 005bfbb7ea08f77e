/*
 * Reads a date, a time or both from loosely written text. The parser takes one token after another
 * and sorts the numbers into a calendar list and a clock list; only when the text is used up does
 * it decide which calendar number is the month, the day and the year. SystemTimeToVariantTime
 * makes the final range check, and whatever cannot be placed yields no date at all.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "platform/posix/system/date_text.h"
#include "platform/posix/system/text.h"

namespace quor::posix {
namespace {

constexpr std::array<std::wstring_view, 12> kMonths{L"January",   L"February", L"March",    L"April",
                                                    L"May",       L"June",     L"July",     L"August",
                                                    L"September", L"October",  L"November", L"December"};
// "Sep" and "September" match, "Sept" does not.
constexpr std::size_t kAbbreviationLength = 3;
// Four digits reach 9999 at most, which fits a WORD.
constexpr std::size_t kLongestNumber = 4;
constexpr WORD kNoon = 12;
constexpr WORD kLongestMonth = 31;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

/// Two-digit years lie from 1950 to 2049.
WORD FullYear(WORD year) { return year >= 100 ? year : static_cast<WORD>(year + (year < 50 ? 2000 : 1900)); }

/// Sorts the numbers and words of a text into those of the date and those of the time.
class DateParser {
 public:
  explicit DateParser(std::wstring_view text) : rest_{text} {}

  std::optional<DATE> Parse() {
    while (!rest_.empty()) {
      if (!ReadToken()) return std::nullopt;
    }
    SYSTEMTIME time{};
    DATE date = 0;
    // The order matters. For a time alone FillDay overwrites the whole of `time`, and it needs to
    // see `clock_` before FillTime pads it.
    if (!FillDay(time) || !FillTime(time) || !SystemTimeToVariantTime(&time, &date)) return std::nullopt;
    return date;
  }

 private:
  bool ReadToken() {
    if (IsDigit(rest_.front())) return ReadNumber(Take(IsDigit));
    if (IsLetter(rest_.front())) return ReadWord(Take(IsLetter));
    const wchar_t separator = rest_.front();
    rest_.remove_prefix(1);
    // Another separator clears the flag, so only a number directly after the colon counts as part
    // of the time.
    after_colon_ = separator == L':';
    return std::wstring_view{L" \t/-,:"}.find(separator) != std::wstring_view::npos;
  }

  std::wstring_view Take(bool (*belongs)(wchar_t)) {
    const std::wstring_view token{rest_.begin(), std::ranges::find_if_not(rest_, belongs)};
    rest_.remove_prefix(token.size());
    return token;
  }

  // A colon on either side makes a number part of the time. In "12/31/1999 13:05" the 13 and the
  // 05 go to `clock_`, the others to `calendar_`.
  bool ReadNumber(std::wstring_view digits) {
    if (digits.size() > kLongestNumber) return false;
    WORD number = 0;
    for (const wchar_t digit : digits) number = static_cast<WORD>(number * 10 + (digit - L'0'));
    (after_colon_ || rest_.starts_with(L':') ? clock_ : calendar_).push_back(number);
    return true;
  }

  bool ReadWord(std::wstring_view word) {
    if (const bool afternoon = EqualIgnoringCase(word, L"PM"); afternoon || EqualIgnoringCase(word, L"AM")) {
      return ReadHalfOfDay(afternoon);
    }
    const auto month = std::ranges::find_if(kMonths, [word](std::wstring_view name) {
      return EqualIgnoringCase(word, name) || EqualIgnoringCase(word, name.substr(0, kAbbreviationLength));
    });
    // A second month name is refused.
    if (month == kMonths.end() || named_month_ != 0) return false;
    named_month_ = static_cast<WORD>(month - kMonths.begin() + 1);
    return true;
  }

  bool ReadHalfOfDay(bool afternoon) {
    if (clock_.empty()) {  // As in "3 PM".
      if (calendar_.empty()) return false;
      // The hour had no colon beside it and was filed as a calendar number, so the latest of those
      // is moved over.
      clock_.push_back(calendar_.back());
      calendar_.pop_back();
    }
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15. Hours above 12 are left as they are.
    if (clock_[0] <= kNoon) clock_[0] = static_cast<WORD>(clock_[0] % kNoon + (afternoon ? kNoon : 0));
    return true;
  }

  bool FillDay(SYSTEMTIME& time) {
    // A time alone gets day 0, and text with neither part fails here.
    if (calendar_.empty() && named_month_ == 0) return !clock_.empty() && VariantTimeToSystemTime(0, &time);
    // A first number above 31 can only be a year.
    const bool year_first = !calendar_.empty() && calendar_[0] > kLongestMonth;
    // The named month goes to the front, or behind a leading year: 31, 1999 with December becomes
    // 12, 31, 1999.
    if (named_month_ != 0) calendar_.insert(calendar_.begin() + year_first, named_month_);
    if (calendar_.size() != 3) return false;
    // 1999, 12, 31 becomes 12, 31, 1999.
    if (year_first) std::rotate(calendar_.begin(), calendar_.begin() + 1, calendar_.end());
    // Month first is the rule, but 31/12/1999 is read as day first because 31 is no month.
    if (calendar_[0] > kMonths.size()) std::swap(calendar_[0], calendar_[1]);
    time.wMonth = calendar_[0];
    time.wDay = calendar_[1];
    time.wYear = FullYear(calendar_[2]);
    return true;
  }

  bool FillTime(SYSTEMTIME& time) {
    if (clock_.size() > 3) return false;
    // Missing minutes and seconds, or a missing time, become 0.
    clock_.resize(3);
    time.wHour = clock_[0];
    time.wMinute = clock_[1];
    time.wSecond = clock_[2];
    return true;
  }

  // Views the caller's text, which must outlive the parser.
  std::wstring_view rest_;
  std::vector<WORD> calendar_;
  std::vector<WORD> clock_;
  WORD named_month_ = 0;
  bool after_colon_ = false;
};

}  // namespace

std::optional<DATE> DateFromText(std::wstring_view text) { return DateParser{text}.Parse(); }

}  // namespace quor::posix
