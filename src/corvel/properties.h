/*
 * Gives the layer one object that answers three COM interfaces, with small inline tests for C++
 * code beside them. Four values are kept here and read inline, while visibility and the scale
 * range sit in the settings_ of the base. Setters defined inline store without a word to the host;
 * those that change the picture are defined out of line, because they go through Invalidate or
 * report the change themselves.
 */
#pragma once

#include "corvel/facet.h"
#include "orlan/layer_base.h"
#include "plotra/corvel.h"

namespace quor::plotra::corvel {

/// The layer's main interfaces. It keeps the plain properties, and hands each other method to the facet it concerns.
class Properties final : public CorvelFacet<DescribedLayer<IGeoCorvel, ILayer2, ICorvel2>, DrawingProperties> {
 public:
  using LayerFacet::LayerFacet;

  // These tests compare with VARIANT_FALSE rather than VARIANT_TRUE, so that a caller's 1 counts
  // as true just as the proper -1 does.
  bool IsVisible() const { return settings_.visible != VARIANT_FALSE; }
  bool ScalesSymbols() const { return scale_symbols_ != VARIANT_FALSE; }
  bool IsSelectable() const { return selectable_ != VARIANT_FALSE; }
  /// Something that shows in the picture has changed. The host is told only while the layer is visible.
  void Invalidate();

  // ILayer, ILayer2
  HRESULT get_Valid(VARIANT_BOOL* valid) override;
  HRESULT get_AreaOfInterest(IEnvelope** area) override;
  HRESULT put_MinimumScale(double scale) override;
  HRESULT put_MaximumScale(double scale) override;
  HRESULT put_Visible(VARIANT_BOOL visible) override;
  HRESULT get_TipText(double x, double y, double tolerance, BSTR* text) override;
  HRESULT get_SupportedDrawPhases(LONG* phases) override { return Answer(phases, kAllDrawPhases); }
  HRESULT putref_SpatialReference(ISpatialReference* reference) override;
  HRESULT Draw(quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override;
  // Hosts may change the scale range, as put_MinimumScale and put_MaximumScale accept new values.
  HRESULT get_ScaleRangeReadOnly(VARIANT_BOOL* read_only) override { return Answer(read_only, false); }
  HRESULT put_AreaOfInterest(IEnvelope* area) override;

  // ICorvel, ICorvel2
  HRESULT get_FeatureClass(IFeatureClass** feature_class) override;
  HRESULT putref_FeatureClass(IFeatureClass* feature_class) override;
  HRESULT get_DataSourceType(BSTR* type) override { return Answer(type, data_source_type_); }
  // Kept as plain text for the caller: nothing here derives it from the bound class or checks it
  // against that class.
  HRESULT put_DataSourceType(BSTR type) override { return Store(data_source_type_, type); }
  HRESULT get_DisplayField(BSTR* field) override;
  HRESULT put_DisplayField(BSTR field) override;
  HRESULT get_Selectable(VARIANT_BOOL* selectable) override { return Answer(selectable, selectable_); }
  // No Invalidate here, unlike put_ScaleSymbols: the picture is not reported as changed when only
  // selectability does.
  HRESULT put_Selectable(VARIANT_BOOL selectable) override { return Store(selectable_, selectable); }
  HRESULT Search(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) override;
  HRESULT get_ScaleSymbols(VARIANT_BOOL* scale) override { return Answer(scale, scale_symbols_); }
  HRESULT put_ScaleSymbols(VARIANT_BOOL scale) override;
  HRESULT get_ShapeType(quorGeometryType* type) override;
  HRESULT ExpandRegionForSymbols(IDisplay* display, IGeometry* region) override;

  // IGeoCorvel
  HRESULT get_Renderer(IFeatureRenderer** renderer) override;
  HRESULT putref_Renderer(IFeatureRenderer* renderer) override;
  HRESULT get_RendererPropertyPageClassID(IUID** uid) override;
  HRESULT put_RendererPropertyPageClassID(IUID* uid) override;
  HRESULT get_DisplayFlag36(VARIANT_BOOL* flag) override { return Answer(flag, display_flag_); }
  HRESULT put_DisplayFlag36(VARIANT_BOOL flag) override;
  HRESULT get_AnnotationPropertiesID(IUID** uid) override;
  HRESULT putref_AnnotationPropertiesID(IUID* uid) override;
  HRESULT get_AnnotationProperties(ILabelClassCollection** properties) override;
  HRESULT putref_AnnotationProperties(ILabelClassCollection* properties) override;
  HRESULT put_CurrentMapLevel(LONG level) override;
  HRESULT get_ExclusionSet(IFeatureIDSet** ids) override;
  HRESULT putref_ExclusionSet(IFeatureIDSet* ids) override;
  HRESULT get_DisplayFeatureClass(IFeatureClass** feature_class) override;
  HRESULT SearchDisplayFeatures(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) override;

 private:
  // Persistence can reach the fields below directly. A value written that way passes by the
  // setters, and so raises no report of a change.
  friend Persistence;

  String data_source_type_;
  // A new layer can be selected and scales its symbols until a setter or Persistence says
  // otherwise.
  VARIANT_BOOL selectable_ = VARIANT_TRUE;
  VARIANT_BOOL scale_symbols_ = VARIANT_TRUE;
  VARIANT_BOOL display_flag_ = VARIANT_FALSE;
};

}  // namespace quor::plotra::corvel
