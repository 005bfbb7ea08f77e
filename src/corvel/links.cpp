/*
 * Keeps the hyperlinks of single features in a list that is addressed by index, and evaluates the
 * hotlink's expression for one feature. The expression object is made by EnsureExpression when
 * get_Expression or Evaluate first needs it, unless putref_Expression has supplied one before.
 */
#include "corvel/links.h"

#include "corvel/corvel.h"

namespace quor::plotra::corvel {

void Links::RequalifyHotlinkField() {
  if (!layer_.joins.CorrectField(hotlink_field_)) hotlink_field_.clear();
}

// IHyperlinkContainer

HRESULT Links::get_Hyperlink(LONG index, IHyperlink** link) {
  RETURN_IF_NULL(link);
  *link = nullptr;
  return HasIndex(hyperlinks_, index) ? Answer(link, hyperlinks_[index]) : E_FAIL;
}

HRESULT Links::putref_Hyperlink(LONG index, IHyperlink* link) {
  RETURN_IF_NULL(link);
  return HasIndex(hyperlinks_, index) ? Store(hyperlinks_[index], link) : E_FAIL;
}

HRESULT Links::AddHyperlink(IHyperlink* link) try {
  RETURN_IF_NULL(link);
  // A hyperlink is for a single feature, so a class that has no object IDs takes none.
  if (!Get(layer_.binding.Class(), &IClass::get_HasObjectID)) return E_FAIL;
  hyperlinks_.emplace_back(link);
  return S_OK;
}
CATCH_RETURN()

HRESULT Links::RemoveHyperlink(LONG index) {
  if (!HasIndex(hyperlinks_, index)) return E_FAIL;
  // The links behind this one move down: after removing 0 of three, the former 1 and 2 are 0 and
  // 1. A caller that removes several by index has to go from the last to the first.
  hyperlinks_.erase(hyperlinks_.begin() + index);
  return S_OK;
}

// IHotlinkExpression

HRESULT Links::EnsureExpression() {
  if (hotlink_expression_) return S_OK;
  ComPtr<IExpressionProperties> made;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_ExpressionProperties, made));
  hotlink_expression_ = made;
  made->put_Expression(BString{L""});
  return made->put_IsSimple(VARIANT_TRUE);
}

HRESULT Links::get_Expression(IUnknown** properties) try {
  RETURN_IF_NULL(properties);
  *properties = nullptr;
  RETURN_IF_FAILED(EnsureExpression());
  // The kept object may be of a kind that is no expression, so it is asked for the interface here.
  // One without it ends in a failure.
  const auto expression = As<IExpressionProperties>(hotlink_expression_);
  RETURN_IF_FAILED(Answer(properties, expression));
  return expression ? S_OK : E_NOINTERFACE;
}
CATCH_RETURN()

HRESULT Links::putref_Expression(IUnknown* properties) {
  return properties ? Store(hotlink_expression_, properties) : E_INVALIDARG;
}

HRESULT Links::Evaluate(IFeature* feature, BSTR* text) try {
  RETURN_IF_NULL(text);
  *text = nullptr;
  RETURN_IF_FAILED(EnsureExpression());
  const auto properties = As<IExpressionProperties>(hotlink_expression_);
  const auto evaluator = Get(properties, &IExpressionProperties::get_Evaluator);
  const bool simple = Get(properties, &IExpressionProperties::get_IsSimple);
  return EvaluateExpression(evaluator, Get(properties, &IExpressionProperties::get_Expression), simple, L"OpenLink",
                            feature, layer_.Controlling(), text);
}
CATCH_RETURN()

}  // namespace quor::plotra::corvel
