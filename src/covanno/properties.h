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
  HRESULT get_Name(BSTR* name) override { return Inner()->get_Name(name); }
  HRESULT put_Name(BSTR name) override { return Inner()->put_Name(name); }
  HRESULT get_Valid(VARIANT_BOOL* valid) override { return Inner()->get_Valid(valid); }
  HRESULT get_AreaOfInterest(IEnvelope** area) override { return Inner()->get_AreaOfInterest(area); }
  HRESULT get_MinimumScale(double* scale) override { return Inner()->get_MinimumScale(scale); }
  HRESULT put_MinimumScale(double scale) override { return Inner()->put_MinimumScale(scale); }
  HRESULT get_MaximumScale(double* scale) override { return Inner()->get_MaximumScale(scale); }
  HRESULT put_MaximumScale(double scale) override { return Inner()->put_MaximumScale(scale); }
  HRESULT get_Visible(VARIANT_BOOL* visible) override { return Inner()->get_Visible(visible); }
  HRESULT put_Visible(VARIANT_BOOL visible) override { return Inner()->put_Visible(visible); }
  HRESULT get_ShowTips(VARIANT_BOOL* show) override { return Inner()->get_ShowTips(show); }
  HRESULT put_ShowTips(VARIANT_BOOL show) override { return Inner()->put_ShowTips(show); }
  HRESULT get_TipText(double x, double y, double tolerance, BSTR* text) override {
    return Inner()->get_TipText(x, y, tolerance, text);
  }
  HRESULT get_Cached(VARIANT_BOOL* cached) override { return Inner()->get_Cached(cached); }
  HRESULT put_Cached(VARIANT_BOOL cached) override { return Inner()->put_Cached(cached); }
  HRESULT get_SupportedDrawPhases(LONG* phases) override;
  HRESULT putref_SpatialReference(ISpatialReference* reference) override;
  HRESULT Draw(quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override;

  // ICorvel
  HRESULT get_FeatureClass(IFeatureClass** feature_class) override { return Inner()->get_FeatureClass(feature_class); }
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
  HRESULT putref_ExpressionProperties(IDisplayExpressionProperties* properties) override;
  HRESULT FindDisplayString(IRow* row, BSTR* text) override;

 private:
  ICorvel* Inner() const;
  ILayerGeneralProperties* General() const;
};

}  // namespace quor::plotra::covanno
