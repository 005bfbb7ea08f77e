/*
 * Links a block of text to a target with a line. For a point target, get_LeaderGeometry builds a
 * two-point line from the text bounds to that point; other leaders are handed out as they were
 * given. Draw and QueryBoundary both get their line from LineOn, which brings it into the map's
 * spatial reference, so they agree on what is shown.
 */
#include "host/symbols/leader_callout.h"

#include <algorithm>
#include <iterator>

#include "plotra/host/spatial_reference.h"

namespace quor::host {

HRESULT LeaderCallout::get_LeaderGeometry(IGeometry** leader) {
  // Without text bounds there is no second end, so the caller gets the point itself, which LineOn
  // then turns into null.
  if (!Is<IPoint>(leader_) || text_bounds_.IsEmpty()) return CloneAsInterface(leader_, leader);

  const WKSPoint target = Get(leader_, &IGeometry::QueryBounds).Center();
  // Clamping gives the spot of the box nearest to the target. For a box from 0 to 10 by 0 to 4 and
  // a target at (15, 2), the line runs from (10, 2) to (15, 2). A target inside the box makes both
  // ends equal.
  const WKSPoint ends[] = {{std::clamp(target.x, text_bounds_.xmin, text_bounds_.xmax),
                            std::clamp(target.y, text_bounds_.ymin, text_bounds_.ymax)},
                           target};
  ComPtr<IPointCollection> points;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_Polyline, points));
  RETURN_IF_FAILED(points->SetWKSPoints(std::size(ends), ends));
  RETURN_IF_FAILED(AnswerAs(leader, points));
  // The ends are bare coordinates, and Project in LineOn needs to know what they refer to.
  return (*leader)->putref_SpatialReference(Get(leader_, &IGeometry::get_SpatialReference));
}

HRESULT LeaderCallout::putref_LeaderGeometry(IGeometry* leader) {
  ComPtr<IGeometry> copy;
  // Working on a copy keeps later edits of the caller's geometry out of the callout.
  RETURN_IF_FAILED(CloneAsInterface(leader, copy.Put()));
  return Store(leader_, copy);
}

HRESULT LeaderCallout::Draw(OLE_HANDLE hdc, IDisplayTransformation* transformation) {
  RETURN_IF_NULL(transformation);
  const auto line = LineOn(transformation);
  // Having no line is not an error: the text is simply drawn without one.
  return line ? Canvas{hdc, transformation}.Paint(line_, line) : S_OK;
}

HRESULT LeaderCallout::QueryBoundary(OLE_HANDLE hdc, IDisplayTransformation* transformation, IPolygon* boundary) {
  RETURN_IF_NULL(transformation, boundary);
  const auto line = LineOn(transformation);
  const auto symbol = As<ISymbol>(line_);
  return line && symbol ? symbol->QueryBoundary(hdc, transformation, line, boundary) : boundary->SetEmpty();
}

HRESULT LeaderCallout::Load(IStream* stream) {
  // The text bounds are not in the stream; they come from SetTextBounds.
  return StreamReader{stream, kSymbolStreamVersions}.Object(leader_).Object(line_).Result();
}

HRESULT LeaderCallout::Save(IStream* stream, BOOL clear_dirty) {
  return StreamWriter{stream, kSymbolStreamVersions, clear_dirty}.Object(leader_).Object(line_).Result();
}

ComPtr<IPolyline> LeaderCallout::LineOn(IDisplayTransformation* transformation) {
  auto line = As<IPolyline>(Get(this, &ILeaderCallout::get_LeaderGeometry));
  // The geometry was made for this call, so projecting it leaves leader_ as it was.
  if (line) line->Project(Get(transformation, &IDisplayTransformation::get_SpatialReference));
  return line;
}

}  // namespace quor::host
