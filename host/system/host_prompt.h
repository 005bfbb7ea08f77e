/*
 * Exposes two settings that are shared by the whole module, whichever HostPrompt object is used to
 * reach them.
 */
#pragma once

#include <atomic>

#include "plotra/host/system.h"
#include "qvcore/object.h"

namespace quor::host {

class HostPrompt final : public Object<HostPrompt, IHostPrompt> {
 public:
  static constexpr CLSID kClassID = CLSID_HostPrompt;

  HRESULT get_PromptAllowed(VARIANT_BOOL* allowed) override { return Answer(allowed, allowed_.load()); }
  HRESULT put_PromptAllowed(VARIANT_BOOL allowed) override { return Store(allowed_, allowed != VARIANT_FALSE); }
  HRESULT get_WindowHandle(OLE_HANDLE* window) override { return Answer(window, window_.load()); }
  HRESULT put_WindowHandle(OLE_HANDLE window) override { return Store(window_, window); }

 private:
  // Static, so they outlive each object. Each is atomic by itself, but a reader may see one
  // updated before the other.
  static inline std::atomic<bool> allowed_{false};
  static inline std::atomic<OLE_HANDLE> window_{0};
};

}  // namespace quor::host
