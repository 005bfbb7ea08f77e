// Mix-ins for what the kinds of layer keep alike. They only store: a layer that does more on a change overrides the
// setter and calls the one here.
#pragma once

#include "plotra/layer.h"
#include "plotra/layer_drawing.h"
#include "qvcore/object.h"

namespace quor {

struct LayerSettings {
  String name;
  VARIANT_BOOL visible = VARIANT_TRUE;
  VARIANT_BOOL show_tips = VARIANT_FALSE;
  VARIANT_BOOL cached = VARIANT_FALSE;
  double minimum_scale = 0;
  double maximum_scale = 0;
  double last_minimum_scale = 0;
  double last_maximum_scale = 0;
  String description;
};

/// The stored properties of ILayer. `Parts` holds at least one interface that is, or derives from, ILayer.
template <class... Parts>
class LayerBase : public Implements<Parts...> {
 public:
  HRESULT get_Name(BSTR* name) override { return Answer(name, settings_.name); }
  HRESULT put_Name(BSTR name) override { return Store(settings_.name, name); }
  HRESULT get_MinimumScale(double* scale) override { return Answer(scale, settings_.minimum_scale); }
  HRESULT put_MinimumScale(double scale) override {
    return Store(settings_.last_minimum_scale, std::exchange(settings_.minimum_scale, scale));
  }
  HRESULT get_MaximumScale(double* scale) override { return Answer(scale, settings_.maximum_scale); }
  HRESULT put_MaximumScale(double scale) override {
    return Store(settings_.last_maximum_scale, std::exchange(settings_.maximum_scale, scale));
  }
  HRESULT get_Visible(VARIANT_BOOL* visible) override { return Answer(visible, settings_.visible); }
  HRESULT put_Visible(VARIANT_BOOL visible) override { return Store(settings_.visible, visible); }
  HRESULT get_ShowTips(VARIANT_BOOL* show) override { return Answer(show, settings_.show_tips); }
  HRESULT put_ShowTips(VARIANT_BOOL show) override { return Store(settings_.show_tips, show); }
  HRESULT get_Cached(VARIANT_BOOL* cached) override { return Answer(cached, settings_.cached); }
  HRESULT put_Cached(VARIANT_BOOL cached) override { return Store(settings_.cached, cached); }

  const LayerSettings& Settings() const { return settings_; }

 protected:
  LayerSettings settings_;
};

/// LayerBase with ILayerGeneralProperties.
template <class... Parts>
class DescribedLayer : public LayerBase<Parts..., ILayerGeneralProperties> {
 public:
  HRESULT get_LastMinimumScale(double* scale) override { return Answer(scale, this->settings_.last_minimum_scale); }
  HRESULT get_LastMaximumScale(double* scale) override { return Answer(scale, this->settings_.last_maximum_scale); }
  HRESULT get_LayerDescription(BSTR* text) override { return Answer(text, this->settings_.description); }
  HRESULT put_LayerDescription(BSTR text) override { return Store(this->settings_.description, text); }
};

class DrawingProperties : public Implements<ILayerDrawingProperties> {
 public:
  HRESULT get_DrawingPropertiesChanged(VARIANT_BOOL* changed) override { return Answer(changed, changed_); }
  HRESULT put_DrawingPropertiesChanged(VARIANT_BOOL changed) override { return Store(changed_, changed); }

  bool DrawingPropertiesChanged() const { return changed_ != VARIANT_FALSE; }
  void SetDrawingPropertiesChanged(bool changed = true) { changed_ = ToVariantBool(changed); }

 private:
  VARIANT_BOOL changed_ = VARIANT_FALSE;
};

class SymbolLevelFlags : public Implements<ISymbolLevels, ISymbolLevelsAdmin> {
 public:
  HRESULT get_UseSymbolLevels(VARIANT_BOOL* use) override { return Answer(use, use_symbol_levels_); }
  HRESULT put_UseSymbolLevels(VARIANT_BOOL use) override { return Store(use_symbol_levels_, use); }
  HRESULT put_SymbolLevelsAdminFlag(VARIANT_BOOL flag) override { return Store(symbol_levels_admin_flag_, flag); }
  HRESULT get_SymbolLevelsAdminFlag(VARIANT_BOOL* flag) override { return Answer(flag, symbol_levels_admin_flag_); }

 protected:
  VARIANT_BOOL use_symbol_levels_ = VARIANT_FALSE;
  VARIANT_BOOL symbol_levels_admin_flag_ = VARIANT_TRUE;
};

/// The weight of a layer that has not chosen one yet.
inline constexpr double kNoLayerWeight = -1.0;

/// What ILayer::get_SupportedDrawPhases answers for a layer that draws in every phase.
inline constexpr LONG kAllDrawPhases = static_cast<LONG>(quorDrawPhase::Geography) |
                                       static_cast<LONG>(quorDrawPhase::Annotation) |
                                       static_cast<LONG>(quorDrawPhase::Selection);

}  // namespace quor
