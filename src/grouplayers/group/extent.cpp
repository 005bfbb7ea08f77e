/*
 * Works out where a group lies from the envelopes of its children, and how far their symbols reach
 * beyond that. The extent is united afresh at each call; ExpandRegionForSymbols starts from it,
 * has SymbolGrowth measure the growth and then enlarges the caller's region. For the area of
 * interest a stored envelope takes precedence over one united from the children, and it is cloned
 * on the way in and out, so that the caller's object and the stored one stay separate.
 */
#include "grouplayers/group/extent.h"

#include <algorithm>
#include <vector>

#include "orlan/regions.h"
#include "plotra/host/spatial_reference.h"
#include "qvcore/clone.h"

namespace quor::plotra {

HRESULT GroupExtent::get_Extent(IEnvelope** extent) try {
  RETURN_IF_FAILED(Answer(extent, nullptr));
  ComPtr<IEnvelope> all;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_Envelope, all));
  all->SetEmpty();
  HRESULT result = S_OK;
  for (const auto& child : children_.AllAs<IGeoDataset>()) {
    ComPtr<IEnvelope> own;
    result = child->get_Extent(own.Put());
    if (SUCCEEDED(result) && own) result = all->Union(own);
    if (FAILED(result)) break;
  }
  // Also reached after a failure: the caller then gets the union gathered so far together with the
  // error code.
  Answer(extent, all);
  return result;
}
CATCH_RETURN()

HRESULT GroupExtent::ExpandRegionForSymbols(IDisplay* display, IGeometry* region) try {
  if (!display || !region) return E_INVALIDARG;
  const auto extent = Get(this, &IGeoDataset::get_Extent);
  if (!extent) return S_OK;
  const double growth = SymbolGrowth(display, extent);
  // Put this way round, the test also turns away a NaN, which `growth <= 0` would let through.
  if (!(growth > 0)) return S_OK;

  const auto centre = Get(As<IAreaShape>(region), &IAreaShape::get_AnchorPoint);
  if (!centre || !Is<IShapeTransform>(region)) return E_INVALIDARG;
  GrowRegion(region, centre, extent, growth);
  return S_OK;
}
CATCH_RETURN()

HRESULT GroupExtent::GetAreaOfInterest(IEnvelope** area) const try {
  constexpr HRESULT kNoChildren = 21;  // a success code that hosts test for
  RETURN_IF_FAILED(Answer(area, nullptr));
  // Tested before the stored area, so an empty group answers kNoChildren even if an area was set.
  if (children_.Empty()) return kNoChildren;
  if (area_of_interest_) return CloneAsInterface(area_of_interest_, area);

  ComPtr<IEnvelope> all;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_Envelope, all));
  for (const auto& child : children_.All()) {
    if (!Get(child, &ILayer::get_Valid)) continue;
    if (const auto own = Get(child, &ILayer::get_AreaOfInterest)) all->Union(own);
  }
  return Answer(area, all);
}
CATCH_RETURN()

HRESULT GroupExtent::SetAreaOfInterest(IEnvelope* area) {
  const auto copy = CloneOf(area);
  // If a given area cannot be cloned, the area stored before stays in place.
  return area && !copy ? E_FAIL : Store(area_of_interest_, copy);
}

double GroupExtent::SymbolGrowth(IDisplay* display, IEnvelope* extent) const {
  std::vector<ComPtr<IEnvelope>> copies;
  for (const auto& child : children_.AllAs<ILayerSymbologyExtents>()) {
    // Each child grows a fresh copy; on a shared one the growth of several children would add up.
    auto copy = CloneOf(extent);
    child->ExpandRegionForSymbols(display, As<IGeometry>(copy));
    copies.push_back(std::move(copy));
  }
  // All children have grown their copies before the union is begun.
  const auto grown = Create<IEnvelope>(CLSID_Envelope);
  for (const auto& copy : copies) {
    if (grown && copy) grown->Union(copy);
  }
  // For an extent of 100 by 50 and copies grown about its centre to 104 by 50 and 100 by 56, the
  // union is 104 by 56 and the result is max(4, 6) = 6.
  return std::max(Get(grown, &IEnvelope::get_Width) - Get(extent, &IEnvelope::get_Width),
                  Get(grown, &IEnvelope::get_Height) - Get(extent, &IEnvelope::get_Height));
}

}  // namespace quor::plotra
