/*
 * Finds the text that names a row, either from one display field or by evaluating a compiled
 * expression. The field and the expression follow each other: setting the field drops the
 * expression, which is rebuilt from it on demand, and setting an expression takes its first field
 * as the display field. After a change of class or join, names are corrected to those of the shown
 * class. The display field has to be settled before the expressions, because an expression that
 * cannot be corrected falls back to it.
 */
#include "corvel/display_text.h"

#include <algorithm>

#include "corvel/corvel.h"
#include "orlan/dataset_helpers.h"
#include "orlan/field_defaults.h"
#include "orlan/label_expression.h"
#include "pravik/multi_word_helper.h"

namespace quor::plotra::corvel {

HRESULT EvaluateExpression(IExpressionParser* parser, const String& expression, bool simple, const wchar_t* function,
                           IRow* row, IUnknown* layer, BSTR* text) {
  RETURN_IF_NULL(text);
  *text = nullptr;
  if (!parser) return E_FAIL;
  ComPtr<ICompiledExpression> compiled;
  RETURN_IF_FAILED(simple ? parser->Compile(nullptr, BString{expression}, compiled.Put())
                          : parser->CompileNamed(BString{expression}, BString{function}, compiled.Put()));
  if (!compiled) return E_FAIL;
  BString tagged;
  const HRESULT result = compiled->Evaluate(row, layer, tagged.Put());
  RETURN_IF_FAILED(result);
  RETURN_IF_FAILED(Answer(text, MultiWordHelper::GetTaglessText(tagged.View())));
  // Evaluate's own code is passed on, so a success other than S_OK reaches the caller.
  return result;
}

HRESULT DisplayText::put_DisplayField(BSTR field) try {
  IFeatureClass* shown = layer_.binding.ShownClass();
  // Only S_OK lets the name through; S_FALSE is a refusal too. Without a shown class the name is
  // taken unchecked.
  if (shown && ExpressionHelper::ValidateDisplayField(shown, field) != S_OK) return E_FAIL;
  // An expression that is more than a single field name is not thrown away for a field: the call
  // fails and both stay as they were.
  if (!layer_.IsExpressionSingleFieldName()) return E_FAIL;
  display_field_ = field;
  // Left in place, the expression would go on naming the old field. EnsureExpression makes a new
  // one from `display_field_`.
  layer_.display_expression.Reset();
  return S_OK;
}
CATCH_RETURN()

HRESULT DisplayText::EnsureExpression() {
  auto& properties = layer_.display_expression;
  if (properties) return S_OK;
  // `properties` refers to the layer's own member, so creating the object also stores it, and
  // later calls end at the test above.
  RETURN_IF_FAILED(QvCreateInstance(CLSID_DisplayExpressionProperties, properties));
  properties->put_Expression(
      BString{display_field_.empty() ? String{} : LabelExpressionHelper::FieldExpression(display_field_)});
  return properties->put_SimpleExpression(VARIANT_TRUE);
}

HRESULT DisplayText::get_ExpressionProperties(IDisplayExpressionProperties** properties) try {
  RETURN_IF_NULL(properties);
  *properties = nullptr;
  RETURN_IF_FAILED(EnsureExpression());
  return Answer(properties, layer_.display_expression);
}
CATCH_RETURN()

HRESULT DisplayText::putref_ExpressionProperties(IDisplayExpressionProperties* properties) try {
  if (!properties) return E_INVALIDARG;
  layer_.display_expression = properties;
  StringArray fields;
  LabelExpressionHelper::ExtractArguments(Get(properties, &IDisplayExpressionProperties::get_Expression), fields);
  // An expression over fields A and B makes A the display field; one without fields keeps the
  // present field.
  if (!fields.empty()) display_field_ = fields.front();
  return S_OK;
}
CATCH_RETURN()

HRESULT DisplayText::FindDisplayString(IRow* row, BSTR* text) try {
  RETURN_IF_NULL(text);
  *text = nullptr;
  RETURN_IF_FAILED(EnsureExpression());
  // This is a pointer of its own, so the object lives on even if the layer's expression is
  // replaced during the evaluation.
  const auto properties = layer_.display_expression;
  // Read one after the other: the order of a call's own arguments would be the compiler's.
  const auto parser = Get(properties, &IDisplayExpressionProperties::get_ExpressionParser);
  const bool simple = Get(properties, &IDisplayExpressionProperties::get_SimpleExpression);
  const String expression = Get(properties, &IDisplayExpressionProperties::get_Expression);
  return EvaluateExpression(parser, expression, simple, L"FindLabel", row, layer_.Controlling(), text);
}
CATCH_RETURN()

HRESULT DisplayText::DisplayFieldText(IRow* row, BSTR* text) {
  RETURN_IF_NULL(row, text);
  const auto shown = layer_.display_table.Shown();
  // The index is found in the shown class but used on `row`, so the row must have its fields in
  // that class's order.
  const LONG index = FindFieldIn(shown, display_field_);
  if (index < 0) {
    *text = nullptr;
    return E_FAIL;
  }
  return ValueText(row, index, Get(row, &IRow::get_Value, index), text);
}

HRESULT DisplayText::ValueText(IRow* row, LONG index, const VARIANT& value, BSTR* text) {
  if (value.vt == VT_NULL) return S_OK;  // and the caller's text stays as it was
  auto& subtypes = layer_.binding.Subtypes();
  subtypes.CreateSubtypeHelper(layer_.display_table.Shown());
  const String name = subtypes.GetSubtypeValue(row, display_field_, index);
  // A value of 3 with the subtype name "Highway" gives "Highway"; without a name it gives the
  // value itself as text.
  return Answer(text, name.empty() ? ToText(value).value_or(String{}) : name);
}

HRESULT DisplayText::TitleOf(IRow* row, BSTR* text) {
  // FindDisplayString would create a missing expression, and a mere question for a title would
  // then change how later rows are titled. Hence the test.
  return layer_.display_expression ? FindDisplayString(row, text) : DisplayFieldText(row, text);
}

// Following a new class or join.

void DisplayText::UseDefaultDisplayField() {
  display_field_ = ExpressionHelper::GetDefaultDisplayField(layer_.binding.ShownClass());
}

void DisplayText::AdaptToNewClass() {
  const auto has_field = [&](IFeatureClass* table) { return FindFieldIn(table, display_field_) >= 0; };
  // It is enough that one of the two classes has the field, since a join may know it under another
  // name.
  if (has_field(layer_.binding.Class()) || has_field(layer_.joins.DisplayClass())) return;
  UseDefaultDisplayField();
  // An expression that only repeats the old field goes with it. Anything more is the user's work.
  if (layer_.IsExpressionSingleFieldName()) layer_.display_expression.Reset();
}

void DisplayText::RequalifyDisplayField() {
  if (!layer_.joins.CorrectField(display_field_)) UseDefaultDisplayField();
}

bool DisplayText::RequalifyExpression(String& expression) const {
  StringArray fields;
  // CorrectField changes each name in place, and the steps stop at the first failure. If the
  // second of two fields has no place in the join, nothing is inserted and the whole expression
  // gives way to the display field, not just that part.
  const bool placed = LabelExpressionHelper::ExtractArguments(expression, fields) &&
                      std::ranges::all_of(fields, [&](String& field) { return layer_.joins.CorrectField(field); }) &&
                      LabelExpressionHelper::InsertArguments(expression, fields);
  if (!placed) expression = LabelExpressionHelper::FieldExpression(display_field_);
  return placed;
}

void DisplayText::RequalifyDisplayExpression() {
  const auto properties = layer_.display_expression;
  if (!properties) return;
  String expression = Get(properties, &IDisplayExpressionProperties::get_Expression);
  // The replacement is a single field expression, so it must not be compiled as a script any
  // longer. An expression that was corrected keeps its flag.
  if (!RequalifyExpression(expression)) properties->put_SimpleExpression(VARIANT_TRUE);
  properties->put_Expression(BString{expression});
}

void DisplayText::RequalifyLabelExpressions() {
  ILabelClassCollection* classes = layer_.symbology.LabelClasses();
  for (LONG i = 0, count = Get(classes, &ILabelClassCollection::get_Count); i < count; ++i) {
    ComPtr<ILabelClass> item;
    classes->QueryItem(i, item.Put(), nullptr, nullptr);
    const auto label = As<ILabelExpressionClass>(item);
    if (!label) continue;
    // The fallback needs a field to name, so an empty one is filled before the expression is
    // corrected.
    if (display_field_.empty()) UseDefaultDisplayField();
    String expression = Get(label, &ILabelExpressionClass::get_Expression);
    if (!RequalifyExpression(expression)) label->put_IsSimple(VARIANT_TRUE);
    label->put_Expression(BString{expression});
  }
}

}  // namespace quor::plotra::corvel
