/*
 * Lets one thread stop work that runs on another: Cancel raises an atomic flag, the working code
 * polls it through Continue, and Reset lowers it for another run.
 */
#pragma once

#include <atomic>

#include "plotra/host/display.h"
#include "qvcore/object.h"

namespace quor::host {

/// Any thread may call Cancel.
class CancelTracker : public Object<CancelTracker, ITrackCancel, ITrackCancelStatus> {
 public:
  static constexpr const CLSID& kClassID = CLSID_CancelTracker;
  static constexpr const wchar_t* kClassName = L"CancelTracker";

  HRESULT Cancel() override { return Store(cancelled_, true); }
  HRESULT Reset() override { return Store(cancelled_, false); }
  HRESULT Continue(VARIANT_BOOL* go_on) override {
    // Read once, so that the output and the return value agree even if Cancel comes in between.
    const bool cancelled = cancelled_;
    if (go_on) *go_on = ToVariantBool(!cancelled);
    // S_FALSE is a success code, so callers have to compare with S_OK rather than use SUCCEEDED.
    return cancelled ? S_FALSE : S_OK;
  }

  HRESULT get_StatusSink(IStatusSink** sink) override { return Answer(sink, sink_); }
  HRESULT putref_StatusSink(IStatusSink* sink) override { return Store(sink_, sink); }

 private:
  std::atomic<bool> cancelled_ = false;
  ComPtr<IStatusSink> sink_;
};

}  // namespace quor::host
