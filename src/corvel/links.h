#pragma once

#include <vector>

#include "corvel/facet.h"
#include "plotra/host/expression.h"
#include "plotra/hyperlink.h"
#include "plotra/layer_links.h"

namespace quor::plotra::corvel {

/// The hyperlinks of single features, and the hotlink of all.
class Links final : public CorvelFacet<IUnknown> {  // PENDING corvel-query
 public:
  using CorvelFacet::CorvelFacet;

  /// After a change of join. A field that the shown class has no place for is forgotten.
  void RequalifyHotlinkField();

 private:
  friend Persistence;

  std::vector<ComPtr<IHyperlink>> hyperlinks_;
  String hotlink_field_;
  LONG hotlink_type_ = 0;
  String hotlink_macro_;
  /// Null until it is first asked for.
  ComPtr<IExpressionProperties> hotlink_expression_;
};

}  // namespace quor::plotra::corvel
