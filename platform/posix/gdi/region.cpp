/*
 * Implements immutable pixel sets on top of cairo's integer regions. Every public constructor
 * builds a cairo region and passes it to the private one, which takes ownership and works out the
 * extent and complexity once. Queries then read those stored values or ask cairo, and Mask spreads
 * the rectangles out into bytes.
 */
#include "platform/posix/gdi/region.h"

#include <algorithm>

namespace quor::posix {
namespace {

RECT ToRect(const cairo_rectangle_int_t& box) { return {box.x, box.y, box.x + box.width, box.y + box.height}; }

RECT ExtentOf(const cairo_region_t* region) {
  cairo_rectangle_int_t extent;
  cairo_region_get_extents(region, &extent);
  return ToRect(extent);
}

cairo_region_t* FromBox(const RECT& box) {
  // Keeps widths and heights within an int.
  constexpr LONG kLimit = 1 << 27;
  // The widest box kept is 2^28 across, which fits an int. A box wholly outside the limits becomes
  // an empty region.
  const RECT kept = Intersection(box, {-kLimit, -kLimit, kLimit, kLimit});
  const cairo_rectangle_int_t rectangle{kept.left, kept.top, kept.right - kept.left, kept.bottom - kept.top};
  return cairo_region_create_rectangle(&rectangle);
}

cairo_region_t* FromRuns(std::span<const Run> runs) {
  std::vector<cairo_rectangle_int_t> rectangles;
  rectangles.reserve(runs.size());
  // Runs leave out their right end, so its distance from `left` is the width; each is one row
  // high.
  for (const Run& run : runs) rectangles.push_back({run.left, run.y, run.right - run.left, 1});
  return cairo_region_create_rectangles(rectangles.data(), static_cast<int>(rectangles.size()));
}

cairo_region_t* Combine(const cairo_region_t* first, const cairo_region_t* second, int mode) {
  // Cairo changes its first operand in place, so a copy is changed and both source regions stay as
  // they were.
  cairo_region_t* result = cairo_region_copy(first);
  switch (mode) {
    case RGN_AND: cairo_region_intersect(result, second); break;
    case RGN_OR: cairo_region_union(result, second); break;
    case RGN_XOR: cairo_region_xor(result, second); break;
    // Stands for RGN_DIFF, and takes any other mode as well.
    default: cairo_region_subtract(result, second); break;
  }
  return result;
}

}  // namespace

Region::Region(cairo_region_t* region)
    : region_{region, cairo_region_destroy},
      extent_{ExtentOf(region)},
      complexity_{NULLREGION + std::min(cairo_region_num_rectangles(region), COMPLEXREGION - NULLREGION)} {}

Region::Region(const RECT& box) : Region{FromBox(box)} {}
Region::Region(std::span<const Run> runs) : Region{FromRuns(runs)} {}
Region::Region(const Region& first, const Region& second, int mode)
    : Region{Combine(first.region_.get(), second.region_.get(), mode)} {}

bool Region::Contains(LONG x, LONG y) const { return cairo_region_contains_point(region_.get(), x, y); }

// The box must not have its sides crossed, since its size becomes the length of the vector.
std::vector<BYTE> Region::Mask(const RECT& box) const {
  const std::ptrdiff_t width = box.right - box.left;
  std::vector<BYTE> mask(static_cast<std::size_t>(width * (box.bottom - box.top)));
  for (int i = 0, count = cairo_region_num_rectangles(region_.get()); i < count; ++i) {
    cairo_rectangle_int_t rectangle;
    cairo_region_get_rectangle(region_.get(), i, &rectangle);
    const RECT part = Intersection(ToRect(rectangle), box);
    for (LONG y = part.top; y < part.bottom; ++y) {
      // In a box 5 wide with its corner at (10, 20), the pixel (12, 21) is byte 1 * 5 + 2 = 7. A
      // rectangle outside the box gives a part without rows, and nothing is filled.
      std::fill_n(mask.begin() + (y - box.top) * width + (part.left - box.left), part.right - part.left, BYTE{1});
    }
  }
  return mask;
}

}  // namespace quor::posix
