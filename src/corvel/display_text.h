#pragma once

#include "corvel/facet.h"
#include "plotra/host/expression.h"
#include "plotra/layer_table.h"

namespace quor::plotra::corvel {

/// The text that names a feature: the display field, or an expression in its place.
class DisplayText final : public CorvelFacet<IDisplayString, IDisplayFieldNameAdmin> {
 public:
  using LayerFacet::LayerFacet;

  const String& DisplayField() const { return display_field_; }
  /// Takes the default display field when the class that was just bound lacks the present one.
  void AdaptToNewClass();

  /// The value of the display field, or its subtype or domain name; `text` is left as it was for a null value. E_FAIL
  /// when the shown class has no such field.
  HRESULT DisplayFieldText(IRow* row, BSTR* text);
  /// The same for a value of the display field, at `index`, that the caller has read.
  HRESULT ValueText(IRow* row, LONG index, const VARIANT& value, BSTR* text);
  /// What tips and pop-ups call a row: by the display expression once there is one, and until then by the field.
  HRESULT TitleOf(IRow* row, BSTR* text);

  // After a change of join. What the shown class has no place for falls back to the display field, or the default one.
  void RequalifyDisplayField();
  void RequalifyDisplayExpression();
  void RequalifyLabelExpressions();

  // IDisplayFieldNameAdmin
  HRESULT get_DisplayField(BSTR* field) override { return Answer(field, display_field_); }
  HRESULT put_DisplayField(BSTR field) override;

  // IDisplayString
  HRESULT get_ExpressionProperties(IDisplayExpressionProperties** properties) override;
  HRESULT putref_ExpressionProperties(IDisplayExpressionProperties* properties) override;
  HRESULT FindDisplayString(IRow* row, BSTR* text) override;

 private:
  friend Persistence;

  void UseDefaultDisplayField();
  HRESULT EnsureExpression();
  /// False when `expression` had to be replaced by that of the display field.
  bool RequalifyExpression(String& expression) const;

  String display_field_;
};

/// Compiles a single expression, or a script whose `function` gives the text, and answers its text for `row` without
/// formatting tags. `row` may be null: what that means is the expression's affair. `text` is null after a failure.
HRESULT EvaluateExpression(IExpressionParser* parser, const String& expression, bool simple, const wchar_t* function,
                           IRow* row, IUnknown* layer, BSTR* text);

}  // namespace quor::plotra::corvel
