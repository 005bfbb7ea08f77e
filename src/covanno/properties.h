/*
 * Presents the annotation layer to the host as a corvel, while an inner layer does most of the
 * work. Most calls go straight to that inner layer and hand its HRESULT back unchanged, so a value
 * set here is read back from there and no copy is kept in this class. The exceptions are drawing,
 * the draw phases and the setting of a feature class, which the layer's own parts handle. The
 * inner layer must be in place before a forwarding method is called, as its pointers are used
 * without a check.
 */
#pragma once

#include "covanno/facet.h"
#include "plotra/corvel.h"
#include "plotra/layer_table.h"

namespace quor::plotra::covanno {

/// The face of the layer. Nearly all of it is the inner layer's.
class Properties : public AnnotationFacet<ICorvel, ILayerGeneralProperties, IDisplayString> {
 public:
  using LayerFacet::LayerFacet;

  // ILayer
  HRESULT get_Name(BSTR* name) override { return Layer()->get_Name(name); }
  HRESULT put_Name(BSTR name) override { return Layer()->put_Name(name); }
  HRESULT get_Valid(VARIANT_BOOL* valid) override { return Layer()->get_Valid(valid); }
  HRESULT get_AreaOfInterest(IEnvelope** area) override { return Layer()->get_AreaOfInterest(area); }
  HRESULT get_MinimumScale(double* scale) override { return Layer()->get_MinimumScale(scale); }
  HRESULT put_MinimumScale(double scale) override { return Layer()->put_MinimumScale(scale); }
  HRESULT get_MaximumScale(double* scale) override { return Layer()->get_MaximumScale(scale); }
  HRESULT put_MaximumScale(double scale) override { return Layer()->put_MaximumScale(scale); }
  HRESULT get_Visible(VARIANT_BOOL* visible) override { return Layer()->get_Visible(visible); }
  HRESULT put_Visible(VARIANT_BOOL visible) override { return Layer()->put_Visible(visible); }
  HRESULT get_ShowTips(VARIANT_BOOL* show) override { return Layer()->get_ShowTips(show); }
  HRESULT put_ShowTips(VARIANT_BOOL show) override { return Layer()->put_ShowTips(show); }
  HRESULT get_TipText(double x, double y, double tolerance, BSTR* text) override {
    return Layer()->get_TipText(x, y, tolerance, text);
  }
  HRESULT get_Cached(VARIANT_BOOL* cached) override { return Layer()->get_Cached(cached); }
  HRESULT put_Cached(VARIANT_BOOL cached) override { return Layer()->put_Cached(cached); }
  // Not the inner layer's answer: the phase is the one kept by the layer's drawing, which
  // persistence also stores.
  HRESULT get_SupportedDrawPhases(LONG* phases) override;
  HRESULT putref_SpatialReference(ISpatialReference* reference) override;
  // The inner layer is not called from here; the layer's drawing gets the phase, the display and
  // the cancel tracker as they come.
  HRESULT Draw(quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override;

  // ICorvel
  HRESULT get_FeatureClass(IFeatureClass** feature_class) override { return Inner()->get_FeatureClass(feature_class); }
  // Setting goes through the layer's binding, although the getter above asks the inner layer
  // directly. A plain forward would change the class behind the binding's back.
  HRESULT putref_FeatureClass(IFeatureClass* feature_class) override;
  HRESULT get_DataSourceType(BSTR* type) override { return Inner()->get_DataSourceType(type); }
  HRESULT put_DataSourceType(BSTR type) override { return Inner()->put_DataSourceType(type); }
  HRESULT get_DisplayField(BSTR* field) override { return Inner()->get_DisplayField(field); }
  HRESULT put_DisplayField(BSTR field) override { return Inner()->put_DisplayField(field); }
  HRESULT get_Selectable(VARIANT_BOOL* selectable) override { return Inner()->get_Selectable(selectable); }
  HRESULT put_Selectable(VARIANT_BOOL selectable) override { return Inner()->put_Selectable(selectable); }
  HRESULT Search(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) override {
    return Inner()->Search(filter, recycling, cursor);
  }
  HRESULT get_ScaleSymbols(VARIANT_BOOL* scale) override { return Inner()->get_ScaleSymbols(scale); }
  HRESULT put_ScaleSymbols(VARIANT_BOOL scale) override { return Inner()->put_ScaleSymbols(scale); }

  // ILayerGeneralProperties
  HRESULT get_LastMinimumScale(double* scale) override { return General()->get_LastMinimumScale(scale); }
  HRESULT get_LastMaximumScale(double* scale) override { return General()->get_LastMaximumScale(scale); }
  HRESULT get_LayerDescription(BSTR* text) override { return General()->get_LayerDescription(text); }
  HRESULT put_LayerDescription(BSTR text) override { return General()->put_LayerDescription(text); }

  // IDisplayString
  HRESULT get_ExpressionProperties(IDisplayExpressionProperties** properties) override;
  // These three reach the inner layer through its IUnknown, as no pointer to its IDisplayString is
  // at hand like those for the other interfaces.
  HRESULT putref_ExpressionProperties(IDisplayExpressionProperties* properties) override;
  HRESULT FindDisplayString(IRow* row, BSTR* text) override;

 private:
  // Three views of the same inner layer, one for each interface that is forwarded to. The pointers
  // are borrowed: no reference is added, so callers must not release them.
  ILayer* Layer() const;
  ICorvel* Inner() const;
  ILayerGeneralProperties* General() const;
};

}  // namespace quor::plotra::covanno
