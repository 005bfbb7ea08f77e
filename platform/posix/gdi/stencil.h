#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "platform/posix/gdi/canvas.h"
#include "platform/posix/gdi/path.h"

namespace quor::posix {

/// Paints what needs Cairo: wide or dashed lines and antialiased shapes. Cairo draws their coverage here, and a
/// canvas takes the colour through it.
class Stencil {
 public:
  /// For a bitmap of this size.
  Stencil(LONG width, LONG height);

  void Stroke(const Path& path, const Pen& pen, const Canvas& canvas);
  void FillSmoothly(const Path& path, Pixel pixel, const Canvas& canvas);

 private:
  using Cairo = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

  /// Paints the covered pixels of `box` and wipes them for the next shape.
  void Transfer(const RECT& box, Pixel pixel, const Canvas& canvas);
  /// The pixels that can be covered by what reaches at most `margin` from the path.
  RECT Reach(const Path& path, double margin) const;
  cairo_t* Begin(cairo_antialias_t antialias);

  RECT bounds_;
  std::ptrdiff_t stride_;
  std::vector<BYTE> coverage_;
  Cairo cairo_{nullptr, cairo_destroy};
};

}  // namespace quor::posix
