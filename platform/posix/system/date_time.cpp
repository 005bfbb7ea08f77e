/*
 * Converts between DATE, SYSTEMTIME and text, and reads the system clock. A DATE counts days from
 * 30 December 1899, with the time of day as its fraction. Clock readings and DATE values alike
 * become a time point that Split breaks into fields, and DateToText and the two format functions
 * share the same day and time texts. The text is in U.S. form whatever locale is passed.
 */
#include <chrono>
#include <cmath>
#include <ctime>
#include <cwchar>

#include "platform/posix/system/date_text.h"
#include "platform/posix/system/text.h"

using namespace quor::posix;
namespace chrono = std::chrono;

namespace {

constexpr chrono::sys_days kDayZero = chrono::year{1899} / chrono::December / 30;
// Both limits are exclusive. Day -657434 is 1 January 100, and its times run on towards -657435,
// as fractions of negative dates point downwards.
constexpr DATE kBeforeFirstDate = -657435;
constexpr DATE kAfterLastDate = 2958466;
constexpr double kSecondsInDay = 86400;
constexpr int kNoon = 12;

chrono::year_month_day DayOf(const SYSTEMTIME& time) {
  return {chrono::year{time.wYear}, chrono::month{time.wMonth}, chrono::day{time.wDay}};
}

// The ranges are checked first because chrono's month and day keep only small values: a month of
// 257 could wrap round to 1 and pass `ok()`.
bool HasValidDay(const SYSTEMTIME& time) { return time.wMonth <= 12 && time.wDay <= 31 && DayOf(time).ok(); }
bool HasValidTime(const SYSTEMTIME& time) { return time.wHour < 24 && time.wMinute < 60 && time.wSecond < 60; }

SYSTEMTIME Split(chrono::sys_time<chrono::milliseconds> moment) {
  // Rounds towards the past, so the time of day is not negative even before 1970.
  const auto day = chrono::floor<chrono::days>(moment);
  const chrono::year_month_day date{day};
  const chrono::hh_mm_ss time{moment - day};
  return {static_cast<WORD>(static_cast<int>(date.year())),
          static_cast<WORD>(static_cast<unsigned>(date.month())),
          static_cast<WORD>(chrono::weekday{day}.c_encoding()),
          static_cast<WORD>(static_cast<unsigned>(date.day())),
          static_cast<WORD>(time.hours().count()),
          static_cast<WORD>(time.minutes().count()),
          static_cast<WORD>(time.seconds().count()),
          static_cast<WORD>(time.subseconds().count())};
}

auto Now() { return chrono::floor<chrono::milliseconds>(chrono::system_clock::now()); }

std::wstring DayText(const SYSTEMTIME& time) {
  return std::to_wstring(time.wMonth) + L'/' + std::to_wstring(time.wDay) + L'/' + std::to_wstring(time.wYear);
}

std::wstring TimeText(const SYSTEMTIME& time) {
  wchar_t text[32];
  // Maps the hour to 1 to 12: 0 gives 12, 12 gives 12 and 13 gives 1.
  std::swprintf(text, std::size(text), L"%d:%02d:%02d %ls", (time.wHour + kNoon - 1) % kNoon + 1, time.wMinute,
                time.wSecond, time.wHour < kNoon ? L"AM" : L"PM");
  return text;
}

/// Answers the length with the terminator. A capacity of 0 asks for that alone.
int Deliver(std::wstring_view text, LPWSTR buffer, int capacity) {
  if (capacity < 0) return Fail(ERROR_INVALID_PARAMETER);
  if (capacity > 0 && !CopyText(text, buffer, capacity)) return Fail(ERROR_INSUFFICIENT_BUFFER);
  return static_cast<int>(text.size() + 1);
}

// The format functions take a null time to mean the current local time.
SYSTEMTIME OrNow(const SYSTEMTIME* time) {
  if (time) return *time;
  SYSTEMTIME now;
  GetLocalTime(&now);
  return now;
}

}  // namespace

namespace quor::posix {

// NaN fails both comparisons and is therefore invalid.
bool IsValidDate(DATE date) { return date > kBeforeFirstDate && date < kAfterLastDate; }

std::optional<std::wstring> DateToText(DATE date) {
  SYSTEMTIME time;
  if (!VariantTimeToSystemTime(date, &time)) return std::nullopt;
  // Truncation makes 0.5 and -0.5 both day 0, and each reads "12:00:00 PM". Day 0 at midnight
  // gives "12:00:00 AM", since this test comes first.
  if (std::trunc(date) == 0) return TimeText(time);
  if (std::trunc(date) == date) return DayText(time);
  return DayText(time) + L' ' + TimeText(time);
}

}  // namespace quor::posix

void GetSystemTime(SYSTEMTIME* time) { *time = Split(Now()); }

void GetLocalTime(SYSTEMTIME* time) {
  const auto now = Now();
  const std::time_t seconds = chrono::system_clock::to_time_t(now);
  std::tm local{};
  // Called for `tm_gmtoff`, the offset from UTC in seconds with summer time included. Adding it to
  // `now` keeps the milliseconds that a `tm` cannot hold.
  localtime_r(&seconds, &local);
  *time = Split(now + chrono::seconds{local.tm_gmtoff});
}

INT VariantTimeToSystemTime(DATE date, SYSTEMTIME* time) {
  if (!time || !IsValidDate(date)) return FALSE;
  double day = 0;
  // The fraction counts forward from midnight even on negative days: -1.25 is 29 December 1899 at
  // 6:00, not 18:00 the day before. It is rounded to whole seconds, and a full 86400 carries into
  // the next day.
  const double fraction = std::fabs(std::modf(date, &day));
  *time = Split(kDayZero + chrono::days{std::llround(day)} + chrono::seconds{std::llround(fraction * kSecondsInDay)});
  return TRUE;
}

INT SystemTimeToVariantTime(SYSTEMTIME* time, DATE* date) {
  // The weekday and the milliseconds are neither checked nor used.
  if (!time || !date || !HasValidDay(*time) || !HasValidTime(*time)) return FALSE;
  const auto day = static_cast<DATE>((chrono::sys_days{DayOf(*time)} - kDayZero).count());
  if (!IsValidDate(day)) return FALSE;
  // The time takes the sign of the day, the reverse of VariantTimeToSystemTime: day -1 at 6:00
  // gives -1 - 0.25 = -1.25.
  const chrono::seconds elapsed =
      chrono::hours{time->wHour} + chrono::minutes{time->wMinute} + chrono::seconds{time->wSecond};
  *date = day + std::copysign(static_cast<double>(elapsed.count()) / kSecondsInDay, day);
  return TRUE;
}

int LCIDToLocaleName(LCID, LPWSTR name, int capacity, DWORD) { return Deliver(L"en-US", name, capacity); }

int GetDateFormatEx(LPCWSTR, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR text, int capacity, LPCWSTR) {
  constexpr WORD kFirstYear = 1601;
  const SYSTEMTIME moment = OrNow(time);
  // Only the day is checked here, and only the time in GetTimeFormatEx, so the other fields may
  // hold anything.
  if (flags != 0 || format || !HasValidDay(moment) || moment.wYear < kFirstYear) return Fail(ERROR_INVALID_PARAMETER);
  return Deliver(DayText(moment), text, capacity);
}

int GetTimeFormatEx(LPCWSTR, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR text, int capacity) {
  const SYSTEMTIME moment = OrNow(time);
  if (flags != 0 || format || !HasValidTime(moment)) return Fail(ERROR_INVALID_PARAMETER);
  return Deliver(TimeText(moment), text, capacity);
}
