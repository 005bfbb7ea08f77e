#include "orlan/shell.h"

#include "qvcore/services.h"

namespace quor {

HRESULT QvShellExecute(const String& path) {
  constexpr LONG kLastErrorCode = 32;
  const auto result = static_cast<LONG>(Services().OpenDocument(path));
  if (result > kLastErrorCode) return S_OK;
  return result == 0 ? E_FAIL : HRESULT_FROM_WIN32(result);
}

bool QvPathIsURL(std::wstring_view text) {
  const String lower = ToLower(text);
  const size_t end = lower.find_first_not_of(L"abcdefghijklmnopqrstuvwxyz0123456789+-.");
  return end != lower.npos && end > 1 && lower[end] == L':';
}

}  // namespace quor
