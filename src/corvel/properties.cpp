/*
 * Answers the layer's plain properties from stored values and passes the rest to the facets that
 * share layer_: data questions to the binding, searches to the definition, symbols to the
 * symbology, painting to the drawing facet. A setter that affects the picture first compares the
 * new value with the stored one, then reports a change if they differ, and stores last. The order
 * matters, since after the store the two values would be equal and the change would go unseen.
 */
#include "corvel/properties.h"

#include "corvel/corvel.h"
#include "plotra/events.h"

namespace quor::plotra::corvel {

// Visibility is read as it is stored at this moment, so a change to a hidden layer is stored by
// its setter but not reported. Showing the layer later raises a report of its own in put_Visible.
void Properties::Invalidate() {
  if (IsVisible()) SetDrawingPropertiesChanged();
}

// Setting 24000 over 24000 reports nothing, while 50000 over 24000 reports a change if the layer
// is visible. The base setter runs in both cases and gives the result.
HRESULT Properties::put_MinimumScale(double scale) {
  if (scale != settings_.minimum_scale) Invalidate();
  return DescribedLayer::put_MinimumScale(scale);
}

HRESULT Properties::put_MaximumScale(double scale) {
  if (scale != settings_.maximum_scale) Invalidate();
  return DescribedLayer::put_MaximumScale(scale);
}

HRESULT Properties::put_Visible(VARIANT_BOOL visible) {
  if (visible != settings_.visible) {
    // Listeners rely on still finding the old value.
    layer_.Fire(&ILayerEvents::VisibilityChanged, visible);
    // Invalidate would not do here: the old value is still stored, so a layer that is just being
    // shown would count as hidden and the host would not be told.
    SetDrawingPropertiesChanged();
  }
  return DescribedLayer::put_Visible(visible);
}

// The report goes out before the store, so whoever reads the property while it is being handled
// still finds the old value.
HRESULT Properties::put_ScaleSymbols(VARIANT_BOOL scale) {
  if (scale != scale_symbols_) Invalidate();
  return Store(scale_symbols_, scale);
}

HRESULT Properties::put_DisplayFlag36(VARIANT_BOOL flag) {
  if (flag != display_flag_) Invalidate();
  return Store(display_flag_, flag);
}

// The data.

HRESULT Properties::get_Valid(VARIANT_BOOL* valid) { return Answer(valid, layer_.binding.Class() != nullptr); }

HRESULT Properties::get_FeatureClass(IFeatureClass** feature_class) {
  return Answer(feature_class, layer_.binding.Class());
}

HRESULT Properties::putref_FeatureClass(IFeatureClass* feature_class) {
  return layer_.binding.putref_FeatureClass(feature_class);
}

HRESULT Properties::get_DisplayFeatureClass(IFeatureClass** feature_class) {
  return Answer(feature_class, layer_.binding.ShownClass());
}

HRESULT Properties::get_ShapeType(quorGeometryType* type) { return Answer(type, layer_.binding.ShapeType()); }

HRESULT Properties::get_AreaOfInterest(IEnvelope** area) { return layer_.georeference.get_AreaOfInterest(area); }

HRESULT Properties::put_AreaOfInterest(IEnvelope* area) { return layer_.georeference.put_AreaOfInterest(area); }

// The result is S_OK whatever the reference is, so a caller cannot tell from it how the
// georeference took the new one.
HRESULT Properties::putref_SpatialReference(ISpatialReference* reference) {
  layer_.georeference.SetSpatialReference(reference);
  return S_OK;
}

HRESULT Properties::get_DisplayField(BSTR* field) { return layer_.display_text.get_DisplayField(field); }

HRESULT Properties::put_DisplayField(BSTR field) { return layer_.display_text.put_DisplayField(field); }

// Queries.

HRESULT Properties::Search(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) {
  return layer_.definition.Search(filter, recycling, cursor);
}

HRESULT Properties::SearchDisplayFeatures(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) {
  return layer_.definition.SearchDisplayFeatures(filter, recycling, cursor);
}

// This interface has only a place and a tolerance to offer, so the first argument of the shared
// tip method stays null.
HRESULT Properties::get_TipText(double x, double y, double tolerance, BSTR* text) {
  return layer_.identification.GetTipText(nullptr, x, y, tolerance, text);
}

// Symbology.

HRESULT Properties::get_Renderer(IFeatureRenderer** renderer) { return Answer(renderer, layer_.symbology.Renderer()); }

HRESULT Properties::putref_Renderer(IFeatureRenderer* renderer) { return layer_.symbology.putref_Renderer(renderer); }

HRESULT Properties::get_RendererPropertyPageClassID(IUID** uid) {
  return layer_.symbology.get_RendererPropertyPageClassID(uid);
}

HRESULT Properties::put_RendererPropertyPageClassID(IUID* uid) {
  return layer_.symbology.put_RendererPropertyPageClassID(uid);
}

HRESULT Properties::get_AnnotationPropertiesID(IUID** uid) { return layer_.symbology.get_AnnotationPropertiesID(uid); }

HRESULT Properties::putref_AnnotationPropertiesID(IUID* uid) {
  return layer_.symbology.putref_AnnotationPropertiesID(uid);
}

HRESULT Properties::get_AnnotationProperties(ILabelClassCollection** properties) {
  return layer_.symbology.get_AnnotationProperties(properties);
}

HRESULT Properties::putref_AnnotationProperties(ILabelClassCollection* properties) {
  return layer_.symbology.putref_AnnotationProperties(properties);
}

HRESULT Properties::ExpandRegionForSymbols(IDisplay* display, IGeometry* region) {
  return layer_.symbology.ExpandRegionForSymbols(display, region);
}

// Drawing.

HRESULT Properties::Draw(quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) {
  return layer_.drawing.Draw(phase, display, cancel);
}

HRESULT Properties::put_CurrentMapLevel(LONG level) { return layer_.drawing.put_CurrentMapLevel(level); }

HRESULT Properties::get_ExclusionSet(IFeatureIDSet** ids) { return layer_.drawing.get_ExclusionSet(ids); }

HRESULT Properties::putref_ExclusionSet(IFeatureIDSet* ids) { return layer_.drawing.putref_ExclusionSet(ids); }

}  // namespace quor::plotra::corvel
