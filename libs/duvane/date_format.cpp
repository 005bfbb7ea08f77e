/*
 * Turns a VT_DATE into a quoted literal of date and time, with the word TIMESTAMP in front for a
 * remote database only. The constructor reads the workspace type once, for all later calls.
 */
#include "duvane/date_format.h"

#include "qvcore/property.h"

namespace quor {

DEWorkspaceDateFormatHelper::DEWorkspaceDateFormatHelper(IUnknown* table)
    : workspace_type_(Get(Get(As<IDataset>(table), &IDataset::get_Workspace), &IWorkspace::get_Type)) {}

bool DEWorkspaceDateFormatHelper::FormatDate(const VARIANT& date, Variant& literal) const {
  SYSTEMTIME time{};
  // `literal` keeps its old value when this fails.
  if (date.vt != VT_DATE || !VariantTimeToSystemTime(date.date, &time)) return false;
  const wchar_t* keyword = workspace_type_ == quorWorkspaceType::RemoteDatabase ? L"TIMESTAMP " : L"";
  literal = Variant{String::Format(L"%s'%04d-%02d-%02d %02d:%02d:%02d'", keyword, time.wYear, time.wMonth, time.wDay,
                                   time.wHour, time.wMinute, time.wSecond)};
  return true;
}

}  // namespace quor
