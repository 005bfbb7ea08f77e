#pragma once
// Dates as text, in the fixed locale.

#include <optional>
#include <string>
#include <string_view>

#include "platform/windows_api.h"

namespace quor::posix {

/// True from the year 100 to the year 9999.
bool IsValidDate(DATE date);

/// Leaves out the date on day 0 and, on other days, the time at midnight.
std::optional<std::wstring> DateToText(DATE date);

/// Reads a date ("12/31/1999", "1999-12-31", "Dec 31, 1999", "31 December 1999"), a time ("13:05", "1:05:09 PM") or
/// both.
std::optional<DATE> DateFromText(std::wstring_view text);

}  // namespace quor::posix
