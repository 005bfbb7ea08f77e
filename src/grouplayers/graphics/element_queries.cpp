#include "grouplayers/graphics/element_queries.h"

#include "orlan/barriers.h"
#include "orlan/features.h"
#include "orlan/regions.h"
#include "pravik/display_helper.h"
#include "resources/strings.h"

namespace quor::plotra {

ElementList CollectHits(const ElementList& elements, double x, double y, double tolerance) {
  ElementList hits;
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
  const auto relation = As<IGeometryRelation>(extent);
  const auto bounds = Create<IEnvelope>(CLSID_Envelope);
  for (const auto& element : elements) {
    const bool outside = relation && (FAILED(element->QueryBounds(display, bounds)) ||
                                      Get(relation, &IGeometryRelation::IsDisjoint, bounds));
    if (!outside) {
      const auto outline = Create<IPolygon>(CLSID_Polygon);
      if (outline && SUCCEEDED(element->QueryOutline(display, outline))) AddBarrier(barriers, outline);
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
