/*
 * Stands in for the Windows shell: documents and links go to xdg-open as a separate process, and
 * message boxes become lines on stderr with a fixed answer. Success means that xdg-open was
 * started, not that it could open the target.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "platform/posix/system/text.h"

using namespace quor::posix;

namespace {

// ShellExecute reports success by a value above 32; its errors lie at or below that.
constexpr INT_PTR kShellSuccess = 33;

bool OpenOnDesktop(std::string target) {
  // xdg-open knows no "--", so a name that looks like an option becomes a relative path.
  if (target.starts_with('-')) target.insert(0, "./");
  std::string program = "xdg-open";
  char* const arguments[] = {program.data(), target.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) return false;
  // It may run for as long as the viewer does.
  std::thread{[child] { waitpid(child, nullptr, 0); }}.detach();
  return true;
}

bool HasScheme(const std::string& target) {
  const std::size_t colon = target.find(':');
  return colon != target.npos && colon > 1 && colon < target.find('/');
}

INT_PTR OpenDocument(const std::string& target) {
  if (!HasScheme(target) && access(target.c_str(), F_OK) != 0) return SE_ERR_FNF;
  return OpenOnDesktop(target) ? kShellSuccess : SE_ERR_NOASSOC;
}

}  // namespace

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT flags) {
  std::fprintf(stderr, "%s: %s\n", ToUtf8(caption ? caption : L"Error").c_str(), ToUtf8(View(text)).c_str());
  const UINT buttons = flags & MB_TYPEMASK;
  // Nobody is asked, so questions with a No button get IDNO and the rest, OK/Cancel included, get
  // IDOK.
  return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDNO : IDOK;
}

BOOL SetForegroundWindow(HWND) { return FALSE; }

HINSTANCE ShellExecuteW(HWND, LPCWSTR, LPCWSTR file, LPCWSTR, LPCWSTR, INT) {
  return reinterpret_cast<HINSTANCE>(OpenDocument(ToUtf8(View(file))));
}

HRESULT HlinkSimpleNavigateToString(LPCWSTR target, LPCWSTR, LPCWSTR, IUnknown*, IBindCtx*, IBindStatusCallback*, DWORD,
                                    DWORD) {
  if (View(target).empty()) return E_INVALIDARG;
  return OpenOnDesktop(ToUtf8(target)) ? S_OK : E_FAIL;
}
