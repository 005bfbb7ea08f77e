/*
 * Keeps the transparency, the filter and effects B and C on the group, and works out the remaining
 * answers from the children when asked. Clients come in through the interfaces, while drawing and
 * saving read the plain accessors. Settings and children belong to the owner of this object and
 * are only referred to, so they must outlive it.
 */
#pragma once

#include <optional>

#include "grouplayers/group/children.h"
#include "orlan/layer_base.h"
#include "orlan/layer_transparency.h"
#include "qvcore/stream.h"

namespace quor::plotra {

/// A group's display filter and effect values, and its flag of changed drawing properties.
class GroupEffects : public Facet<ILayerEffects, IDisplayFilterManager, IDisplayAdmin2, DrawingProperties> {
 public:
  /// Lends the group's effect values to a child for as long as it lives.
  class Loan {
   public:
    // Reads `group` only during construction, but holds a reference to the child until the values
    // are given back.
    Loan(const GroupEffects& group, ILayer* child);
    // A copy would give the child its values back twice, the first time while the other loan still
    // runs.
    Loan(const Loan&) = delete;
    Loan& operator=(const Loan&) = delete;
    ~Loan();

   private:
    ComPtr<ILayerEffects> child_;
    // Empty means that nothing was replaced. A plain 0 could not be told from a child whose own
    // value is 0.
    std::optional<SHORT> own_b_;
    std::optional<SHORT> own_c_;
  };

  // Both arguments are kept as references, so later changes to visibility or to the list of
  // children are seen here.
  GroupEffects(Unknown& group, const LayerSettings& settings, const GroupChildren& children)
      : Facet(group), settings_(settings), children_(children) {}

  // ILayerEffects
  HRESULT get_SupportsTransparency(VARIANT_BOOL* supported) override;
  HRESULT get_SupportsEffectB(VARIANT_BOOL* supported) override;
  HRESULT get_SupportsEffectC(VARIANT_BOOL* supported) override;
  // The value is neither stored nor handed to a child; get_EffectA reads the children instead.
  HRESULT put_EffectA(SHORT /*value*/) override { return S_FALSE; }
  HRESULT get_EffectA(SHORT* value) override;
  HRESULT get_Transparency(SHORT* percent) override { return Answer(percent, transparency_.percent); }
  HRESULT put_Transparency(SHORT percent) override;
  HRESULT get_EffectB(SHORT* value) override { return Answer(value, effect_b_); }
  HRESULT put_EffectB(SHORT value) override { return Store(effect_b_, value); }
  HRESULT get_EffectC(SHORT* value) override;
  HRESULT put_EffectC(SHORT value) override { return Store(effect_c_, value); }

  // IDisplayFilterManager and IDisplayAdmin2
  HRESULT get_UsesFilter(VARIANT_BOOL* uses_filter) override { return AnswerUsesFilter(nullptr, uses_filter); }
  HRESULT get_UsesFilterB(VARIANT_BOOL* uses_filter) override;
  HRESULT get_UsesFilterC(VARIANT_BOOL* uses_filter) override;
  HRESULT putref_DisplayFilter(IUnknown* filter) override;
  HRESULT get_DisplayFilter(IUnknown** filter) override { return transparency_.AnswerCopy(filter); }

  // ILayerDrawingProperties
  HRESULT get_DrawingPropertiesChanged(VARIANT_BOOL* changed) override;
  HRESULT put_DrawingPropertiesChanged(VARIANT_BOOL changed) override;

  // The pointer carries no reference of its own and holds only while the group keeps this filter.
  IDisplayFilter* Filter() const { return transparency_.filter; }
  SHORT Transparency() const { return transparency_.percent; }
  SHORT EffectB() const { return effect_b_; }
  SHORT EffectC() const { return effect_c_; }

  /// Leaves the transparency as it is.
  void DropFilter() { transparency_.filter.Reset(); }

 private:
  // `question` is the getter to put to each child, which lets the three support queries share one
  // loop. The first yes ends it, and a group without children answers no.
  HRESULT AnswerAnySupports(HRESULT (ILayerEffects::*question)(VARIANT_BOOL*), VARIANT_BOOL* supported) const;
  /// Each child is asked `first`, if given, before the plain question.
  HRESULT AnswerUsesFilter(HRESULT (IDisplayAdmin2::*first)(VARIANT_BOOL*), VARIANT_BOOL* uses_filter) const;

  const LayerSettings& settings_;
  const GroupChildren& children_;
  LayerTransparency transparency_;
  // In both effects 0 means that there is nothing to lend, and Loan leaves the child's value
  // alone.
  SHORT effect_b_ = 0;
  SHORT effect_c_ = 0;
};

}  // namespace quor::plotra
