#pragma once

#include "corvel/facet.h"
#include "plotra/host/relationship.h"
#include "plotra/layer_source.h"

namespace quor::plotra::corvel {

/// The relationship classes that link the layer's features to other tables.
class Relates final : public CorvelFacet<IUnknown> {  // PENDING corvel-store
 public:
  using CorvelFacet::CorvelFacet;

  /// Re-targets the open relates from `old_table` to the table that the layer shows now.
  HRESULT UpdateRelationshipClasses(ITable* /*old_table*/, const String& /*old_name*/) {
    return S_OK;
  }  // PENDING corvel-store
  /// Tries the relates that are kept by name with the layer's new data source.
  HRESULT RepairRelationshipClasses(IName* /*old_name*/, IName* /*new_name*/, const String& /*old_table_name*/) {
    return S_OK;
  }  // PENDING corvel-store
};

}  // namespace quor::plotra::corvel
