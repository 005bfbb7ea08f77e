#pragma once

#include <vector>

#include "host/symbols/color.h"

namespace quor::host {

/// A gradient ramp. It works each colour out when asked, so that its size costs no memory.
class Gradient : public Implements<IGradientColorRamp, QVClone> {
 public:
  HRESULT put_Size(LONG size) override { return size < 0 ? E_INVALIDARG : Store(size_, size); }
  HRESULT get_Size(LONG* size) override { return Answer(size, size_); }
  HRESULT CreateRamp(VARIANT_BOOL* created) override;
  HRESULT get_Color(LONG index, IColor** color) override;
  HRESULT get_Colors(IEnumColors** colors) override;
  HRESULT AddStop(IColor* color) override;

  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;

 private:
  Ink InkAt(LONG index) const;

  std::vector<COLORREF> stops_;
  LONG size_ = 0;
  LONG created_size_ = 0;
};

class GradientColorRamp final : public Object<GradientColorRamp, Gradient> {
 public:
  static constexpr const CLSID& kClassID = CLSID_GradientColorRamp;
  static constexpr const wchar_t* kClassName = L"GradientColorRamp";
};

class DivergingColorRamp final : public Object<DivergingColorRamp, Gradient, IDivergingColorRamp> {
 public:
  static constexpr const CLSID& kClassID = CLSID_DivergingColorRamp;
  static constexpr const wchar_t* kClassName = L"DivergingColorRamp";
};

}  // namespace quor::host
