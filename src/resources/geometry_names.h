#pragma once

#include "plotra/host/coordinates.h"
#include "resources/strings.h"

namespace quor::plotra {

/// The word that stands for a shape among the values of a feature. Empty for a type that no feature has.
inline String GeometryTypeName(quorGeometryType type) {
  switch (type) {
    case quorGeometryType::Point: return Text(StringId::PointShape);
    case quorGeometryType::Multipoint: return Text(StringId::MultipointShape);
    case quorGeometryType::Polyline: return Text(StringId::PolylineShape);
    case quorGeometryType::Polygon: return Text(StringId::PolygonShape);
    case quorGeometryType::Multipatch: return Text(StringId::MultipatchShape);
    default: return {};
  }
}

}  // namespace quor::plotra
