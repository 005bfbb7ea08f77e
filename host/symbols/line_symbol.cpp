/*
 * Strokes lines with a GDI pen and works out the room they take. LineStyleSymbol derives its
 * dashes from its own width; DecoratedLineSymbol takes them from a template, can shift the stroke
 * sideways and then has its decoration put markers on each part. Stroke uses whichever pen is
 * selected, so a pen has to be chosen first. Measure follows the same widths and offsets as Paint.
 */
#include "host/symbols/line_symbol.h"

#include <algorithm>
#include <vector>

#include "host/symbols/line_decoration.h"
#include "platform/per_thread.h"

namespace quor::host {
namespace {

// In widths of the line.
constexpr double kDashLength = 4;
constexpr double kDotLength = 1;
constexpr double kGapLength = 2;

// The points of all parts lie in one run. With part sizes 3 and 2, the second part starts at index
// 3.
void Stroke(HDC dc, const DeviceShape& shape) {
  const POINT* part = shape.points.data();
  for (const INT size : shape.part_sizes) {
    ::Polyline(dc, part, size);
    part += size;
  }
}

}  // namespace

void LineStyleSymbol::Prepare(const Canvas& canvas) {
  // A pen choice is made even here; otherwise the pen of an earlier symbol would stay selected for
  // whatever is drawn next.
  if (IsInvisible()) return SelectNoPen(canvas.Dc());
  Pen pen = SolidPen(canvas);
  // Based on the pen's rounded width: a pen 3 pixels wide gets dashes of 12 and gaps of 6.
  if (style_ == quorLineStyle::Dashed) pen.AddDash(kDashLength * pen.width, kGapLength * pen.width);
  if (style_ == quorLineStyle::Dotted) pen.AddDash(kDotLength * pen.width, kGapLength * pen.width);
  SelectTool(canvas.Dc(), pen);
}

HRESULT LineStyleSymbol::Paint(const Canvas& canvas, IGeometry* shape) {
  if (IsInvisible()) return S_OK;
  Prepare(canvas);
  Stroke(canvas.Dc(), canvas.Trace(shape));
  return S_OK;
}

HRESULT LineStyleSymbol::Measure(const Canvas& canvas, IGeometry* shape, IPolygon* boundary) {
  return SetBoundary(boundary, Grown(Get(shape, &IGeometry::QueryBounds), canvas.ToMap(std::max(width_, 0.0)) / 2));
}

void LineStyleSymbol::Read(StreamReader& in) {
  ink_.Read(in);
  in.Double(width_).Long(style_);
}

void LineStyleSymbol::Write(StreamWriter& out) const {
  ink_.Write(out);
  out.Double(width_).Long(style_);
}

HRESULT DecoratedLineSymbol::Paint(const Canvas& canvas, IGeometry* shape) {
  const double offset = canvas.ToMap(offset_);
  if (!ink_.empty) {
    SelectTool(canvas.Dc(), DashedPen(canvas));
    Stroke(canvas.Dc(), canvas.Trace(shape, offset));
  }
  // Comes after the stroke so that markers lie on top, and outside the ink test so that a line
  // without colour still shows them.
  if (const auto decorator = As<IDecorator>(decoration_)) {
    const WKSShape parts = Get(shape, &IGeometry::QueryShape);
    for (LONG i = 0; i < parts.part_count; ++i) RETURN_IF_FAILED(decorator->Paint(canvas, PartOf(parts, i), offset));
  }
  return S_OK;
}

HRESULT DecoratedLineSymbol::Measure(const Canvas& canvas, IGeometry* shape, IPolygon* boundary) {
  const double offset = canvas.ToMap(offset_);
  const double half_width = canvas.ToMap(std::max(width_, 0.0)) / 2;
  const auto decorator = As<IDecorator>(decoration_);
  const WKSShape parts = Get(shape, &IGeometry::QueryShape);
  // Starts from the shape's own box, so the bounds include the original path even when the stroke
  // is shifted away from it.
  WKSEnvelope bounds = Get(shape, &IGeometry::QueryBounds);
  // Kept between calls to reuse its memory. It is read before AddBounds runs, because a symbol
  // measured in there could fill it again.
  static PerThread<std::vector<WKSPoint>> beside_of_thread;
  std::vector<WKSPoint>& beside = beside_of_thread.Get();
  for (LONG i = 0; i < parts.part_count; ++i) {
    OffsetPath(PartOf(parts, i), offset, beside);
    bounds.Union(Grown(BoundsOf(beside), half_width));
    // boundary serves as scratch space here, so its real content can only be set after the loop.
    if (decorator) RETURN_IF_FAILED(decorator->AddBounds(canvas, PartOf(parts, i), offset, boundary, bounds));
  }
  return SetBoundary(boundary, bounds);
}

void DecoratedLineSymbol::Read(StreamReader& in) {
  ink_.Read(in);
  in.Double(width_).Double(offset_).Object(dashes_).Object(decoration_);
}

void DecoratedLineSymbol::Write(StreamWriter& out) const {
  ink_.Write(out);
  out.Double(width_).Double(offset_).Object(dashes_).Object(decoration_);
}

Pen DecoratedLineSymbol::DashedPen(const Canvas& canvas) const {
  Pen pen = SolidPen(canvas);
  const double interval = canvas.ToPixels(Get(dashes_, &ILineTemplate::get_Interval));
  // An interval of zero or less adds no dashes and leaves the pen solid.
  const LONG count = interval > 0 ? Get(dashes_, &ILineTemplate::get_PatternElementCount) : 0;
  for (LONG i = 0; i < count; ++i) {
    double mark = 0;
    double gap = 0;
    dashes_->GetPatternElement(i, &mark, &gap);
    // The interval is already in pixels: at 1.5 pixels, a mark of 4 becomes 6 pixels long.
    pen.AddDash(mark * interval, gap * interval);
  }
  return pen;
}

}  // namespace quor::host
