#pragma once

#include "plotra/layer_drawing.h"
#include "topology/facet.h"

namespace quor::plotra::topology {

/// Effects and the display filter live in the sub-layers, and are lost with them: only the transparency is kept here.
/// Whatever needs the sub-layers gives E_FAIL while the layer is unbound.
class Effects final : public TopologyFacet<ILayerEffects, IDisplayFilterManager> {
 public:
  using LayerFacet::LayerFacet;

  SHORT Transparency() const { return transparency_; }
  /// As put_Transparency, but an unbound layer keeps the value for its next topology.
  void RestoreTransparency(SHORT percent);

  // ILayerEffects
  HRESULT get_SupportsTransparency(VARIANT_BOOL* supported) override { return Answer(supported, true); }
  HRESULT get_SupportsEffectB(VARIANT_BOOL* supported) override { return Answer(supported, false); }
  HRESULT get_SupportsEffectC(VARIANT_BOOL* supported) override { return Answer(supported, false); }
  HRESULT put_EffectA(SHORT value) override;
  HRESULT get_EffectA(SHORT* value) override;
  HRESULT get_Transparency(SHORT* percent) override { return Answer(percent, transparency_); }
  HRESULT put_Transparency(SHORT percent) override;
  HRESULT get_EffectB(SHORT* value) override { return PassOn(Speaker(), &ILayerEffects::get_EffectB, value); }
  HRESULT put_EffectB(SHORT value) override;
  HRESULT get_EffectC(SHORT* value) override { return PassOn(Speaker(), &ILayerEffects::get_EffectC, value); }
  HRESULT put_EffectC(SHORT value) override;

  // IDisplayFilterManager
  HRESULT get_UsesFilter(VARIANT_BOOL* uses) override {
    return PassOn(Speaker(), &IDisplayAdmin::get_UsesFilter, uses);
  }
  HRESULT putref_DisplayFilter(IUnknown* filter) override;
  HRESULT get_DisplayFilter(IUnknown** filter) override;

 private:
  /// The sub-layer that answers for all of them, or null.
  ComPtr<IUnknown> Speaker() const;
  /// Hands a value that shows in the picture to every sub-layer.
  template <class I, class Value>
  HRESULT Change(HRESULT (I::*setter)(Value), Value value);

  SHORT transparency_ = 0;
};

}  // namespace quor::plotra::topology
