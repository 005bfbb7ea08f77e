#pragma once

#include "plotra/host/geometry.h"
#include "plotra/host/spatial_reference.h"
#include "plotra/host/table.h"
#include "qvcore/clone.h"
#include "topology/facet.h"

namespace quor::plotra::topology {

/// Null when `geometry` is null or cannot be copied. Without a reference the copy is not moved.
template <class I>
ComPtr<I> ProjectedCopy(const ComPtr<I>& geometry, ISpatialReference* reference) {
  const auto copy = CloneOf(geometry);
  if (copy && reference) copy->Project(reference);
  return copy;
}

/// Where the topology lies, and the spatial reference of the map that shows it.
class Georeference final : public TopologyFacet<IGeoDataset> {
 public:
  using LayerFacet::LayerFacet;

  ISpatialReference* MapReference() const { return map_reference_; }
  void SetMapReference(ISpatialReference* reference);

  /// The topology's; the map's while the layer is unbound.
  HRESULT get_SpatialReference(ISpatialReference** reference) override;
  /// In the map's spatial reference.
  HRESULT get_Extent(IEnvelope** extent) override;

 private:
  ComPtr<ISpatialReference> map_reference_;
};

}  // namespace quor::plotra::topology
