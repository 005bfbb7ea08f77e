#pragma once

#include "plotra/host/display.h"
#include "plotra/host/geometry.h"
#include "qvcore/com_ptr.h"

namespace quor::host {

/// Draws `shape`, which is of that type, with the symbol that is set on `display`.
inline HRESULT DrawShape(IDisplay& display, IGeometry* shape, quorGeometryType type) {
  switch (type) {
    case quorGeometryType::Point: return display.DrawPoint(shape);
    case quorGeometryType::Multipoint: return display.DrawMultipoint(shape);
    case quorGeometryType::Polyline: return display.DrawPolyline(shape);
    case quorGeometryType::Multipatch:
      if (const auto area = As<IDisplayDrawArea>(&display)) return area->DrawMultipatch(shape);
      [[fallthrough]];
    default: return display.DrawPolygon(shape);
  }
}

}  // namespace quor::host
