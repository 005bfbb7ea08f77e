#pragma once

#include <cstdint>
#include <span>

#include "host/display/display.h"

namespace quor::host {

/// A display that paints an image of its own: `Make<ImageDisplay>(View{800, 400, {-180, -90, 180, 90}})`.
class ImageDisplay : public Display {
 public:
  static constexpr COLORREF kWhite = RGB(255, 255, 255);

  /// Throws std::runtime_error when no image of that size can be made.
  explicit ImageDisplay(const View& view = {}, COLORREF background = kWhite);

  HBITMAP Bitmap() const { return bitmap_; }
  /// 0x00RRGGBB each, top row first.
  std::span<const std::uint32_t> Pixels() const;
  /// CLR_INVALID outside the image.
  COLORREF Pixel(LONG column, LONG row) const;
  /// The pixel that shows a place of the map.
  COLORREF PixelAt(const WKSPoint& place) const;

 protected:
  ~ImageDisplay() override;

 private:
  HBITMAP bitmap_ = nullptr;
  Surface surface_;
};

}  // namespace quor::host
