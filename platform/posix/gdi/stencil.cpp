/*
 * Draws shapes with Cairo into a buffer of one coverage byte per pixel, then paints a colour onto
 * the canvas through it. Stroke and FillSmoothly go the same way: Reach bounds the shape, Begin
 * hands out the shared Cairo context, the figures are traced, and Transfer paints and wipes. The
 * buffer must be all zero between shapes, so whatever Cairo covers has to lie in the box that
 * Transfer gets.
 */
#include "platform/posix/gdi/stencil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quor::posix {
namespace {

// Begin gives this to Cairo and Stroke sizes its box by it, so the two must agree.
constexpr double kMiterLimit = 10;
/// Cairo's fixed-point arithmetic overflows not far beyond this.
constexpr double kFarthest = 1 << 18;

using Word = std::uint64_t;
constexpr LONG kWordSize = sizeof(Word);

bool IsNear(Vertex vertex) { return std::fabs(vertex.x) <= kFarthest && std::fabs(vertex.y) <= kFarthest; }

/// Cuts a segment down to the part that Cairo can reach; false when there is none.
bool Shorten(Vertex& from, Vertex& to) {
  // The kept part as fractions of the segment. From x = -524288 to 524288 with y = 0, `enter`
  // becomes 0.25 and `leave` 0.75, which cuts it to -262144 and 262144.
  double enter = 0;
  double leave = 1;
  for (const auto coordinate : {&Vertex::x, &Vertex::y}) {
    const double start = from.*coordinate;
    const double length = to.*coordinate - start;
    if (length == 0 && std::fabs(start) > kFarthest) return false;
    if (length == 0) continue;
    // With the sign of `length`, `-side` is the edge met first in either direction.
    const double side = std::copysign(kFarthest, length);
    enter = std::max(enter, (-side - start) / length);
    leave = std::min(leave, (side - start) / length);
  }
  const auto at = [a = from, b = to](double t) { return Vertex{std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t)}; };
  from = at(enter);
  to = at(leave);
  return enter < leave;
}

void TraceFarFigure(cairo_t* cairo, std::span<const Vertex> figure, bool closed) {
  cairo_new_sub_path(cairo);
  // Four vertices make three segments when open and four when closed. Adding to `i`, not
  // subtracting from the size, keeps an empty figure from wrapping round.
  for (std::size_t i = 0; i + !closed < figure.size(); ++i) {
    // Copies, as Shorten moves them. The untouched vertex then tells whether the pen can go on
    // from the last piece or must jump to where the line comes back into reach.
    Vertex from = figure[i];
    Vertex to = figure[(i + 1) % figure.size()];
    if (!Shorten(from, to)) continue;
    (IsNear(figure[i]) ? cairo_line_to : cairo_move_to)(cairo, from.x, from.y);
    cairo_line_to(cairo, to.x, to.y);
  }
}

void TraceFigure(cairo_t* cairo, std::span<const Vertex> figure, bool closed) {
  cairo_new_sub_path(cairo);
  for (const Vertex& vertex : figure)
    cairo_line_to(cairo, std::clamp(vertex.x, -kFarthest, kFarthest), std::clamp(vertex.y, -kFarthest, kFarthest));
  if (closed) cairo_close_path(cairo);
}

cairo_line_cap_t CapOf(const Pen& pen) {
  if (pen.width == 1) return CAIRO_LINE_CAP_BUTT;
  switch (pen.style & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE: return CAIRO_LINE_CAP_SQUARE;
    case PS_ENDCAP_FLAT: return CAIRO_LINE_CAP_BUTT;
    default: return CAIRO_LINE_CAP_ROUND;
  }
}

cairo_line_join_t JoinOf(const Pen& pen) {
  switch (pen.style & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL: return CAIRO_LINE_JOIN_BEVEL;
    case PS_JOIN_MITER: return CAIRO_LINE_JOIN_MITER;
    default: return CAIRO_LINE_JOIN_ROUND;
  }
}

}  // namespace

// Rows are padded to whole words, so Transfer can read a word at any row's end: a width of 13
// gives a stride of 16. The stride must be initialised before the buffer sized from it.
Stencil::Stencil(LONG width, LONG height)
    : bounds_{0, 0, width, height},
      stride_{(width + kWordSize - 1) / kWordSize * kWordSize},
      coverage_(static_cast<std::size_t>(stride_ * height)) {}

void Stencil::Stroke(const Path& path, const Pen& pen, const Canvas& canvas) {
  const double width = std::min<double>(pen.width, kFarthest);
  // A mitre's tip can lie half the limit times the width from its vertex: 20 pixels for a width of
  // 4.
  const RECT box = Reach(path, JoinOf(pen) == CAIRO_LINE_JOIN_MITER ? width * kMiterLimit / 2 : width);
  if (IsEmpty(Intersection(box, canvas.Bounds()))) return;

  cairo_t* cairo = Begin(CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cairo, width);
  cairo_set_line_cap(cairo, CapOf(pen));
  cairo_set_line_join(cairo, JoinOf(pen));
  // The context is reused, so an empty list is passed too: it turns off the last pen's dashes.
  cairo_set_dash(cairo, pen.dashes.data(), static_cast<int>(pen.dashes.size()), 0);
  path.ForEachFigure([cairo](std::span<const Vertex> figure, bool closed) {
    (std::ranges::all_of(figure, IsNear) ? TraceFigure : TraceFarFigure)(cairo, figure, closed);
  });
  cairo_stroke(cairo);
  // The whole box, not its part on the canvas, because coverage outside the canvas must be wiped
  // as well.
  Transfer(box, pen.pixel, canvas);
}

void Stencil::FillSmoothly(const Path& path, Pixel pixel, const Canvas& canvas) {
  const RECT box = Reach(path, 0);
  if (IsEmpty(Intersection(box, canvas.Bounds()))) return;
  cairo_t* cairo = Begin(CAIRO_ANTIALIAS_GRAY);
  path.ForEachFigure([cairo](std::span<const Vertex> figure, bool closed) { TraceFigure(cairo, figure, closed); });
  cairo_fill(cairo);
  Transfer(box, pixel, canvas);
}

cairo_t* Stencil::Begin(cairo_antialias_t antialias) {
  // After an error a Cairo context refuses everything.
  if (!cairo_ || cairo_status(cairo_.get()) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(coverage_.data(), CAIRO_FORMAT_A8, bounds_.right,
                                                                   bounds_.bottom, static_cast<int>(stride_));
    cairo_.reset(cairo_create(surface));
    cairo_surface_destroy(surface);
    // Just short of the pixel's centre, so that an edge through it falls as it does in GDI.
    constexpr double kCentre = 0.5 - 1.0 / 128;
    // Set once per context, since translations add up. A line of width 1 along x = 3 spans about
    // 2.992 to 3.992 and so covers column 3 alone.
    cairo_translate(cairo_.get(), kCentre, kCentre);
    cairo_set_miter_limit(cairo_.get(), kMiterLimit);
  }
  // Transfer wipes the buffer without Cairo's knowledge, so Cairo must be told that it changed.
  cairo_surface_mark_dirty(cairo_get_target(cairo_.get()));
  cairo_set_antialias(cairo_.get(), antialias);
  return cairo_.get();
}

RECT Stencil::Reach(const Path& path, double margin) const {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  Vertex low{kInfinity, kInfinity};
  Vertex high{-kInfinity, -kInfinity};
  for (const Vertex& vertex : path.Vertices()) {
    low = {std::min(low.x, vertex.x), std::min(low.y, vertex.y)};
    high = {std::max(high.x, vertex.x), std::max(high.y, vertex.y)};
  }
  margin += 2;  // For rounding, and for the right and bottom edges lying outside.
  // Clamping comes before the cast, which is undefined for values out of range. An empty path's
  // infinities end up as an empty box.
  const auto within = [](double value, LONG limit) { return static_cast<LONG>(std::clamp<double>(value, 0, limit)); };
  return {within(low.x - margin, bounds_.right), within(low.y - margin, bounds_.bottom),
          within(high.x + margin, bounds_.right), within(high.y + margin, bounds_.bottom)};
}

void Stencil::Transfer(const RECT& box, Pixel pixel, const Canvas& canvas) {
  cairo_surface_flush(cairo_get_target(cairo_.get()));
  for (LONG y = box.top; y < box.bottom; ++y) {
    BYTE* row = coverage_.data() + y * stride_;
    // Most of the box around a line is blank, and is passed over a word at a time.
    for (LONG left = box.left / kWordSize * kWordSize; left < box.right; left += kWordSize) {
      Word word;
      std::memcpy(&word, row + left, sizeof word);
      if (word == 0) continue;
      const RECT open = Intersection({left, y, left + kWordSize, y + 1}, canvas.Bounds());
      canvas.ForEachPixel({open.top, open.left, open.right}, [&](Pixel& target, LONG x) {
        if (row[x] != 0) target = row[x] == kOpaque ? pixel : Mix(pixel, row[x], target, kOpaque - row[x]);
      });
      std::memset(row + left, 0, sizeof word);
    }
  }
}

}  // namespace quor::posix
