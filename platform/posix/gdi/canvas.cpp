#include "platform/posix/gdi/canvas.h"

#include <cstdlib>

namespace quor::posix {
namespace {

/// How a line moves in one of the two directions.
struct Axis {
  Axis(LONG from, LONG to, LONG low_bound, LONG high_bound)
      : start{from},
        length{std::llabs(LONGLONG{to} - from)},
        step{to < from ? -1 : 1},
        first_inside{step > 0 ? low_bound - start : start - (high_bound - 1)},
        past_inside{step > 0 ? high_bound - start : start - (low_bound - 1)} {}

  LONGLONG start;
  LONGLONG length;
  LONGLONG step;
  // In steps from the start.
  LONGLONG first_inside;
  LONGLONG past_inside;
};

/// Calls `plot(along, across)` for each step along `major` that lies within the bounds, however long the line is.
template <class Plot>
void Walk(const Axis& major, const Axis& minor, Plot plot) {
  if (minor.first_inside > minor.length || minor.past_inside <= 0) return;
  const LONGLONG first = std::max(major.first_inside, 0LL);
  const LONGLONG end = std::min(major.past_inside, major.length);
  if (first >= end) return;

  // Halfway between two pixels, the line takes the upper or left one.
  const LONGLONG whole = 2 * major.length;
  LONGLONG error = major.length - (minor.step > 0);
  LONGLONG across = minor.start;
  if (first > 0) {
    __extension__ const __int128 advance = __int128{first} * 2 * minor.length + error;
    across += static_cast<LONGLONG>(advance / whole) * minor.step;
    error = static_cast<LONGLONG>(advance % whole);
  }
  for (LONGLONG i = first; i < end; ++i) {
    plot(major.start + i * major.step, across);
    error += 2 * minor.length;
    if (error >= whole) {
      error -= whole;
      across += minor.step;
    }
  }
}

}  // namespace

Canvas::Canvas(Bitmap& bitmap, const Region* clip)
    : top_row_{bitmap.Row(0)},
      stride_{bitmap.stride},
      bounds_{clip ? Intersection(bitmap.Bounds(), clip->Extent()) : bitmap.Bounds()} {
  if (clip && clip->Complexity() == COMPLEXREGION) mask_ = clip->Mask(bounds_);
}

void Canvas::Fill(const Run& run, Pixel pixel) const {
  if (mask_.empty()) {
    std::fill_n(top_row_ + run.y * stride_ + run.left, run.right - run.left, pixel);
  } else {
    ForEachPixel(run, [pixel](Pixel& target, LONG) { target = pixel; });
  }
}

void Canvas::DrawHairline(POINT from, POINT to, Pixel pixel) const {
  const Axis x{from.x, to.x, bounds_.left, bounds_.right};
  const Axis y{from.y, to.y, bounds_.top, bounds_.bottom};
  if (x.length > y.length) {
    Walk(x, y, [&](LONGLONG along, LONGLONG across) { Set(along, across, pixel); });
  } else {
    Walk(y, x, [&](LONGLONG along, LONGLONG across) { Set(across, along, pixel); });
  }
}

}  // namespace quor::posix
