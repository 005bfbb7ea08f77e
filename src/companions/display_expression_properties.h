/*
 * Declares a COM object that carries an expression, a flag that marks it as simple, and the parser
 * to read it with. The short accessors pass straight through Store and Answer, while the parser's
 * getter may also create what it returns.
 */
#pragma once

#include "plotra/class_ids.h"
#include "plotra/display_expression.h"
#include "plotra/host/expression.h"
#include "qvcore/clone.h"

namespace quor::plotra {

class DisplayExpressionProperties final
    : public Object<DisplayExpressionProperties, IDisplayExpressionProperties,
                    SupportedFrom<IDocumentVersionSupportGEN, quorTelvarVersion4>, QVClone> {
 public:
  static constexpr CLSID kClassID = CLSID_DisplayExpressionProperties;
  static constexpr const wchar_t* kClassName = L"DisplayExpressionProperties";

  // IDisplayExpressionProperties
  HRESULT put_Expression(BSTR expression) override { return Store(expression_, expression); }
  HRESULT get_Expression(BSTR* expression) override { return Answer(expression, expression_); }
  HRESULT put_SimpleExpression(VARIANT_BOOL simple) override { return Store(simple_, simple); }
  HRESULT get_SimpleExpression(VARIANT_BOOL* simple) override { return Answer(simple, simple_); }
  HRESULT putref_ExpressionParser(IExpressionParser* parser) override;
  HRESULT get_ExpressionParser(IExpressionParser** parser) override;

  // IPersistStream
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;

 private:
  String expression_;
  // A new object counts as simple until put_SimpleExpression or Load says otherwise.
  VARIANT_BOOL simple_ = VARIANT_TRUE;
  // Null until a caller sets it, Load reads one, or get_ExpressionParser is first called.
  ComPtr<IExpressionParser> parser_;
};

}  // namespace quor::plotra
