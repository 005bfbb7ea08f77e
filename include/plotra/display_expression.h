#pragma once

#include "plotra/com.h"

struct IExpressionParser;

/// How a layer forms the display text of a feature.
struct COM_INTERFACE(IDisplayExpressionProperties, IUnknown, "A62B9EC2-5C52-4B98-B116-5EA341D4AF6D") {
  virtual HRESULT put_Expression(BSTR expression) = 0;
  virtual HRESULT get_Expression(BSTR* expression) = 0;
  /// True (as at first) for an expression such as `[NAME]`; false for a script whose FindLabel function gives the text.
  virtual HRESULT put_SimpleExpression(VARIANT_BOOL simple) = 0;
  virtual HRESULT get_SimpleExpression(VARIANT_BOOL* simple) = 0;
  /// E_POINTER for null.
  virtual HRESULT putref_ExpressionParser(IExpressionParser* parser) = 0;
  /// The host's standard parser until another is put. Null, with S_OK, when the host has none.
  virtual HRESULT get_ExpressionParser(IExpressionParser** parser) = 0;
};
