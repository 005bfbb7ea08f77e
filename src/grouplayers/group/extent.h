#pragma once

#include "grouplayers/group/children.h"
#include "plotra/host/geometry.h"
#include "plotra/host/workspace.h"

namespace quor::plotra {

/// Where a group lies: the union of what its children cover.
class GroupExtent : public Facet<IGeoDataset, ILayerSymbologyExtents> {
 public:
  GroupExtent(Unknown& group, const GroupChildren& children) : Facet(group), children_(children) {}

  // IGeoDataset. The reference that the group hands down is not reported.
  HRESULT get_SpatialReference(ISpatialReference** reference) override { return Answer(reference, nullptr); }
  HRESULT get_Extent(IEnvelope** extent) override;

  // ILayerSymbologyExtents
  HRESULT ExpandRegionForSymbols(IDisplay* display, IGeometry* region) override;

  HRESULT GetAreaOfInterest(IEnvelope** area) const;
  HRESULT SetAreaOfInterest(IEnvelope* area);
  ComPtr<IEnvelope>& StoredArea() { return area_of_interest_; }

 private:
  /// The most by which the symbols of any child widen or heighten `extent`.
  double SymbolGrowth(IDisplay* display, IEnvelope* extent) const;

  const GroupChildren& children_;
  ComPtr<IEnvelope> area_of_interest_;
};

}  // namespace quor::plotra
