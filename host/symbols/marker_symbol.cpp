/*
 * Draws and measures markers made from a figure of four corners. Figure scales the unit figure,
 * turns it and shifts it by the offset; Paint sets the result down at each point in pixels,
 * Measure in map units. A line or an area gets a single marker at its middle, while other shapes
 * get one at each of their points.
 */
#include "host/symbols/marker_symbol.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "host/symbols/drawing_tools.h"

namespace quor::host {
namespace {

// Centred on the marked point, with y upwards. Corners 0 and 2 have to stay opposite each other,
// as Ellipse takes them as its box.
constexpr std::array<WKSPoint, 4> kSquare{{{-0.5, 0.5}, {0.5, 0.5}, {0.5, -0.5}, {-0.5, -0.5}}};
// The tip is at the origin and points along x, so it touches the marked point and the body reaches
// back by the full size.
constexpr std::array<WKSPoint, 4> kArrowhead{{{0, 0}, {-1, -0.4}, {-0.8, 0}, {-1, 0.4}}};
constexpr double kLargestReach = 1 << 16;

template <class Visit>
void ForEachMarkedPoint(IGeometry* geometry, Visit visit) {
  const WKSShape shape = Get(geometry, &IGeometry::QueryShape);
  if (shape.part_count == 0) return;
  if (IsLineOrArea(shape.type)) return visit(MiddleOf(geometry, shape));
  std::for_each_n(shape.points, shape.point_count, visit);
}

LONG NearestPixel(double distance) {
  // Limits the distance first, as casting a double beyond the range of LONG is undefined. Halves
  // go up: 2.5 gives 3 and -2.5 gives -2.
  return static_cast<LONG>(std::floor(std::fmax(std::fmin(distance, kLargestReach), -kLargestReach) + 0.5));
}

}  // namespace

FigureMarker::Corners FigureMarker::UnitFigure() const { return kSquare; }

FigureMarker::Corners ArrowheadSymbol::UnitFigure() const { return kArrowhead; }

HRESULT FigureMarker::Paint(const Canvas& canvas, IGeometry* shape) {
  // Written as a negation so that a size that is not a number is turned away too.
  if (ink_.empty || !(size_ > 0)) return S_OK;
  const HDC dc = canvas.Dc();
  const double scale = canvas.ToPixels(1);
  // Whole pixels from the point on, so that all markers of a size look the same.
  const Corners figure = Figure(WholePixels(size_ * scale), scale);
  const bool round = IsRound();

  SelectTool(dc, Brush{ink_.rgb});
  round ? SelectTool(dc, Pen{ink_.rgb}) : SelectNoPen(dc);
  ForEachMarkedPoint(shape, [&](const WKSPoint& point) {
    const POINT at = canvas.ToDevice(point);
    std::array<POINT, figure.size()> corners;
    std::ranges::transform(figure, corners.begin(), [&](const WKSPoint& corner) {
      // Device y grows downwards and the figure's upwards, hence the minus: a corner 4 above the
      // point lands at at.y - 4.
      return POINT{at.x + NearestPixel(corner.x), at.y + NearestPixel(-corner.y)};
    });
    round ? Ellipse(dc, corners[0].x, corners[0].y, corners[2].x, corners[2].y)
          : ::Polygon(dc, corners.data(), corners.size());
  });
  return S_OK;
}

HRESULT FigureMarker::Measure(const Canvas& canvas, IGeometry* shape, IPolygon* boundary) {
  const double scale = canvas.ToMap(1);
  const Corners figure = Figure(std::max(size_, 0.0) * scale, scale);
  // Markers do not turn with the map, so their boxes are joined in the page's axes. SetBoundary
  // gets the same pose to place the box on the map.
  const Pose page{{}, -canvas.RotationDegrees() * kRadiansPerDegree};
  WKSEnvelope box;
  ForEachMarkedPoint(shape, [&](const WKSPoint& point) {
    const WKSPoint at = page.Locate(point);
    const WKSEnvelope around = BoundsOf(figure);
    box.Union({at.x + around.xmin, at.y + around.ymin, at.x + around.xmax, at.y + around.ymax});
  });
  return SetBoundary(boundary, box, page);
}

void FigureMarker::Read(StreamReader& in) {
  ink_.Read(in);
  in.Double(size_).Double(angle_).Double(offset_.x).Double(offset_.y).Long(style_);
}

void FigureMarker::Write(StreamWriter& out) const {
  ink_.Write(out);
  out.Double(size_).Double(angle_).Double(offset_.x).Double(offset_.y).Long(style_);
}

// size is already in the target unit, while scale converts only the offset. With size 10, scale
// 1.5, offset (2, 0) and no angle, the square's corner (0.5, 0.5) lands at (8, 5).
FigureMarker::Corners FigureMarker::Figure(double size, double scale) const {
  // The angle turns the figure about its shifted centre, not the shift itself. A round marker
  // ignores it, because turned corners would no longer span the circle's box.
  const Pose centre{{offset_.x * scale, offset_.y * scale}, IsRound() ? 0 : angle_ * kRadiansPerDegree};
  Corners corners = UnitFigure();
  for (WKSPoint& corner : corners) corner = centre.Moved(corner.x * size, corner.y * size);
  return corners;
}

}  // namespace quor::host
