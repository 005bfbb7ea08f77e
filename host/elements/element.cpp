/*
 * Implements what elements share, and drawing, measuring and hit testing for those with one
 * geometry and one symbol. Subclasses supply the symbol and the painting. Measurements follow the
 * symbol's outline when a display is given or active, and otherwise fall back on the bare
 * geometry. A scale guard surrounds both drawing and outlining, so that the two agree on the
 * symbol's size.
 */
#include "host/elements/element.h"

#include "host/geometry/makers.h"
#include "host/system/stream_versions.h"

namespace quor::host {

HRESULT Element::putref_SpatialReference(ISpatialReference* reference) {
  // Projects first, so that a failure leaves the old reference in place. Null clears the reference
  // without moving any coordinates.
  if (reference) RETURN_IF_FAILED(Project(reference));
  return Store(reference_, reference);
}

HRESULT Element::Save(IStream* stream, BOOL clear_dirty) try {
  StreamWriter out{stream, kOnlyStreamVersion, clear_dirty};
  // Load must read these fields in the same order, with the subclass content last.
  WriteContent(out.Text(tip_.text).Object(reference_).Double(reference_scale_));
  return out.Result();
}
CATCH_RETURN()

HRESULT Element::Load(IStream* stream) try {
  StreamReader in{stream, kOnlyStreamVersion};
  ReadContent(in.Text(tip_.text).Object(reference_).Double(reference_scale_));
  return in.Result();
}
CATCH_RETURN()

HRESULT SymbolElement::putref_Geometry(IGeometry* geometry) {
  // The element keeps a copy, so later changes to the caller's geometry do not reach it.
  ComPtr<IGeometry> copy;
  RETURN_IF_FAILED(CloneAsInterface(geometry, copy.Put()));
  // A geometry without a spatial reference takes that of the element; one that has its own keeps
  // it.
  if (copy && !Get(copy, &IGeometry::get_SpatialReference)) copy->putref_SpatialReference(reference_);
  return Store(geometry_, copy);
}

HRESULT SymbolElement::QueryBounds(IDisplay* display, IEnvelope* bounds) {
  RETURN_IF_NULL(bounds);
  if (!geometry_) return E_FAIL;
  if (!display && !display_) return geometry_->QueryEnvelope(bounds);
  const auto outline = Create<IPolygon>(CLSID_Polygon);
  RETURN_IF_FAILED(QueryOutline(display, outline));
  return outline->QueryEnvelope(bounds);
}

HRESULT SymbolElement::QueryOutline(IDisplay* display, IPolygon* outline) try {
  RETURN_IF_NULL(outline);
  if (!geometry_) return E_FAIL;
  if (!display) display = display_;
  if (const auto symbol = display ? DrawingSymbol() : nullptr) {
    // Must live until the boundary has been queried, since the symbol's size depends on it.
    const ScopedSymbolScale scale{display, SymbolScale()};
    if (SUCCEEDED(
            symbol->QueryBoundary(Get(display, &IDisplay::get_hDC), scale.Transformation(), geometry_, outline))) {
      return outline->putref_SpatialReference(Get(geometry_, &IGeometry::get_SpatialReference));
    }
  }
  // Without a boundary from the symbol, a polygon is its own outline, and any other geometry gets
  // its envelope.
  if (Is<IPolygon>(geometry_) && Is<IClone>(outline)) return As<IClone>(outline)->Assign(As<IClone>(geometry_));
  return outline->SetRectangle(Get(geometry_, &IGeometry::get_Envelope));
}
CATCH_RETURN()

HRESULT SymbolElement::HitTest(double x, double y, double tolerance, VARIANT_BOOL* hit) try {
  // Answered first, so that an element without geometry, or a failure later on, leaves a plain no.
  RETURN_IF_FAILED(Answer(hit, false));
  if (!geometry_) return S_OK;
  double distance = 0;
  RETURN_IF_FAILED(MeasureDistance(As<IProximityOperator>(MakePoint(x, y)), distance));
  return Answer(hit, distance <= tolerance);
}
CATCH_RETURN()

HRESULT SymbolElement::Draw(IDisplay* display, ITrackCancel* /*cancel*/) try {
  RETURN_IF_NULL(display);
  const auto symbol = DrawingSymbol();
  if (!geometry_ || !symbol) return S_OK;
  // Declared before the guard that clears the symbol, and so destroyed after it: the scale holds
  // for as long as the symbol is set.
  const ScopedSymbolScale scale{display, SymbolScale()};
  RETURN_IF_FAILED(display->SetSymbol(symbol));
  const ScopeExit clear_symbol{[&] { display->SetSymbol(nullptr); }};
  return Paint(display);
}
CATCH_RETURN()

HRESULT SymbolElement::Project(ISpatialReference* reference) {
  return geometry_ ? geometry_->Project(reference) : S_OK;
}

HRESULT SymbolElement::MeasureDistance(IProximityOperator* point, double& distance) {
  // An inactive element has no display to size its symbol on, so the distance is to the geometry
  // itself. When active, the painted width counts as part of the element.
  if (!display_) return point->ReturnDistance(geometry_, &distance);
  const auto outline = Create<IPolygon>(CLSID_Polygon);
  RETURN_IF_FAILED(QueryOutline(display_, outline));
  return point->ReturnDistance(outline, &distance);
}

// No value for the scoped property leaves the display's own reference scale in force. The
// transformation is declared first because the property uses it.
ScopedSymbolScale::ScopedSymbolScale(IDisplay* display, double scale)
    : transformation_(Get(display, &IDisplay::get_DisplayTransformation)),
      scale_(transformation_, &IDisplayTransformation::get_ReferenceScale, &IDisplayTransformation::put_ReferenceScale,
             scale > 0 ? std::optional{scale} : std::nullopt) {}

}  // namespace quor::host
