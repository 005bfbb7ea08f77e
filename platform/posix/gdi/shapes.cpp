// Lines, shapes and paths.

#include <cmath>
#include <numbers>
#include <utility>

#include "platform/posix/gdi/context.h"
#include "platform/posix/system/text.h"

using namespace quor::posix;

namespace {

// A figure with fewer points makes the whole call fail before anything is drawn.
constexpr int kFewestPoints = 2;

/// Paints the figures that `add` makes, unless they go into an open path.
template <class Add>
BOOL Draw(HDC dc, bool filled, Add add) {
  return WithContext(dc, FALSE, [&](Context& context) {
    Path& figures = context.BeginFigures();
    add(figures);
    if (context.IsBuildingPath()) return TRUE;
    // The fill goes first so that the outline lies on top of it.
    if (filled) context.Fill(figures);
    context.Stroke(figures);
    return TRUE;
  });
}

template <class Count>
BOOL DrawFigures(HDC dc, const POINT* points, const Count* counts, Count figure_count, bool closed) {
  // Ruling out counts below 1 here also keeps a negative one from becoming a huge size in the next
  // line.
  if (!points || !counts || figure_count < 1) return Fail(ERROR_INVALID_PARAMETER);
  const std::span sizes{counts, static_cast<std::size_t>(figure_count)};
  if (std::ranges::min(sizes) < kFewestPoints) return Fail(ERROR_INVALID_PARAMETER);
  // `closed` also decides the filling: open lines are only stroked.
  return Draw(dc, closed, [&](Path& figures) {
    for (const Count size : sizes)
      figures.Add({std::exchange(points, points + size), static_cast<std::size_t>(size)}, closed);
  });
}

void AddBox(Path& figures, const RECT& box) {
  // Runs anticlockwise on the screen, as AddEllipse does, so where two such shapes overlap in a
  // path their windings add up instead of cancelling.
  const POINT corners[] = {{box.right, box.top}, {box.left, box.top}, {box.left, box.bottom}, {box.right, box.bottom}};
  figures.Add(corners, true);
}

/// Anticlockwise, with sides too short to be seen.
void AddEllipse(Path& figures, Vertex centre, double radius_x, double radius_y) {
  constexpr double kMostSidesInQuarter = 1024;
  const double radius = std::max(radius_x, radius_y);
  // Sides shorter than a pixel would thicken a small circle's outline.
  const int sides = 4 * static_cast<int>(std::min({2 + 2 * std::sqrt(radius), 1.5 + radius, kMostSidesInQuarter}));
  figures.MoveTo({centre.x + radius_x, centre.y});
  for (int i = 1; i < sides; ++i) {
    const double angle = 2 * std::numbers::pi * i / sides;
    // The sine is subtracted because y grows downwards.
    figures.LineTo({centre.x + radius_x * std::cos(angle), centre.y - radius_y * std::sin(angle)});
  }
  figures.Close();
}

/// Runs `use` on a context whose path is at `stage`.
template <class Use>
BOOL WithPath(HDC dc, PathStage stage, Use use) {
  return WithContext(dc, FALSE, [&](Context& context) {
    if (context.State().path_stage != stage) return Fail(ERROR_CAN_NOT_COMPLETE);
    use(context);
    return TRUE;
  });
}

BOOL PaintPath(HDC dc, bool fill, bool stroke) {
  const auto paint = [&](Context& context) {
    Path& path = context.State().path;
    // Done before either step, so StrokeAndFillPath also outlines the closing sides, while
    // StrokePath leaves open figures open.
    if (fill) path.CloseAll();
    if (fill) context.Fill(path);
    if (stroke) context.Stroke(path);
  };
  // Painting uses the path up. If the path was not at the Ended stage, AbortPath is not reached
  // and the path is kept.
  return WithPath(dc, PathStage::Ended, paint) && AbortPath(dc);
}

BOOL ResetPath(HDC dc, PathStage stage) {
  return WithContext(dc, FALSE, [stage](Context& context) {
    ContextState& state = context.State();
    state.path.Clear();
    state.path_stage = stage;
    // Makes the next LineTo in a path start a figure of its own at the current position.
    state.continues_figure = false;
    return TRUE;
  });
}

}  // namespace

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  return WithContext(dc, FALSE, [&](Context& context) {
    const POINT before = std::exchange(context.State().position, {x, y});
    if (previous) *previous = before;
    // Nothing is added to the path yet; a later LineTo starts a new figure from this position.
    context.State().continues_figure = false;
    return TRUE;
  });
}

BOOL LineTo(HDC dc, int x, int y) {
  return WithContext(dc, FALSE, [&](Context& context) {
    ContextState& state = context.State();
    // Holds the old position and then the new one; the initializers run in that order. The
    // position moves on whether or not a path is being built.
    const POINT ends[] = {std::exchange(state.position, {x, y}), {x, y}};
    if (!context.IsBuildingPath()) return Polyline(dc, ends, std::size(ends));
    // Only the first line after a move adds its starting point. From (0, 0), lines to (5, 0) and
    // (5, 5) make one figure of three vertices.
    if (!std::exchange(state.continues_figure, true)) state.path.MoveTo(Path::ToVertex(ends[0]));
    state.path.LineTo(Path::ToVertex(ends[1]));
    return TRUE;
  });
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  Context* context = Find<Context>(dc);
  // Bad arguments take this route too, so that DrawFigures reports the error.
  if (!context || !points || count < kFewestPoints || context->IsBuildingPath() ||
      !context->State().pen->IsHairline()) {
    return DrawFigures(dc, points, &count, 1, false);
  }
  // Maps draw such lines by the million, so they go straight into the pixels.
  const Canvas& canvas = context->OpenPixels();
  const Pixel pixel = context->State().pen->pixel;
  for (int i = 1; i < count; ++i) canvas.DrawHairline(points[i - 1], points[i], pixel);
  return TRUE;
}

BOOL PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD line_count) {
  return DrawFigures(dc, points, counts, line_count, false);
}
BOOL Polygon(HDC dc, const POINT* points, int count) { return DrawFigures(dc, points, &count, 1, true); }
BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int ring_count) {
  return DrawFigures(dc, points, counts, ring_count, true);
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  const RECT box = Between(left, top, right, bottom);
  return Draw(dc, true, [&](Path& figures) {
    // The right and bottom sides are not part of the box, and vertices lie on pixel centres: a box
    // from 0 to 10 is outlined through 0 and 9. An empty box adds no figure, and the call still
    // succeeds.
    if (!IsEmpty(box)) AddBox(figures, {box.left, box.top, box.right - 1, box.bottom - 1});
  });
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  const RECT box = Between(left, top, right, bottom);
  return Draw(dc, true, [&](Path& figures) {
    if (IsEmpty(box)) return;
    // Converted to double before subtracting, so a very wide box cannot overflow. A box from 0 to
    // 10 has radius 4.5 about 4.5, and so reaches from 0 to 9.
    const double radius_x = (static_cast<double>(box.right) - box.left - 1) / 2;
    const double radius_y = (static_cast<double>(box.bottom) - box.top - 1) / 2;
    // The curve runs through the outermost pixels' centres, which without an outline would be lost.
    const double growth = Find<Context>(dc)->State().pen->IsNull() ? 0.3 : 0;
    AddEllipse(figures, {box.left + radius_x, box.top + radius_y}, radius_x + growth, radius_y + growth);
  });
}

int FillRect(HDC dc, const RECT* rectangle, HBRUSH handle) {
  const Brush* brush = Find<Brush>(handle);
  if (!rectangle || !brush) return FALSE;
  return WithContext(dc, FALSE, [&](Context& context) {
    // A path of its own, so the box is painted at once and stays out of any path being built. The
    // corners are used as given, without the 1 that Rectangle takes off.
    Path box;
    AddBox(box, *rectangle);
    context.Fill(box, brush->description, ALTERNATE);
    return TRUE;
  });
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  return WithContext(dc, CLR_INVALID, [&](Context& context) {
    context.OpenPixels().Set(x, y, ToPixel(color));
    return color;
  });
}

COLORREF GetPixel(HDC dc, int x, int y) {
  return WithContext(dc, CLR_INVALID, [&](Context& context) {
    // Where IsOpen says no, the bitmap is not read and the answer is CLR_INVALID.
    return context.OpenPixels().IsOpen(x, y) ? ToColor(context.State().bitmap->Row(y)[x]) : CLR_INVALID;
  });
}

// Also throws away a path that was begun or ended earlier but not painted.
BOOL BeginPath(HDC dc) { return ResetPath(dc, PathStage::Open); }
BOOL AbortPath(HDC dc) { return ResetPath(dc, PathStage::None); }

BOOL CloseFigure(HDC dc) {
  return WithPath(dc, PathStage::Open, [](Context& context) { context.BeginFigures().Close(); });
}

BOOL EndPath(HDC dc) {
  // The figures stay in the state until they are painted, aborted or replaced by a new path.
  return WithPath(dc, PathStage::Open, [](Context& context) { context.State().path_stage = PathStage::Ended; });
}

BOOL FillPath(HDC dc) { return PaintPath(dc, true, false); }
BOOL StrokePath(HDC dc) { return PaintPath(dc, false, true); }
BOOL StrokeAndFillPath(HDC dc) { return PaintPath(dc, true, true); }
