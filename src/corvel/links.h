#pragma once

#include <vector>

#include "corvel/facet.h"
#include "plotra/host/expression.h"
#include "plotra/hyperlink.h"
#include "plotra/layer_links.h"

namespace quor::plotra::corvel {

/// The hyperlinks of single features, and the hotlink of all.
class Links final : public CorvelFacet<IHyperlinkContainer, IHotlinkContainer, IHotlinkMacro, IHotlinkExpression> {
 public:
  using LayerFacet::LayerFacet;

  /// After a change of join. A field that the shown class has no place for is forgotten.
  void RequalifyHotlinkField();
  /// As the layer goes.
  void ReleaseHyperlinks() { decltype(hyperlinks_){}.swap(hyperlinks_); }

  // IHyperlinkContainer
  HRESULT get_HyperlinkCount(LONG* count) override { return Answer(count, hyperlinks_.size()); }
  HRESULT get_Hyperlink(LONG index, IHyperlink** link) override;
  HRESULT putref_Hyperlink(LONG index, IHyperlink* link) override;
  HRESULT AddHyperlink(IHyperlink* link) override;
  HRESULT RemoveHyperlink(LONG index) override;

  // IHotlinkContainer
  HRESULT get_HotlinkField(BSTR* field) override { return Answer(field, hotlink_field_); }
  HRESULT put_HotlinkField(BSTR field) override { return Store(hotlink_field_, field); }
  HRESULT get_HotlinkType(LONG* type) override { return Answer(type, hotlink_type_); }
  HRESULT put_HotlinkType(LONG type) override { return Store(hotlink_type_, type); }

  // IHotlinkMacro
  HRESULT get_MacroName(BSTR* name) override { return Answer(name, hotlink_macro_); }
  HRESULT put_MacroName(BSTR name) override { return Store(hotlink_macro_, name); }

  // IHotlinkExpression
  HRESULT get_Expression(IUnknown** properties) override;
  HRESULT putref_Expression(IUnknown* properties) override;
  HRESULT Evaluate(IFeature* feature, BSTR* text) override;

 private:
  friend Persistence;

  HRESULT EnsureExpression();

  std::vector<ComPtr<IHyperlink>> hyperlinks_;
  String hotlink_field_;
  LONG hotlink_type_ = 0;
  String hotlink_macro_;
  /// Null until it is first asked for. It is kept as it was given, even an object that is no expression.
  ComPtr<IUnknown> hotlink_expression_;
};

}  // namespace quor::plotra::corvel
