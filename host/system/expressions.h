// The COM classes around Script.
#pragma once

#include <optional>

#include "host/system/script.h"
#include "plotra/host/expression.h"
#include "plotra/host/system.h"
#include "qvcore/clone.h"

namespace quor::host {

// Keeps nothing between calls: each compiled object owns its script and does not depend on the
// parser that made it.
class ExpressionParser final : public Object<ExpressionParser, IExpressionParser, QVClone> {
 public:
  static constexpr CLSID kClassID = CLSID_ExpressionParser;

  HRESULT Compile(BSTR preamble, BSTR expression, ICompiledExpression** compiled) override;
  HRESULT CompileNamed(BSTR script, BSTR function_name, ICompiledExpression** compiled) override;

  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT Load(IStream* stream) override;
};

/// The mix-in for an interface `I` whose object keeps an expression or a script.
template <class I>
class HasExpression : public Implements<I> {
 public:
  // Stores the text without compiling it, so a faulty expression is not reported here.
  HRESULT put_Expression(BSTR expression) override { return Store(expression_, expression); }
  HRESULT get_Expression(BSTR* expression) override { return Answer(expression, expression_); }
  // VARIANT_TRUE is -1, but callers may pass 1; comparing with VARIANT_FALSE takes any other value
  // as true.
  HRESULT put_IsSimple(VARIANT_BOOL simple) override { return Store(simple_, simple != VARIANT_FALSE); }
  HRESULT get_IsSimple(VARIANT_BOOL* simple) override { return Answer(simple, simple_); }

 protected:
  String expression_;
  bool simple_ = true;
};

class ExpressionProperties final : public Object<ExpressionProperties, HasExpression<IExpressionProperties>, QVClone> {
 public:
  static constexpr CLSID kClassID = CLSID_ExpressionProperties;

  HRESULT get_Evaluator(IExpressionParser** evaluator) override { return Answer(evaluator, evaluator_); }

  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT Load(IStream* stream) override;

 private:
  // Made with the object and const, so it cannot be replaced. Save leaves it out, as the parser
  // has no state worth keeping.
  const ComPtr<IExpressionParser> evaluator_ = Make<ExpressionParser>();
};

// Both put methods fill the same script_, so the last call decides what Evaluate runs.
class ValueExpression final : public Object<ValueExpression, IValueExpression, IValueExpression2> {
 public:
  static constexpr CLSID kClassID = CLSID_ValueExpression;

  HRESULT put_Expression(BSTR expression) override;
  HRESULT Evaluate(IFeature* feature, double* value) override;

  HRESULT put_AdvancedExpression(BSTR script) override;
  HRESULT GetFieldNames(ITable* table, IStringArray** names) override;
  // The context serves as a source of constants, so it is kept through its IPropertySet interface.
  // It may be set before or after the expression, since Evaluate reads it at each run.
  HRESULT putref_Context(IUnknown* context) override { return Store(constants_, As<IPropertySet>(context)); }

 private:
  // Empty until a put method compiles a text successfully.
  std::optional<Script> script_;
  ComPtr<IPropertySet> constants_;
};

}  // namespace quor::host
