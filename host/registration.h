#pragma once

#include <memory>
#include <vector>

#include "plotra/com.h"
#include "qvcore/com_ptr.h"

namespace quor::host {

/// While it lives, the host's classes can be created on the calling thread. Windows finds a class object only in the
/// apartment that registered it: a thread of its own that creates objects needs one of these. Throws
/// std::runtime_error when a class cannot be registered.
class HostClasses {
 public:
  HostClasses();
  HostClasses(const HostClasses&) = delete;
  HostClasses& operator=(const HostClasses&) = delete;
  ~HostClasses();

  /// Revokes the host's own class object for `class_id` until `Restore`, so that another can stand in for it: Windows
  /// keeps to the first class object registered for a class. False when there was none to revoke.
  bool Withdraw(REFCLSID class_id);
  void Restore(REFCLSID class_id);

 private:
  struct Registered {
    CLSID class_id;
    ComPtr<IClassFactory> factory;
    DWORD cookie;
  };
  std::vector<Registered> classes_;
};

/// While it lives, COM is initialised on this thread and can create the classes of the host and of the library.
/// Throws std::runtime_error when the library cannot be loaded or registered.
class Registration {
 public:
  Registration();
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
  ~Registration();

  /// An export of the library, or null.
  template <class Function>
  Function* Export(const char* name) const {
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(library_, name)));
  }

  /// Calls an export that takes no arguments, such as DllCanUnloadNow.
  HRESULT Call(const char* name) const;

  /// Those registered for the thread that made this.
  HostClasses& Classes() const { return *classes_; }

 private:
  HMODULE library_ = nullptr;
  std::unique_ptr<HostClasses> classes_;
};

}  // namespace quor::host
