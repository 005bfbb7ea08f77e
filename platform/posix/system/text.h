#pragma once

#include <string>
#include <string_view>

#include "platform/windows_api.h"

namespace quor::posix {

/// Null reads as empty.
inline std::wstring_view View(const wchar_t* text) { return text ? text : L""; }

std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

/// Orders texts without regard to case.
struct LessIgnoringCase {
  using is_transparent = void;
  bool operator()(std::wstring_view a, std::wstring_view b) const;
};

bool EqualIgnoringCase(std::wstring_view a, std::wstring_view b);

/// Copies `text` and a terminator; false, with nothing copied, when they do not fit.
bool CopyText(std::wstring_view text, wchar_t* buffer, std::size_t capacity);

/// A copy that the caller frees with `CoTaskMemFree`.
HRESULT AnswerTaskText(LPOLESTR* out, std::wstring_view text);
HRESULT AnswerBstr(BSTR* out, std::wstring_view text);

/// Sets the thread's last error and answers 0, as most system calls do when they fail.
inline int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace quor::posix
