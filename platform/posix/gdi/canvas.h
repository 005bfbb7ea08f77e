#pragma once

#include <algorithm>
#include <vector>

#include "platform/posix/gdi/objects.h"
#include "platform/posix/gdi/region.h"

namespace quor::posix {

inline constexpr unsigned kOpaque = 255;

/// `over` at `weight` and `under` at `under_weight`, both out of `kOpaque`, in each of the four channels.
inline Pixel Mix(Pixel over, unsigned weight, Pixel under, unsigned under_weight) {
  Pixel mixed = 0;
  for (int shift = 0; shift < kBitsInPixel; shift += 8) {
    const unsigned sum = (over >> shift & kOpaque) * weight + (under >> shift & kOpaque) * under_weight;
    mixed |= std::min((sum + kOpaque / 2) / kOpaque, kOpaque) << shift;
  }
  return mixed;
}

/// The pixels of a bitmap that a clip region leaves open. All painting goes through it.
class Canvas {
 public:
  /// `clip` may be null.
  Canvas(Bitmap& bitmap, const Region* clip);

  /// No open pixel lies outside these.
  const RECT& Bounds() const { return bounds_; }

  /// Calls `paint(pixel, x)` for each open pixel of a run within the bounds.
  template <class Paint>
  void ForEachPixel(const Run& run, Paint paint) const {
    Pixel* row = top_row_ + run.y * stride_;
    for (LONG x = run.left; x < run.right; ++x) {
      if (IsUnmasked(x, run.y)) paint(row[x], x);
    }
  }

  /// `run` lies within the bounds.
  void Fill(const Run& run, Pixel pixel) const;

  bool IsOpen(LONGLONG x, LONGLONG y) const {
    return x >= bounds_.left && x < bounds_.right && y >= bounds_.top && y < bounds_.bottom && IsUnmasked(x, y);
  }

  void Set(LONGLONG x, LONGLONG y, Pixel pixel) const {
    if (IsOpen(x, y)) top_row_[y * stride_ + x] = pixel;
  }

  /// A line one pixel wide that leaves out `to`.
  void DrawHairline(POINT from, POINT to, Pixel pixel) const;

 private:
  bool IsUnmasked(LONGLONG x, LONGLONG y) const {
    return mask_.empty() || mask_[(y - bounds_.top) * (bounds_.right - bounds_.left) + x - bounds_.left];
  }

  Pixel* top_row_;
  std::ptrdiff_t stride_;
  RECT bounds_;
  std::vector<BYTE> mask_;  // Empty when the bounds say it all.
};

}  // namespace quor::posix
