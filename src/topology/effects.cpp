/*
 * Hands a setting on to the sub-layers when it is written, and asks the dirty areas' sub-layer
 * alone when it is read. Transparency differs: it is answered from the copy kept here. Change
 * turns an unbound layer away before it touches anything.
 */
#include "topology/effects.h"

#include "topology/topology_layer.h"

namespace quor::plotra::topology {

ComPtr<IUnknown> Effects::Speaker() const { return layer_.categories.SubLayer(kDirtyAreas); }

template <class I, class Value>
HRESULT Effects::Change(HRESULT (I::*setter)(Value), Value value) {
  if (!layer_.categories.IsBound()) return E_FAIL;
  layer_.SetDrawingPropertiesChanged();
  layer_.categories.PassToSubLayers(setter, value);
  return S_OK;
}

void Effects::RestoreTransparency(SHORT percent) {
  // Kept first, because put_Transparency stores nothing while the layer is unbound. Its E_FAIL is
  // dropped here.
  transparency_ = percent;
  put_Transparency(percent);
}

HRESULT Effects::put_EffectA(SHORT value) {
  if (!layer_.categories.IsBound()) return E_FAIL;
  // Goes round Change, so the drawing properties are not marked as changed.
  layer_.categories.PassToSubLayers(&ILayerEffects::put_EffectA, value);
  return S_OK;
}

HRESULT Effects::get_EffectA(SHORT* value) {
  return Answer(value, Get(As<ILayerEffects>(Speaker()), &ILayerEffects::get_EffectA));
}

HRESULT Effects::put_Transparency(SHORT percent) {
  // An unbound layer returns here, and the kept value stays as it was.
  RETURN_IF_FAILED(Change(&ILayerEffects::put_Transparency, percent));
  return Store(transparency_, percent);
}

HRESULT Effects::put_EffectB(SHORT value) { return Change(&ILayerEffects::put_EffectB, value); }

HRESULT Effects::put_EffectC(SHORT value) { return Change(&ILayerEffects::put_EffectC, value); }

HRESULT Effects::putref_DisplayFilter(IUnknown* filter) {
  return Change(&IDisplayFilterManager::putref_DisplayFilter, filter);
}

HRESULT Effects::get_DisplayFilter(IUnknown** filter) {
  RETURN_IF_FAILED(Answer(filter, nullptr));
  return PassOn(Speaker(), &IDisplayFilterManager::get_DisplayFilter, filter);
}

}  // namespace quor::plotra::topology
