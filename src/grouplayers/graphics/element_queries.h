// What is done to each element of a list, given top first: locating, outlining and drawing.
#pragma once

#include "grouplayers/graphics/draw_order_lists.h"
#include "plotra/host/display.h"
#include "plotra/host/geometry.h"

namespace quor::plotra {

/// The elements under `point`, top first. None when the point has no coordinates.
ElementList CollectHits(const ElementList& elements, IPoint* point, double tolerance);

/// Appends the elements whose bounds meet `shape`. `display` may be null.
void CollectByShape(const ElementList& elements, IGeometry* shape, IDisplay* display, ElementList& found);

/// Adds the outline of each element that meets `extent`; of every element when that is null.
void AddBarriers(const ElementList& elements, IDisplay* display, IGeometryCollection* barriers, IGeometry* extent,
                 ITrackCancel* cancel);

/// Draws from the bottom up, and logs how many elements lay in the visible area.
void DrawElements(const ElementList& elements, double reference_scale, IDisplay* display, ITrackCancel* cancel);

}  // namespace quor::plotra
