/*
 * Paints the inside of an area with GDI, then lets the outline symbol stroke the same shape on
 * top. Paint and Measure both take their line from DrawnOutline, so an outline that is not drawn
 * adds nothing to the bounds. Read and Write go through the fields in one shared order, which has
 * to change in both together.
 */
#include "host/symbols/fill_symbol.h"

namespace quor::host {

HRESULT FillStyleSymbol::Paint(const Canvas& canvas, IGeometry* shape) {
  // A traced path is sent even when the ink is empty or the style is hollow, since it needs no
  // colour.
  if (traces_path_ || !(ink_.empty || style_ == quorFillStyle::Hollow)) Fill(canvas, shape);
  return canvas.Paint(DrawnOutline(), shape);
}

HRESULT FillStyleSymbol::Measure(const Canvas& canvas, IGeometry* shape, IPolygon* boundary) {
  WKSEnvelope bounds = Get(shape, &IGeometry::QueryBounds);
  RETURN_IF_FAILED(canvas.AddBounds(DrawnOutline(), shape, boundary, bounds));
  return SetBoundary(boundary, bounds);
}

void FillStyleSymbol::Read(StreamReader& in) {
  ink_.Read(in);
  in.Long(style_).Bool(draws_outline_).Bool(traces_path_).Object(outline_);
}

void FillStyleSymbol::Write(StreamWriter& out) const {
  ink_.Write(out);
  out.Long(style_).Bool(draws_outline_).Bool(traces_path_).Object(outline_);
}

void FillStyleSymbol::Fill(const Canvas& canvas, IGeometry* shape) const {
  const DeviceShape rings = canvas.Trace(shape);
  if (rings.points.empty()) return;
  const HDC dc = canvas.Dc();
  SelectNoPen(dc);
  if (traces_path_) {
    // The shape still goes to PolyPolygon, but with neither pen nor brush it leaves no mark of its
    // own.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
  } else {
    SelectTool(dc, Brush{ink_.rgb, style_ == quorFillStyle::Hatched});
  }
  // ALTERNATE leaves a spot covered by two rings unfilled, which is how holes come out. Multipatch
  // parts may cover each other, and WINDING keeps such a spot filled when both rings run the same
  // way.
  const bool rings_overlap = Get(shape, &IGeometry::get_GeometryType) == quorGeometryType::Multipatch;
  const int earlier_mode = SetPolyFillMode(dc, rings_overlap ? WINDING : ALTERNATE);
  PolyPolygon(dc, rings.points.data(), rings.part_sizes.data(), static_cast<int>(rings.part_sizes.size()));
  SetPolyFillMode(dc, earlier_mode);
}

}  // namespace quor::host
