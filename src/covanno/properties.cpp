/*
 * Holds the layer's members that need the full declaration of the layer. Drawing, its phases and
 * the binding of a feature class go to the layer's own parts, the display expression goes to the
 * inner layer, and the spatial reference goes to both.
 */
#include "covanno/properties.h"

#include "covanno/coverage_annotation_layer.h"

namespace quor::plotra::covanno {

// Selection is added to whatever phase the layer draws in, so the answer is a set of bits.
HRESULT Properties::get_SupportedDrawPhases(LONG* phases) {
  return Answer(phases, static_cast<LONG>(layer_.drawing.Phase()) | static_cast<LONG>(quorDrawPhase::Selection));
}

HRESULT Properties::putref_SpatialReference(ISpatialReference* reference) {
  // The layer's own space needs the map's reference too, since it converts between map and data.
  layer_.space.SetMapReference(reference);
  return Layer()->putref_SpatialReference(reference);
}

HRESULT Properties::Draw(quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) {
  return layer_.drawing.Draw(phase, display, cancel);
}

HRESULT Properties::putref_FeatureClass(IFeatureClass* feature_class) { return layer_.binding.Bind(feature_class); }

HRESULT Properties::get_ExpressionProperties(IDisplayExpressionProperties** properties) {
  return PassOn(layer_.inner.unknown, &IDisplayString::get_ExpressionProperties, properties);
}

HRESULT Properties::putref_ExpressionProperties(IDisplayExpressionProperties* properties) {
  return PassOn(layer_.inner.unknown, &IDisplayString::putref_ExpressionProperties, properties);
}

HRESULT Properties::FindDisplayString(IRow* row, BSTR* text) {
  return PassOn(layer_.inner.unknown, &IDisplayString::FindDisplayString, row, text);
}

ILayer* Properties::Layer() const { return layer_.inner.layer; }

ICorvel* Properties::Inner() const { return layer_.inner.corvel; }

ILayerGeneralProperties* Properties::General() const { return layer_.inner.general_properties; }

}  // namespace quor::plotra::covanno
