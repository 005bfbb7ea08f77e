#pragma once

#include <vector>

#include "plotra/com.h"

namespace quor::host {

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

 private:
  void RegisterHostClasses();

  HMODULE library_ = nullptr;
  std::vector<DWORD> cookies_;
};

}  // namespace quor::host
