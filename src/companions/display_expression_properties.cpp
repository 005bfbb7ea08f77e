/*
 * Holds the larger methods of the display expression's properties: handing out the parser, and
 * saving and loading. Save and Load must handle text, flag and parser in the same order.
 */
#include "companions/display_expression_properties.h"

namespace quor::plotra {
namespace {

constexpr SHORT kStreamVersions[] = {kNotAtThisVersion, kNotAtThisVersion, kNotAtThisVersion, kNotAtThisVersion, 1};

}  // namespace

HRESULT DisplayExpressionProperties::putref_ExpressionParser(IExpressionParser* parser) {
  RETURN_IF_NULL(parser);
  return Store(parser_, parser);
}

HRESULT DisplayExpressionProperties::get_ExpressionParser(IExpressionParser** parser) {
  RETURN_IF_NULL(parser);
  // Made on first request and then kept, so later callers share it and Save writes it.
  if (!parser_) parser_ = Create<IExpressionParser>(CLSID_ExpressionParser);
  return Answer(parser, parser_);
}

HRESULT DisplayExpressionProperties::Save(IStream* stream, BOOL clear_dirty) try {
  StreamWriter out{stream, kStreamVersions, clear_dirty};
  return out.Text(expression_).Bool(simple_).Object(parser_).Result();
}
CATCH_RETURN()

HRESULT DisplayExpressionProperties::Load(IStream* stream) try {
  StreamReader in{stream, kStreamVersions};
  RETURN_IF_FAILED(in.Text(expression_).Bool(simple_).Result());
  // Drops the old parser first, so that it cannot outlive a failed read.
  parser_.Reset();
  return in.Object(parser_).Result();
}
CATCH_RETURN()

}  // namespace quor::plotra
