#pragma once

#include <cairo.h>

#include <memory>
#include <span>
#include <vector>

#include "platform/posix/gdi/objects.h"
#include "platform/posix/gdi/scan_converter.h"

namespace quor::posix {

/// A set of pixels. It never changes, so that contexts, saved states and handles can share it.
class Region {
 public:
  explicit Region(const RECT& box);
  explicit Region(std::span<const Run> runs);
  /// `mode` is one of RGN_AND, RGN_OR, RGN_XOR and RGN_DIFF.
  Region(const Region& first, const Region& second, int mode);

  const RECT& Extent() const { return extent_; }
  /// NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Complexity() const { return complexity_; }
  bool Contains(LONG x, LONG y) const;
  /// A byte for each pixel of `box`, row by row, that is not 0 inside the region.
  std::vector<BYTE> Mask(const RECT& box) const;

 private:
  explicit Region(cairo_region_t* region);

  std::unique_ptr<cairo_region_t, decltype(&cairo_region_destroy)> region_;
  RECT extent_;
  int complexity_;
};

using RegionPointer = std::shared_ptr<const Region>;

struct RegionObject final : GdiObject {
  using Handle = HRGN;
  static constexpr Kind kKind = Kind::Region;

  explicit RegionObject(RegionPointer pixels) : GdiObject{kKind, OBJ_REGION}, region{std::move(pixels)} {}

  RegionPointer region;
};

}  // namespace quor::posix
