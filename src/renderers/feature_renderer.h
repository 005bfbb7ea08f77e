// The frame that the three feature renderers are built on.
#pragma once

#include <set>

#include "orlan/feature_painter.h"
#include "orlan/legend.h"
#include "orlan/xml.h"
#include "plotra/class_ids.h"
#include "plotra/feature_id_set.h"
#include "qvcore/clone.h"
#include "resources/draw_log.h"

namespace quor::plotra {

/// The mix-in by which a layer has a renderer count features instead of drawing them.
class DynamicLegendRenderer : public Implements<IDynamicLegendRenderer> {
 public:
  HRESULT get_SupportsDynamicLegend(VARIANT_BOOL* supported) override { return Answer(supported, true); }
  HRESULT get_DynamicLegendFlags(LONG* phases) override { return Answer(phases, quorDrawPhase::Geography); }
  HRESULT SetDynamicLegendState(LONG mode, IDisplay* display, IGeometry* area) override {
    counter_.Begin(mode, display, area);
    return S_OK;
  }
  HRESULT ResetDynamicLegendState() override {
    counter_.End();
    return S_OK;
  }

 protected:
  const LegendCounter& Counter() const { return counter_; }
  /// For a destructor that lets go of the bases' objects in an order of its own.
  void ReleaseLegendCounter() { counter_.Release(); }

 private:
  LegendCounter counter_;
};

/// What the renderers do alike. Each adds its classes: how a feature finds its symbol, the legend groups, and its two
/// persisted forms.
class FeatureRenderer : public Implements<IFeatureRenderer, ILevelRenderer, ILegendInfo, ILookupSymbol,
                                          ITransparencyRenderer, IDisplayAdmin, IXMLSerialize, RotationRenderer,
                                          SizeRenderer, DynamicLegendRenderer, ExportSupport, AlwaysDirty,
                                          SupportedFrom<IDocumentVersionSupport>, InSchemaFrom<quorTelvarVersion2>> {
 public:
  // IFeatureRenderer
  HRESULT CanRender(IFeatureClass* feature_class, IDisplay* display, VARIANT_BOOL* can_render) override;
  HRESULT get_RenderPhase(quorDrawPhase phase, VARIANT_BOOL* draws_in_phase) override {
    return Answer(draws_in_phase, phase == quorDrawPhase::Geography);
  }
  HRESULT putref_ExclusionSet(IFeatureIDSet* ids) override { return Store(exclusion_set_, ids); }

  // ILevelRenderer
  HRESULT put_CurrentDrawLevel(LONG level) override { return Store(draw_level_, level); }
  HRESULT get_LevelArray(VARIANT* levels) override;

  // ILegendInfo
  HRESULT get_LegendItem(IUnknown** item) override { return Answer(item, legend_item_); }
  HRESULT get_SymbolsAreGraduated(VARIANT_BOOL* graduated) override { return Answer(graduated, graduated_); }
  HRESULT put_SymbolsAreGraduated(VARIANT_BOOL graduated) override { return Store(graduated_, graduated); }

  // ILookupSymbol
  HRESULT ResetLookupSymbol(ISymbol* symbol) override;

  // ITransparencyRenderer and IDisplayAdmin
  HRESULT get_TransparencyField(BSTR* name) override { return Answer(name, transparency_field_); }
  HRESULT put_TransparencyField(BSTR name) override { return Store(transparency_field_, name); }
  HRESULT get_UsesFilter(VARIANT_BOOL* uses_filter) override {
    return Answer(uses_filter, !transparency_field_.empty());
  }

 protected:
  /// The fields that a class must have for CanRender. Empty names are passed over.
  virtual StringArray ClassifyingFields() const { return {}; }
  /// The levels that get_LevelArray lists: those of all symbols in the legend.
  virtual std::set<LONG> SymbolLevels();

  // The steps of PrepareFilter. `filter` may be null.
  HRESULT PrepareRotationAndSize(IFeatureClass* feature_class, IQueryFilter* filter);
  void ForgetTransparencyIndex() { transparency_index_ = kNoField; }
  /// The transparency field, the object IDs for the exclusion set, and the fields to export.
  HRESULT PrepareRemainingFields(IFeatureClass* feature_class, IQueryFilter* filter);

  // The steps of Draw.
  LONG DrawLevel() const { return draw_level_; }
  /// False for a level that the last get_LevelArray did not list.
  bool DrawsCurrentLevel() const { return draw_level_ == kAllDrawLevels || levels_.contains(draw_level_); }
  FeaturePainter::Settings PainterSettings(
      FeaturePainter::FilterValue filter_value = FeaturePainter::FilterValue::Remembered);
  /// Sets a held transparency filter to opaque.
  void MakeTransparencyFilterOpaque() const {
    if (transparency_filter_) transparency_filter_->put_Transparency(kOpaque);
  }
  /// Replaces the transparency filter by a new one, or by none when the host cannot make it.
  void MakeTransparencyFilter();
  /// For a renderer that makes its filter when it is made: one that the host refused is not asked for again.
  void MakeTransparencyFilterOnce() {
    MakeTransparencyFilter();
    makes_filter_when_prepared_ = false;
  }
  Exclusion TestExclusion(IFeature* feature) const { return ExclusionOf(feature, exclusion_set_); }
  /// Draws the share of `symbol` that lies on the current level.
  void DrawAtCurrentLevel(FeaturePainter& painter, IFeature* feature, ISymbol* symbol) const;

  // For the destructors, which let go of the host's objects in an order of their own.
  void ReleaseTransparencyFilter() { transparency_filter_.Reset(); }
  void ReleaseExclusionSet() { exclusion_set_.Reset(); }

  // The ends of the two symbol lookups.
  /// Hands out a copy of `symbol`, rotated and sized for the feature; null for null.
  HRESULT AnswerFittedCopy(ISymbol** out, ISymbol* symbol, IFeature* feature);
  /// Hands out `symbol` itself, rotated and sized until ResetLookupSymbol.
  HRESULT AnswerFittedSymbol(ISymbol** out, ISymbol* symbol, IFeature* feature);

  // Persistence.
  HRESULT SaveRotationAndSize(IStream* stream) const;
  HRESULT LoadRotationAndSize(IStream* stream);
  /// Puts back what every Deserialize starts from.
  void ResetFrame();
  /// The elements "RotationField" and "RotationType".
  void SerializeRotation(XmlWriter& out);
  void DeserializeRotation(XmlReader& in);

  ComPtr<ILegendItem> legend_item_;
  VARIANT_BOOL graduated_ = VARIANT_FALSE;
  String transparency_field_;

 private:
  LONG transparency_index_ = kNoField;
  ComPtr<ITransparencyDisplayFilter> transparency_filter_;  // made when a transparency field is first prepared
  bool makes_filter_when_prepared_ = true;
  LONG draw_level_ = kAllDrawLevels;
  std::set<LONG> levels_;
  ComPtr<IFeatureIDSet> exclusion_set_;
};

}  // namespace quor::plotra
