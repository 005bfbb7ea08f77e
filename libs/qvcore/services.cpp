/*
 * Passes messages, logging and the opening of documents and links to one HostServices object for
 * the process. The free functions and ServerLogger ask Services() at each call, so a newly
 * installed set takes effect at once; while none is installed, a default object answers with plain
 * system calls.
 */
#include "qvcore/services.h"

#include <atomic>

namespace quor {
namespace {

std::atomic<HostServices*> g_services{nullptr};

}  // namespace

int HostServices::ShowMessage(HWND owner, const String& text, const String& caption, UINT flags) {
  return MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
}

bool HostServices::WillLog(int /*level*/) { return false; }

void HostServices::Log(const LogRecord& record) {
  WriteDebugText(String::Format(L"%s (%ld): %s\n", record.source, record.code, record.text));
}

void HostServices::WriteDebugText(const String& text) { OutputDebugStringW(text.c_str()); }

INT_PTR HostServices::OpenDocument(const String& path) {
  return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
}

HRESULT HostServices::OpenUrl(const String& url) {
  return HlinkSimpleNavigateToString(BString{url}, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0);
}

const ResourceModule* HostServices::LocalizedResources(HMODULE /*module*/) { return nullptr; }

HostServices& Services() {
  static HostServices defaults;
  // The pointer is read once, so a SetServices on another thread cannot turn it null between the
  // test and the use.
  HostServices* installed = g_services;
  return installed ? *installed : defaults;
}

HostServices* SetServices(HostServices* services) { return g_services.exchange(services); }

void ServerLogger::LogMessage(int level, std::wstring_view source, LONG code, double seconds,
                              std::wstring_view text) const {
  // The level is asked first, so that no record with its text copies is built for an unwanted
  // message.
  if (WillLog(level)) Services().Log({level, source, code, seconds, text});
}

void LogOIDConversionError(ObjectID id) {
  constexpr int kWarningLevel = 2;
  ServerLogger{}.LogMessage(kWarningLevel, L"QvCore", DISP_E_OVERFLOW,
                            String::Format(L"The object ID %lld does not fit in 32 bits.", id));
}

int QvMessageBox(HWND owner, const String& text, const String& caption, UINT flags) {
  return Services().ShowMessage(owner, text, caption, flags);
}

String ExpandEnvironmentVariables(const String& text) {
  // The first call gives the length with its terminator. Should a variable grow before the second,
  // `needed` exceeds the capacity and the text comes back unexpanded, as it does on failure.
  std::wstring buffer(ExpandEnvironmentStringsW(text.c_str(), nullptr, 0), L'\0');
  const auto capacity = static_cast<DWORD>(buffer.size());
  const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), buffer.data(), capacity);
  return needed == 0 || needed > capacity ? text : String{buffer.c_str()};
}

}  // namespace quor
