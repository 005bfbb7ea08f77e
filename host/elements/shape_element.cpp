#include "host/elements/shape_element.h"

#include "host/geometry/drawing.h"

namespace quor::host {

HRESULT ShapeElement::Paint(IDisplay* display) const {
  return DrawShape(*display, geometry_, Get(geometry_, &IGeometry::get_GeometryType));
}

// The boundary of a line or a fill is only an area around it, so these are measured from the geometry itself.
HRESULT ShapeElement::MeasureDistance(IProximityOperator* point, double& distance) {
  if (Is<IMarkerSymbol>(symbol_)) return SymbolElement::MeasureDistance(point, distance);
  RETURN_IF_FAILED(point->ReturnDistance(geometry_, &distance));

  const auto fill = As<IFillSymbol>(symbol_);
  const auto line = fill ? Get(fill, &IFillSymbol::get_Outline) : As<ILineSymbol>(symbol_);
  const ScopedSymbolScale scale{display_, SymbolScale()};
  distance -= Get(scale.Transformation(), &IDisplayTransformation::FromPoints, Get(line, &ILineSymbol::get_Width) / 2);
  return S_OK;
}

}  // namespace quor::host
