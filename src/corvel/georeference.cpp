/*
 * Answers where the layer lies, from the bound class when there is one and from the cached extent
 * when there is not. Extents and areas of interest are projected into reference_ when it is set,
 * while get_SpatialReference prefers the data's own reference.
 */
#include "corvel/georeference.h"

#include "corvel/corvel.h"
#include "orlan/dataset_helpers.h"
#include "qvcore/clone.h"

namespace quor::plotra::corvel {

void Georeference::SetSpatialReference(ISpatialReference* reference) {
  // Compared by pointer, so an equal reference held by another object also drops the definition
  // extent.
  if (reference != reference_) layer_.definition.DropDefinitionExtent();
  reference_ = reference;
}

HRESULT Georeference::get_AreaOfInterest(IEnvelope** area) {
  if (!area_of_interest_) return get_Extent(area);
  RETURN_IF_FAILED(CloneAsInterface(area_of_interest_, area));
  (*area)->Project(reference_);
  return S_OK;
}

HRESULT Georeference::put_AreaOfInterest(IEnvelope* area) {
  area_of_interest_ = CloneOf(area);
  // A null area counts as success, and only a copy that fails for a given area is an error.
  return area_of_interest_ || !area ? S_OK : E_FAIL;
}

HRESULT Georeference::get_SpatialReference(ISpatialReference** reference) {
  RETURN_IF_NULL(reference);
  const auto data = As<IGeoDataset>(layer_.binding.Class());
  return data ? data->get_SpatialReference(reference) : Answer(reference, reference_);
}

HRESULT Georeference::get_Extent(IEnvelope** extent) {
  RETURN_IF_NULL(extent);
  *extent = nullptr;
  const auto data = As<IGeoDataset>(layer_.binding.Class());
  if (!data) {
    if (reference_ && cached_extent_) cached_extent_->Project(reference_);
    return Answer(extent, CloneOf(cached_extent_));
  }

  ComPtr<IEnvelope> bounds;
  HRESULT result = data->get_Extent(bounds.Put());
  if (!bounds || Get(bounds, &IEnvelope::get_IsEmpty)) {
    const HRESULT filled = GetExtentFromSpatialReference(Get(data, &IGeoDataset::get_SpatialReference), bounds);
    // Without an envelope that fill fails, and its failure is the answer.
    if (!bounds) result = filled;
  }
  // Copied before the projection below, so the cache takes the extent in the data's own
  // coordinates.
  cached_extent_ = CloneOf(bounds);
  if (SUCCEEDED(result) && reference_) bounds->Project(reference_);
  *extent = bounds.Detach();
  return result;
}

}  // namespace quor::plotra::corvel
