/*
 * Answers from the bound topology, and keeps the map's reference for projecting and for the time
 * without a topology.
 */
#include "topology/georeference.h"

#include "topology/topology_layer.h"

namespace quor::plotra::topology {

void Georeference::SetMapReference(ISpatialReference* reference) {
  map_reference_ = reference;
  // Sub-layers made later do not get the reference from this call.
  layer_.categories.PassToSubLayers(&ILayer::putref_SpatialReference, reference);
}

HRESULT Georeference::get_SpatialReference(ISpatialReference** reference) {
  if (!layer_.categories.IsBound()) return Answer(reference, map_reference_);
  RETURN_IF_FAILED(Answer(reference, nullptr));
  return PassOn(layer_.categories.Topology(), &IGeoDataset::get_SpatialReference, reference);
}

HRESULT Georeference::get_Extent(IEnvelope** extent) {
  RETURN_IF_FAILED(Answer(extent, nullptr));
  const auto data = As<IGeoDataset>(layer_.categories.Topology());
  // A copy is projected, so the envelope that the topology gave stays in the data's own reference.
  return data ? Answer(extent, ProjectedCopy(Get(data, &IGeoDataset::get_Extent), map_reference_)) : E_FAIL;
}

}  // namespace quor::plotra::topology
