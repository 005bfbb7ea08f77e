/*
 * Writes a DATE as a where-clause literal, either a plain date or a timestamp to the second. The
 * constructor settles whether the workspace is file-based, and FormatDate relies on that.
 */
#include "duvane/date_format_helper.h"

#include "qvcore/property.h"

namespace quor {

DEWorkspaceDateFormatHelper::DEWorkspaceDateFormatHelper(IUnknown* table) {
  const auto workspace = Get(As<IDataset>(table), &IDataset::get_Workspace);
  file_based_ = workspace && Get(workspace, &IWorkspace::get_Type) == quorWorkspaceType::FileSystem;
}

std::optional<String> DEWorkspaceDateFormatHelper::FormatDate(DATE date) const {
  SYSTEMTIME time{};
  if (!VariantTimeToSystemTime(date, &time)) return std::nullopt;
  const String day = String::Format(L"%04d-%02d-%02d", time.wYear, time.wMonth, time.wDay);
  // The date fields of files hold no time of day.
  const bool midnight = time.wHour == 0 && time.wMinute == 0 && time.wSecond == 0;
  // In files, midnight gives date '2020-12-31', while 23:59 gives timestamp '2020-12-31 23:59:00'.
  if (file_based_ && midnight) return String::Format(L"date '%s'", day);
  return String::Format(L"timestamp '%s %02d:%02d:%02d'", day, time.wHour, time.wMinute, time.wSecond);
}

}  // namespace quor
