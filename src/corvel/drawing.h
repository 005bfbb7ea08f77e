#pragma once

#include "corvel/facet.h"
#include "orlan/layer_base.h"
#include "plotra/class_ids.h"
#include "plotra/feature_id_set.h"
#include "plotra/host/system.h"

namespace quor::plotra::corvel {

/// The settings by which the layer draws. Each phase is drawn by a DrawPass.
class Drawing final : public CorvelFacet<SymbolLevelFlags, IAdvancedLayerDrawingAdmin> {
 public:
  explicit Drawing(Corvel& layer);

  bool InProgress() const { return in_progress_; }
  /// The one level to draw, or kAllDrawLevels.
  LONG MapLevel() const { return map_level_; }
  bool UsesSymbolLevels() const { return use_symbol_levels_ != VARIANT_FALSE; }
  bool DrawsAsMask() const { return draw_as_mask_ != VARIANT_FALSE; }

  // Each may be null.
  ComPtr<ILevelMaskingController> MaskingController() const { return masking_controller_; }
  IExportOptions* ExportOptions() const { return export_options_; }
  IStopwatch* Stopwatch() const { return stopwatch_; }
  ComPtr<IFeatureIDSet> ExclusionSet() const { return exclusion_set_; }
  /// The exclusion set, unless it is empty.
  ComPtr<IFeatureIDSet> ExcludedIds() const {
    return Get(exclusion_set_, &IFeatureIDSet::get_Count) > 0 ? exclusion_set_ : nullptr;
  }

  // The layer's main interfaces hand these on.
  HRESULT Draw(quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel);
  HRESULT put_CurrentMapLevel(LONG level) { return Store(map_level_, level); }
  HRESULT get_ExclusionSet(IFeatureIDSet** ids) { return Answer(ids, exclusion_set_); }
  HRESULT putref_ExclusionSet(IFeatureIDSet* ids) { return Store(exclusion_set_, ids); }

  // IAdvancedLayerDrawingAdmin
  HRESULT put_DrawAsMask(VARIANT_BOOL as_mask) override { return Store(draw_as_mask_, as_mask); }
  HRESULT get_DrawAsMask(VARIANT_BOOL* as_mask) override { return Answer(as_mask, draw_as_mask_); }
  HRESULT putref_LevelMaskingController(ILevelMaskingController* controller) override {
    return Store(masking_controller_, controller);
  }

 private:
  friend Persistence;

  bool in_progress_ = false;
  LONG map_level_ = kAllDrawLevels;
  ComPtr<IFeatureIDSet> exclusion_set_;
  VARIANT_BOOL draw_as_mask_ = VARIANT_FALSE;
  ComPtr<ILevelMaskingController> masking_controller_;
  ComPtr<IExportOptions> export_options_;
  ComPtr<IStopwatch> stopwatch_;
};

/// The source of the layer's lines in the log.
inline constexpr const wchar_t* kDrawLogSource = L"Corvel.Draw";

}  // namespace quor::plotra::corvel
