#pragma once

#include "corvel/facet.h"
#include "plotra/host/geometry.h"
#include "plotra/host/spatial_reference.h"
#include "plotra/host/table.h"

namespace quor::plotra::corvel {

/// Where the layer lies, and in which coordinates it answers.
class Georeference final : public CorvelFacet<IGeoDataset> {
 public:
  using LayerFacet::LayerFacet;

  /// What shapes are projected into: that of the map, or of the class until the map gives one. May be null.
  ISpatialReference* SpatialReference() const { return reference_; }
  void SetSpatialReference(ISpatialReference* reference);

  HRESULT get_AreaOfInterest(IEnvelope** area);
  HRESULT put_AreaOfInterest(IEnvelope* area);

  // IGeoDataset
  HRESULT get_SpatialReference(ISpatialReference** reference) override;
  HRESULT get_Extent(IEnvelope** extent) override;

 private:
  friend Persistence;

  ComPtr<ISpatialReference> reference_;
  ComPtr<IEnvelope> area_of_interest_;
  /// The extent last taken from the data. It is persisted, so a layer whose source is missing still has one.
  ComPtr<IEnvelope> cached_extent_;
};

}  // namespace quor::plotra::corvel
