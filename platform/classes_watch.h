#pragma once
// Whether the registered classes may have changed, where reading them all again costs much.

#include "platform/windows_api.h"

namespace quor {

/// Tells whether anything under the registry's classes changed since the last call. On Windows it asks the system to
/// signal each change to the classes of the user and of the machine; a walk of every class there goes through the
/// registry key by key. Elsewhere the registry lies in memory, and every call answers true.
class ClassesWatch {
 public:
  ClassesWatch() = default;
  ClassesWatch(const ClassesWatch&) = delete;
  ClassesWatch& operator=(const ClassesWatch&) = delete;
#ifdef _WIN32
  ~ClassesWatch() {
    for (Watched& watched : watched_) {
      watched.CloseKey();
      watched.Disarm();
    }
  }

  /// True the first time, and whenever a notice was lost. The watch is armed again before the answer, so that a
  /// change made while the caller reads the classes shows at the next call.
  bool Changed() {
    bool changed = false;
    for (Watched& watched : watched_) {
      if (watched.changed && WaitForSingleObject(watched.changed, 0) == WAIT_TIMEOUT) continue;
      changed = true;
      watched.CloseKey();
      if (!watched.Arm()) watched.Disarm();
    }
    return changed;
  }

 private:
  /// Without a notice, every call answers true.
  struct Watched {
    bool Arm() {
      if (!changed) changed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
      // Where the classes are not there yet, the key that they would be made in.
      for (const wchar_t* path : {L"Software\\Classes", L"Software"}) {
        if (!key && RegOpenKeyExW(root, path, 0, KEY_NOTIFY, &key) != ERROR_SUCCESS) key = nullptr;
      }
      if (!changed || !key) return false;
      ResetEvent(changed);
      // The notice also comes when the thread that asked for it ends: the classes are then read again, needlessly.
      constexpr DWORD kFilter = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;
      return RegNotifyChangeKeyValue(key, TRUE, kFilter, changed, TRUE) == ERROR_SUCCESS;
    }
    void Disarm() {
      if (changed) CloseHandle(changed);
      changed = nullptr;
    }
    /// Once signalled, the key is opened again: what it stood in for may have been made since.
    void CloseKey() {
      if (key) RegCloseKey(key);
      key = nullptr;
    }

    HKEY root;
    HKEY key = nullptr;
    HANDLE changed = nullptr;
  };
  Watched watched_[2] = {{HKEY_CURRENT_USER}, {HKEY_LOCAL_MACHINE}};
#else
  bool Changed() { return true; }
#endif
};

}  // namespace quor
