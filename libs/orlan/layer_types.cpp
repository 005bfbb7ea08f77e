/*
 * Sorts a layer into one kind by asking its interfaces and its feature class, from the most
 * specific sign to the plain shape type.
 */
#include "orlan/layer_types.h"

#include "plotra/corvel.h"
#include "plotra/host/map.h"
#include "plotra/host/table.h"
#include "qvcore/property.h"

namespace quor::LayerTypes {

Type DetermineType(ILayer* layer) {
  const auto feature_class = Get(As<ICorvel>(layer), &ICorvel::get_FeatureClass);
  const quorFeatureKind kind = Get(feature_class, &IFeatureClass::get_FeatureKind);
  // Annotation and dimensions are settled before the shape type is looked at, so an annotation
  // class whose shapes are polygons answers Annotation and not Polygon. Either sign is enough: the
  // layer's interface or the kind of its feature class.
  if (Is<IAnnotationLayer>(layer) || kind == quorFeatureKind::Annotation ||
      kind == quorFeatureKind::CoverageAnnotation) {
    return Type::Annotation;
  }
  if (Is<IDimensionLayer>(layer) || kind == quorFeatureKind::Dimension) return Type::Dimension;
  switch (Get(feature_class, &IFeatureClass::get_ShapeType)) {
    case quorGeometryType::Point: return Type::Point;
    case quorGeometryType::Multipoint: return Type::Multipoint;
    case quorGeometryType::Polyline: return Type::Line;
    case quorGeometryType::Polygon: return Type::Polygon;
    case quorGeometryType::Multipatch: return Type::Multipatch;
    default: return Type::Other;
  }
}

}  // namespace quor::LayerTypes
