/*
 * Compiles expression texts into Script objects and runs them on rows or features.
 * ExpressionParser hands out a compiled object that answers with text, while ValueExpression keeps
 * its own script and answers with a number. Compilation that yields no script is reported as
 * E_INVALIDARG. The settings classes also save and load themselves here, in matching field order.
 */
#include "host/system/expressions.h"

#include "host/system/makers.h"
#include "host/system/stream_versions.h"
#include "plotra/host/table.h"

namespace quor::host {
namespace {

// Holds one script that was compiled beforehand, so it can be evaluated for row after row without
// parsing the text again.
class CompiledExpression final : public Object<CompiledExpression, ICompiledExpression> {
 public:
  explicit CompiledExpression(Script script) : script_(std::move(script)) {}

  HRESULT Evaluate(IRow* row, IUnknown* /*layer*/, BSTR* text) override try {
    RETURN_IF_NULL(row, text);
    *text = nullptr;
    Variant result;
    // No property set of constants is passed here, unlike in ValueExpression::Evaluate.
    RETURN_IF_FAILED(script_.Run(row, nullptr, result));
    // A result that has no text form becomes an empty string, not an error.
    return Answer(text, ToText(result).value_or(String{}));
  }
  CATCH_RETURN()

 private:
  Script script_;
};

// Shared end of both compile methods: it clears the output first, so a caller sees null when there
// is no script.
HRESULT AnswerCompiled(ICompiledExpression** compiled, std::optional<Script> script) {
  RETURN_IF_NULL(compiled);
  *compiled = nullptr;
  return script ? Answer(compiled, Make<CompiledExpression>(std::move(*script))) : E_INVALIDARG;
}

}  // namespace

HRESULT ExpressionParser::Compile(BSTR preamble, BSTR expression, ICompiledExpression** compiled) try {
  return AnswerCompiled(compiled, Script::FromExpression(String{preamble}, String{expression}));
}
CATCH_RETURN()

HRESULT ExpressionParser::CompileNamed(BSTR script, BSTR function_name, ICompiledExpression** compiled) try {
  return AnswerCompiled(compiled, Script::FromFunction(String{script}, String{function_name}));
}
CATCH_RETURN()

// The parser has no state, but an object that saves nothing would be loaded as null.
HRESULT ExpressionParser::Save(IStream* stream, BOOL /*clear_dirty*/) {
  return StreamWriter{stream, kOnlyStreamVersion}.Result();
}

HRESULT ExpressionParser::Load(IStream* stream) { return StreamReader{stream, kOnlyStreamVersion}.Result(); }

HRESULT ExpressionProperties::Save(IStream* stream, BOOL /*clear_dirty*/) {
  return StreamWriter{stream, kOnlyStreamVersion}.Text(expression_).Bool(simple_).Result();
}

HRESULT ExpressionProperties::Load(IStream* stream) {
  return StreamReader{stream, kOnlyStreamVersion}.Text(expression_).Bool(simple_).Result();
}

HRESULT ValueExpression::put_Expression(BSTR expression) try {
  // The assignment replaces the former script even when compilation fails; Evaluate then answers
  // E_UNEXPECTED until a setter succeeds.
  script_ = Script::FromExpression({}, String{expression});
  return script_ ? S_OK : E_INVALIDARG;
}
CATCH_RETURN()

HRESULT ValueExpression::put_AdvancedExpression(BSTR script) try {
  script_ = Script::FromStatements(String{script});
  return script_ ? S_OK : E_INVALIDARG;
}
CATCH_RETURN()

HRESULT ValueExpression::Evaluate(IFeature* feature, double* value) try {
  RETURN_IF_NULL(feature, value);
  if (!script_) return E_UNEXPECTED;
  Variant result;
  RETURN_IF_FAILED(script_->Run(feature, constants_, result));
  const auto number = IsNullOrEmpty(result) ? std::nullopt : ToDouble(result);
  return number ? Answer(value, *number) : DISP_E_TYPEMISMATCH;
}
CATCH_RETURN()

HRESULT ValueExpression::GetFieldNames(ITable* table, IStringArray** names) try {
  RETURN_IF_NULL(table, names);
  StringArray fields = script_ ? script_->FieldNames() : StringArray{};
  // Drops the names that the table lacks and counts them. If the script uses A and B and the table
  // has just B, the caller gets B and S_FALSE. That is a success code, so it has to be compared
  // explicitly.
  const size_t missing = std::erase_if(fields, [&](const String& name) {
    LONG index = -1;
    return FAILED(table->FindField(BString{name}, &index)) || index < 0;
  });
  RETURN_IF_FAILED(Answer(names, MakeStringArray(fields)));
  return missing > 0 ? S_FALSE : S_OK;
}
CATCH_RETURN()

}  // namespace quor::host
