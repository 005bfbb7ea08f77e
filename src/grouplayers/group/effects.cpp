/*
 * Answers for a whole group what a single layer answers about effects and filters, by asking the
 * children and combining their replies. Support and filter questions are true as soon as one child
 * says yes, while effect A is 0 as soon as one child reports 0. Transparency, the filter and
 * effects B and C are the group's own values; B and C reach a child only for the length of a Loan,
 * which AnswerUsesFilter takes around its questions and the drawing code around a child's Draw.
 */
#include "grouplayers/group/effects.h"

#include <algorithm>

namespace quor::plotra {

// A group value of 0 lends nothing, so the child keeps its own. With effect_b_ 30 and effect_c_ 0,
// a child whose B is 10 is set to 30, own_b_ holds 10 and own_c_ stays empty.
GroupEffects::Loan::Loan(const GroupEffects& group, ILayer* child) : child_(As<ILayerEffects>(child)) {
  if (child_ && group.effect_b_ != 0) {
    own_b_ = Get(child_, &ILayerEffects::get_EffectB);
    child_->put_EffectB(group.effect_b_);
  }
  if (child_ && group.effect_c_ != 0) {
    own_c_ = Get(child_, &ILayerEffects::get_EffectC);
    child_->put_EffectC(group.effect_c_);
  }
}

GroupEffects::Loan::~Loan() {
  // A child without ILayerEffects left both optionals empty, so the null child_ is not reached
  // here.
  if (own_b_) child_->put_EffectB(*own_b_);
  if (own_c_) child_->put_EffectC(*own_c_);
}

HRESULT GroupEffects::get_SupportsTransparency(VARIANT_BOOL* supported) {
  return AnswerAnySupports(&ILayerEffects::get_SupportsTransparency, supported);
}

HRESULT GroupEffects::get_SupportsEffectB(VARIANT_BOOL* supported) {
  return AnswerAnySupports(&ILayerEffects::get_SupportsEffectB, supported);
}

HRESULT GroupEffects::get_SupportsEffectC(VARIANT_BOOL* supported) {
  return AnswerAnySupports(&ILayerEffects::get_SupportsEffectC, supported);
}

HRESULT GroupEffects::get_EffectA(SHORT* value) try {
  // The 0 stands if no child has effects.
  RETURN_IF_FAILED(Answer(value, 0));
  for (const auto& child : children_.All()) {
    const auto effects = As<ILayerEffects>(child);
    if (!effects) continue;
    *value = Get(effects, &ILayerEffects::get_EffectA);
    // Values 5, 0, 7 give 0 without asking the third child; 5, 7 give 7, the last one read.
    if (*value == 0) break;
  }
  return S_OK;
}
CATCH_RETURN()

HRESULT GroupEffects::put_Transparency(SHORT percent) {
  // The comparison needs the old percent, so it comes before SetPercent.
  if (percent != transparency_.percent) SetDrawingPropertiesChanged();
  transparency_.SetPercent(percent);
  return S_OK;
}

HRESULT GroupEffects::get_EffectC(SHORT* value) {
  RETURN_IF_FAILED(Answer(value, effect_c_));
  // The value is delivered all the same: SUCCEEDED holds for S_FALSE, a comparison with S_OK does
  // not.
  return S_FALSE;
}

HRESULT GroupEffects::get_UsesFilterB(VARIANT_BOOL* uses_filter) {
  return AnswerUsesFilter(&IDisplayAdmin2::get_UsesFilterB, uses_filter);
}

HRESULT GroupEffects::get_UsesFilterC(VARIANT_BOOL* uses_filter) {
  return AnswerUsesFilter(&IDisplayAdmin2::get_UsesFilterC, uses_filter);
}

HRESULT GroupEffects::putref_DisplayFilter(IUnknown* filter) {
  // The old filter must still be in place for the comparison. While the group is hidden, a new
  // filter raises no flag.
  if (settings_.visible && !SameObject(filter, transparency_.filter)) SetDrawingPropertiesChanged();
  transparency_.AdoptCopyOf(filter);
  return S_OK;
}

HRESULT GroupEffects::get_DrawingPropertiesChanged(VARIANT_BOOL* changed) try {
  RETURN_IF_NULL(changed);
  // A changed child marks the group first, so that the base class then reports the flag for both.
  for (const auto& child : children_.All()) {
    const auto properties = As<ILayerDrawingProperties>(child);
    if (Get(properties, &ILayerDrawingProperties::get_DrawingPropertiesChanged)) SetDrawingPropertiesChanged();
  }
  return DrawingProperties::get_DrawingPropertiesChanged(changed);
}
CATCH_RETURN()

HRESULT GroupEffects::put_DrawingPropertiesChanged(VARIANT_BOOL changed) try {
  DrawingProperties::put_DrawingPropertiesChanged(changed);
  // Clearing the group's flag alone would not last: the next get would raise it again from a child
  // still marked.
  for (const auto& child : children_.All()) {
    if (const auto properties = As<ILayerDrawingProperties>(child)) properties->put_DrawingPropertiesChanged(changed);
  }
  return S_OK;
}
CATCH_RETURN()

HRESULT GroupEffects::AnswerAnySupports(HRESULT (ILayerEffects::*question)(VARIANT_BOOL*),
                                        VARIANT_BOOL* supported) const try {
  RETURN_IF_NULL(supported);
  // Each child is asked before the next is looked at.
  const auto supports = [question](const auto& child) {
    return Get(As<ILayerEffects>(child), question) != VARIANT_FALSE;
  };
  return Answer(supported, std::ranges::any_of(children_.All(), supports));
}
CATCH_RETURN()

HRESULT GroupEffects::AnswerUsesFilter(HRESULT (IDisplayAdmin2::*first)(VARIANT_BOOL*), VARIANT_BOOL* uses_filter) const
    try {
  RETURN_IF_NULL(uses_filter);
  const auto uses = [&](const ComPtr<ILayer>& child) {
    // The child answers with the group's effects in place, and gets its own back before the next
    // child is asked.
    const Loan loan{*this, child};
    if (!Get(child, &ILayer::get_Valid) || !Get(child, &ILayer::get_Visible)) return false;
    return (first && Get(As<IDisplayAdmin2>(child), first)) ||
           Get(As<IDisplayAdmin>(child), &IDisplayAdmin::get_UsesFilter);
  };
  // A filter on the group itself settles the answer, and no child is touched.
  return Answer(uses_filter, transparency_.filter || std::ranges::any_of(children_.All(), uses));
}
CATCH_RETURN()

}  // namespace quor::plotra
