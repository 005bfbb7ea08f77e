#pragma once

#include "corvel/facet.h"
#include "plotra/layer_definition.h"

namespace quor::plotra::corvel {

/// The clause that keeps only the features of the current page of a series.
class Paging final : public CorvelFacet<IPageDefinition, IPageDefinitionAdmin> {
 public:
  using LayerFacet::LayerFacet;

  bool IsEnabled() const { return enabled_ != VARIANT_FALSE; }
  /// `expression` with the page clause, if there is one, joined to it.
  String BuildPageWhereClause(const String& expression);

  // IPageDefinition
  HRESULT get_PageDefinitionEnabled(VARIANT_BOOL* enabled) override { return Answer(enabled, enabled_); }
  HRESULT put_PageDefinitionEnabled(VARIANT_BOOL enabled) override { return Store(enabled_, enabled); }
  HRESULT get_PageNameField(BSTR* field) override { return Answer(field, field_); }
  HRESULT put_PageNameField(BSTR field) override { return Store(field_, field); }
  HRESULT get_PageComparison(BSTR* comparison) override { return Answer(comparison, comparison_); }
  HRESULT put_PageComparison(BSTR comparison) override;

  // IPageDefinitionAdmin
  HRESULT get_PageName(BSTR* name) override { return Answer(name, page_text_); }
  HRESULT put_PageName(BSTR name) override;
  HRESULT get_PageHelper(IUnknown** helper) override { return Answer(helper, helper_); }
  HRESULT putref_PageHelper(IUnknown* helper) override;
  HRESULT GetPageWhereClause(BSTR expression, BSTR* clause) override;

 private:
  friend Persistence;

  VARIANT_BOOL enabled_ = VARIANT_FALSE;
  String field_;
  String comparison_;
  /// With its apostrophes doubled.
  String page_text_;
  /// Not counted: the helper usually holds the layer.
  IUnknown* helper_ = nullptr;
};

}  // namespace quor::plotra::corvel
