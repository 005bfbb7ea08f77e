/*
 * Carries one alpha value as a COM object that can be cloned and streamed. It does no blending
 * itself: that is the work of FilterStack, whose opaque value is the default here.
 */
#pragma once

#include "host/display/filter_stack.h"
#include "plotra/host/display.h"
#include "qvcore/clone.h"

namespace quor::host {

class TransparencyDisplayFilter final : public Object<TransparencyDisplayFilter, ITransparencyDisplayFilter, QVClone> {
 public:
  static constexpr const CLSID& kClassID = CLSID_TransparencyDisplayFilter;
  static constexpr const wchar_t* kClassName = L"TransparencyDisplayFilter";

  explicit TransparencyDisplayFilter(short alpha = FilterStack::kOpaque) : alpha_(alpha) {}

  HRESULT put_Transparency(short alpha) override { return Store(alpha_, alpha); }
  HRESULT get_Transparency(short* alpha) override { return Answer(alpha, alpha_); }

  // Reads the one field that Save writes. A field added to either must be added to the other at
  // the same place, or saved streams no longer read back.
  HRESULT Load(IStream* stream) override { return StreamReader{stream, kStreamVersions}.Short(alpha_).Result(); }
  HRESULT Save(IStream* stream, BOOL clear_dirty) override {
    return StreamWriter{stream, kStreamVersions, clear_dirty}.Short(alpha_).Result();
  }

 private:
  static constexpr SHORT kStreamVersions[] = {1};

  short alpha_;
};

/// `alpha` runs from 0 (invisible) to 255 (opaque).
inline ComPtr<IDisplayFilter> MakeTransparency(short alpha) { return Make<TransparencyDisplayFilter>(alpha); }

}  // namespace quor::host
