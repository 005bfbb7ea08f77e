/*
 * Answers Windows calls about the thread, the clock, the environment and the current directory
 * from their POSIX counterparts. Failures go through Fail into a last error that each thread holds
 * for itself.
 */
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/posix/system/text.h"

using namespace quor::posix;

namespace {

thread_local DWORD last_error = ERROR_SUCCESS;

}  // namespace

DWORD GetLastError() { return last_error; }
void SetLastError(DWORD error) { last_error = error; }

DWORD GetCurrentThreadId() {
  thread_local const auto id = static_cast<DWORD>(gettid());
  return id;
}

DWORD GetTickCount() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits, so the count wraps to 0 after about 49.7 days. Unsigned
  // differences stay right across one wrap.
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR text, DWORD capacity) {
  std::wstring expanded;
  for (std::wstring_view rest = View(source); !rest.empty();) {
    // With HOME set to /root, "%HOME%/a" has its closing sign at 5, the name is the 4 characters
    // between, and "/a" remains. In "100%" no second sign follows, so the sign is copied as it
    // stands.
    const std::size_t close = rest.front() == L'%' ? rest.find(L'%', 1) : rest.npos;
    if (close == rest.npos) {
      expanded += rest.front();
      rest.remove_prefix(1);
      continue;
    }
    const char* value = std::getenv(ToUtf8(rest.substr(1, close - 1)).c_str());
    // An unknown variable stays in the text, percent signs included.
    expanded += value ? FromUtf8(value) : rest.substr(0, close + 1);
    rest.remove_prefix(close + 1);
  }
  CopyText(expanded, text, capacity);
  return static_cast<DWORD>(expanded.size() + 1);
}

DWORD GetCurrentDirectoryW(DWORD capacity, LPWSTR path) {
  std::error_code error;
  const std::wstring current = FromUtf8(std::filesystem::current_path(error).native());
  if (error) return Fail(ERROR_PATH_NOT_FOUND);
  // For "/tmp" the answer is 4 when it fits, or 5, the capacity needed with the terminator, when
  // it does not.
  return static_cast<DWORD>(CopyText(current, path, capacity) ? current.size() : current.size() + 1);
}

BOOL SetCurrentDirectoryW(LPCWSTR path) {
  return chdir(ToUtf8(View(path)).c_str()) == 0 ? TRUE : Fail(ERROR_PATH_NOT_FOUND);
}

void OutputDebugStringW(LPCWSTR text) {
  if (std::getenv("PLOTRA_DEBUG_OUTPUT")) std::fputs(ToUtf8(View(text)).c_str(), stderr);
}
