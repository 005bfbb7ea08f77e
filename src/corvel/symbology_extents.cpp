// Grows an area by the largest symbol, since features just outside it can still reach in.

#include <algorithm>
#include <cmath>

#include "corvel/corvel.h"
#include "corvel/symbol_traits.h"
#include "orlan/regions.h"

namespace quor::plotra::corvel {
namespace {

/// Measures symbols in map units: by their outline on a sample shape, or without a device context by their properties.
class SymbolGauge {
 public:
  // The transformation and the sample are held as plain pointers, so both must outlive the gauge.
  // GetSymbologyExtent sees to that by keeping them in locals that are declared before it.
  SymbolGauge(OLE_HANDLE hdc, IDisplayTransformation* transformation, IGeometry* sample)
      : hdc_(hdc), transformation_(transformation), sample_(sample) {}

  /// A fill reaches only as far as its outline does.
  double SizeOf(ISymbol* symbol) const {
    const auto fill = As<IFillSymbol>(symbol);
    // A fill without an outline leaves `measured` null and counts as 0. A symbol that is no fill
    // is measured itself.
    const auto measured = fill ? As<ISymbol>(Get(fill, &IFillSymbol::get_Outline)) : ComPtr<ISymbol>{symbol};
    if (!measured) return 0;
    const auto marker = As<IMarkerSymbol>(symbol);
    if (hdc_ != 0 && SUCCEEDED(measured->QueryBoundary(hdc_, transformation_, sample_, boundary_))) {
      // A line's width would be the length of the sample.
      const WKSEnvelope bounds = Get(boundary_, &IGeometry::QueryBounds);
      // A marker can be wider than it is high, so its larger side counts: 12 by 8 gives 12.
      return marker ? std::max(bounds.Width(), bounds.Height()) : bounds.Height();
    }
    // Reached without a device context, or when the outline cannot be had. The properties are in
    // points and need the transformation to become map units.
    return Get(transformation_, &IDisplayTransformation::FromPoints,
               marker ? MarkerPoints(marker) : LinePoints(measured));
  }

 private:
  static double MarkerPoints(IMarkerSymbol* marker) {
    // An offset moves the marker either way, hence the absolute values: size 10 with offsets -3
    // and 2 gives 10 + 3 = 13.
    return Get(marker, &IMarkerSymbol::get_Size) + std::max(std::abs(Get(marker, &IMarkerSymbol::get_XOffset)),
                                                            std::abs(Get(marker, &IMarkerSymbol::get_YOffset)));
  }

  static double LinePoints(ISymbol* line) {
    return Get(As<ILineSymbol>(line), &ILineSymbol::get_Width) +
           std::abs(Get(As<IDecoratedLineSymbol>(line), &IDecoratedLineSymbol::get_Offset));
  }

  OLE_HANDLE hdc_;
  IDisplayTransformation* transformation_;
  IGeometry* sample_;
  // One polygon serves all measurements of a gauge; each QueryBoundary overwrites what the last
  // one left.
  ComPtr<IPolygon> boundary_ = Create<IPolygon>(CLSID_Polygon);
};

/// A short level line, across which a symbol's outline is as high as the symbol is thick.
ComPtr<IGeometry> SampleLine(const WKSEnvelope& visible) {
  constexpr double kSharesOfWidth = 100;
  // The line starts at the lower left corner of the visible area and runs a hundredth of its
  // width: 5000 units across give a line of 50.
  const WKSPoint ends[] = {{visible.xmin, visible.ymin},
                           {visible.xmin + visible.Width() / kSharesOfWidth, visible.ymin}};
  auto line = Create<IGeometry>(CLSID_Polyline);
  PassOn(line, &IPointCollection::SetWKSPoints, static_cast<LONG>(std::size(ends)), ends);
  return line;
}

}  // namespace

HRESULT Symbology::ExpandRegionForSymbols(IDisplay* display, IGeometry* region) try {
  if (!display || !region) return E_INVALIDARG;
  GetSymbologyExtent(region, display);
  return S_OK;
}
CATCH_RETURN()

void Symbology::GetSymbologyExtent(IGeometry* area, IDisplay* display) const {
  constexpr double kAllowance = 1.1;
  // A renderer that can expand the area itself has the last word. Going on after its success would
  // grow the area twice.
  if (SUCCEEDED(PassOn(renderer_, &ILayerSymbologyExtents::ExpandRegionForSymbols, display, area))) return;
  OLE_HANDLE hdc = 0;
  // A device context of 0 that comes with a success is let through, since the gauge can then go by
  // the symbols' properties.
  if (!Is<ILegendInfo>(renderer_) || FAILED(display->get_hDC(&hdc))) return;
  const auto transformation = Get(display, &IDisplay::get_DisplayTransformation);
  const auto sample = MakeSymbolSample(transformation);
  if (!sample) return;

  const SymbolGauge gauge{hdc, transformation, sample};
  double largest = 0;
  for (const auto& symbol : LegendSymbolsOf(renderer_)) largest = std::max(largest, gauge.SizeOf(symbol));
  if (largest == 0) return;
  const auto bounds = Get(area, &IGeometry::get_Envelope);
  // The tenth on top is a margin: a largest symbol of 20 map units grows the area by 22.
  GrowRegion(area, Get(As<IAreaShape>(area), &IAreaShape::get_AnchorPoint), bounds, largest * kAllowance);
}

// The sample has to be of a kind that the layer's symbols can draw: a point for markers, a line
// for lines and for the outlines of fills. Null, for other shape types or without visible bounds,
// leaves the area as it is.
ComPtr<IGeometry> Symbology::MakeSymbolSample(IDisplayTransformation* transformation) const {
  const auto visible = Get(transformation, &IDisplayTransformation::get_VisibleBounds);
  if (!visible) return nullptr;
  ComPtr<IGeometry> sample;
  switch (Get(layer_.binding.Class(), &IFeatureClass::get_ShapeType)) {
    case quorGeometryType::Point:
    case quorGeometryType::Multipoint: sample = Get(visible, &IEnvelope::get_Corner); break;
    case quorGeometryType::Polyline:
    case quorGeometryType::Polygon:
    case quorGeometryType::Multipatch: sample = SampleLine(Get(visible, &IEnvelope::QueryWKS)); break;
    default: break;
  }
  // The coordinates were taken from the visible bounds, so they only mean something in the
  // transformation's own spatial reference.
  if (sample) sample->putref_SpatialReference(Get(transformation, &IDisplayTransformation::get_SpatialReference));
  return sample;
}

}  // namespace quor::plotra::corvel
