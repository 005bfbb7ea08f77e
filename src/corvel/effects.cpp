/*
 * Splits the work on dropped properties between the layer and its renderer: a display filter is
 * kept in transparency_, and other properties go to the renderer. The tests for IDisplayFilter
 * come first, so the renderer is not asked about one.
 */
#include "corvel/effects.h"

#include "corvel/corvel.h"

namespace quor::plotra::corvel {

void Effects::SetDisplayFilter(IUnknown* filter) {
  // The comparison needs the old filter, so it comes before AdoptCopyOf replaces it. Setting the
  // same object again causes no invalidation.
  if (!SameObject(filter, transparency_.filter)) layer_.properties.Invalidate();
  transparency_.AdoptCopyOf(filter);
}

HRESULT Effects::put_Transparency(SHORT percent) {
  transparency_.SetPercent(percent);
  return S_OK;
}

HRESULT Effects::Applies(IUnknown* property, VARIANT_BOOL* applies) {
  RETURN_IF_FAILED(Answer(applies, Is<IDisplayFilter>(property)));
  if (*applies) return S_OK;
  const auto renderer = As<IPropertySupport>(layer_.symbology.Renderer());
  return renderer ? renderer->Applies(property, applies) : S_FALSE;
}

HRESULT Effects::get_Current(IUnknown* sample, IUnknown** current) {
  RETURN_IF_NULL(current);
  *current = nullptr;
  if (Is<IDisplayFilter>(sample)) return Answer(current, transparency_.filter);
  const auto renderer = As<IPropertySupport>(layer_.symbology.Renderer());
  return renderer ? renderer->get_Current(sample, current) : S_OK;
}

HRESULT Effects::Apply(IUnknown* property, IUnknown** replaced) {
  if (replaced) *replaced = nullptr;
  if (const auto filter = As<IDisplayFilter>(property)) {
    // Hands out the old filter before the next line overwrites it.
    if (replaced) Answer(replaced, transparency_.filter);
    transparency_.filter = filter;
    layer_.properties.Invalidate();
    return S_OK;
  }
  IFeatureRenderer* renderer = layer_.symbology.Renderer();
  return renderer ? PassOn(renderer, &IPropertySupport::Apply, property, replaced) : S_FALSE;
}

}  // namespace quor::plotra::corvel
