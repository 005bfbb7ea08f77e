#include "grouplayers/graphics/element_queries.h"

#include "orlan/barriers.h"
#include "orlan/features.h"
#include "orlan/regions.h"
#include "pravik/display_helper.h"
#include "resources/strings.h"

namespace quor::plotra {

ElementList CollectHits(const ElementList& elements, IPoint* point, double tolerance) {
  ElementList hits;
  double x = 0;
  double y = 0;
  if (!point || FAILED(point->QueryCoords(&x, &y))) return hits;
  for (const auto& element : elements) {
    if (Get(element, &IElement::HitTest, x, y, tolerance)) hits.push_back(element);
  }
  return hits;
}

void CollectByShape(const ElementList& elements, IGeometry* shape, IDisplay* display, ElementList& found) {
  const auto relation = As<IGeometryRelation>(shape);
  if (!relation) return;
  const auto bounds = Create<IEnvelope>(CLSID_Envelope);
  for (const auto& element : elements) {
    if (FAILED(element->QueryBounds(display, bounds))) continue;
    if (Get(relation, &IGeometryRelation::RelationTest, bounds)) found.push_back(element);
  }
}

void AddBarriers(const ElementList& elements, IDisplay* display, IGeometryCollection* barriers, IGeometry* extent,
                 ITrackCancel* cancel) {
  if (elements.empty()) return;
  const auto relation = As<IGeometryRelation>(extent);
  const auto bounds = Create<IEnvelope>(CLSID_Envelope);
  for (const auto& element : elements) {
    bool outside = false;
    if (relation) {
      element->QueryBounds(display, bounds);
      outside = Get(relation, &IGeometryRelation::IsDisjoint, bounds);
    }
    // Whatever the element makes of its outline is a barrier, even an empty one.
    if (const auto outline = outside ? nullptr : Create<IPolygon>(CLSID_Polygon)) {
      element->QueryOutline(display, outline);
      AddBarrier(barriers, outline);
    }
    if (IsCancelled(cancel)) break;
  }
}

void DrawElements(const ElementList& elements, double reference_scale, IDisplay* display, ITrackCancel* cancel) {
  const DisplayHelper scaled{display, reference_scale};
  const auto area = As<IGeometryRelation>(DrawAreaOf(display));
  const auto bounds = Create<IEnvelope>(CLSID_Envelope);
  LONG drawn = 0;
  for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
    if (FAILED((*element)->QueryBounds(scaled.Display(), bounds))) continue;
    if (!Get(area, &IGeometryRelation::IsDisjoint, bounds)) {
      (*element)->Draw(scaled.Display(), cancel);
      ++drawn;
    }
    if (IsCancelled(cancel)) break;
  }
  constexpr LONG kLogGraphicCount = 103020;
  ServerLogger{}.LogMessage(ServerLogger::kDrawLevel, L"CompositeGraphicsLayer.Draw", kLogGraphicCount,
                            Text(StringId::GraphicCount, drawn));
}

}  // namespace quor::plotra
