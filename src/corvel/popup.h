#pragma once

#include "corvel/facet.h"
#include "plotra/layer_links.h"

namespace quor::plotra::corvel {

/// The HTML pop-up of a feature.
class Popup final : public CorvelFacet<IUnknown> {  // PENDING corvel-query
 public:
  using CorvelFacet::CorvelFacet;

 private:
  friend Persistence;

  quorPopupStyle style_ = quorPopupStyle::DefaultStyleSheet;
  VARIANT_BOOL enabled_ = VARIANT_TRUE;
  VARIANT_BOOL field_item_option_ = VARIANT_FALSE;
  VARIANT_BOOL use_descriptions_ = VARIANT_TRUE;
  VARIANT_BOOL download_attachments_ = VARIANT_FALSE;
  String link_field_;
  String link_prefix_;
  String link_suffix_;
  String style_sheet_;
};

}  // namespace quor::plotra::corvel
