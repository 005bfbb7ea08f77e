#pragma once

#include "corvel/facet.h"
#include "plotra/layer_table.h"

namespace quor::plotra::corvel {

/// The shown class, for callers that want its joined fields and its selections as they are.
class DisplayTable final : public CorvelFacet<IDisplayTable, IDisplayTableDataLayer, IDisplayTableImpl> {
 public:
  using LayerFacet::LayerFacet;

  /// Null for an unbound layer.
  ComPtr<ITable> Shown() const;
  /// Selects on the joined class, which must exist. The caller still intersects the result with the restriction.
  HRESULT SelectJoinedRows(IQueryFilter* filter, quorSelectionType type, quorSelectionOption option,
                           ComPtr<ISelectionSet>& rows);

  // IDisplayTable
  HRESULT get_DisplayTable(ITable** table) override { return Answer(table, Shown()); }
  HRESULT SearchDisplayTable(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) override;
  HRESULT SelectDisplayTable(IQueryFilter* filter, quorSelectionType type, quorSelectionOption option,
                             IWorkspace* workspace, ISelectionSet** set) override;
  HRESULT get_DisplaySelectionSet(ISelectionSet** set) override;

  // IDisplayTableDataLayer
  HRESULT get_DisplayTableDataSourceName(IName** name) override;

  // IDisplayTableImpl
  HRESULT PrepareDisplayFilter(IUnknown* display, IQueryFilter* filter) override;
  HRESULT get_HasDisplaySource(VARIANT_BOOL* has_source) override;
  HRESULT get_DisplaySource(IAttachmentSource** source) override;
};

}  // namespace quor::plotra::corvel
