#pragma once

#include "corvel/facet.h"
#include "orlan/layer_transparency.h"
#include "plotra/host/symbol.h"
#include "plotra/layer_drawing.h"

namespace quor::plotra::corvel {

/// The layer's display filter and transparency, and the properties that the user drops on it.
class Effects final : public CorvelFacet<ILayerEffects, IPropertySupport> {
 public:
  using LayerFacet::LayerFacet;

  const LayerTransparency& Transparency() const { return transparency_; }
  /// Keeps a copy of `filter`, from which the transparency then follows.
  void SetDisplayFilter(IUnknown* filter);

  // ILayerEffects. The layer keeps the effects B and C without acting on them, and says so with S_FALSE.
  HRESULT get_SupportsTransparency(VARIANT_BOOL* supported) override { return Answer(supported, true); }
  HRESULT get_SupportsEffectB(VARIANT_BOOL* supported) override { return Answer(supported, false); }
  HRESULT get_SupportsEffectC(VARIANT_BOOL* supported) override { return Answer(supported, false); }
  HRESULT put_EffectA(SHORT value) override { return Store(effect_a_, value); }
  HRESULT get_EffectA(SHORT* value) override { return Answer(value, effect_a_); }
  HRESULT get_Transparency(SHORT* percent) override { return Answer(percent, transparency_.percent); }
  HRESULT put_Transparency(SHORT percent) override;
  HRESULT get_EffectB(SHORT* value) override { return WithoutEffect(Answer(value, effect_b_)); }
  HRESULT put_EffectB(SHORT value) override { return WithoutEffect(Store(effect_b_, value)); }
  HRESULT get_EffectC(SHORT* value) override { return WithoutEffect(Answer(value, effect_c_)); }
  HRESULT put_EffectC(SHORT value) override { return WithoutEffect(Store(effect_c_, value)); }

  // IPropertySupport. What is no display filter is the renderer's matter.
  HRESULT Applies(IUnknown* property, VARIANT_BOOL* applies) override;
  HRESULT CanApply(IUnknown* property, VARIANT_BOOL* can_apply) override { return Applies(property, can_apply); }
  HRESULT get_Current(IUnknown* sample, IUnknown** current) override;
  HRESULT Apply(IUnknown* property, IUnknown** replaced) override;

 private:
  friend Persistence;

  static HRESULT WithoutEffect(HRESULT result) { return FAILED(result) ? result : S_FALSE; }

  LayerTransparency transparency_;
  SHORT effect_a_ = 0;
  SHORT effect_b_ = 0;
  SHORT effect_c_ = 0;
};

}  // namespace quor::plotra::corvel
