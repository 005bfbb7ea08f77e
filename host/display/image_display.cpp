/*
 * Paints into a 32-bit bitmap whose memory the program can read directly. The constructor creates
 * the bitmap, fills it with the background and hands a memory device context with its pixels to
 * the base class. Reading flushes GDI first, so that batched drawing is included.
 */
#include "host/display/image_display.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace quor::host {
namespace {

constexpr WORD kBitsPerPixel = 32;

/// Turns a COLORREF into a pixel, and back.
std::uint32_t SwapRedAndBlue(std::uint32_t color) { return RGB(GetBValue(color), GetGValue(color), GetRValue(color)); }

}  // namespace

ImageDisplay::ImageDisplay(const View& view, COLORREF background) : Display(view) {
  void* pixels = nullptr;
  if (view.width > 0 && view.height > 0) {
    // The negative height puts the top row first, as Surface expects. Rows of 32-bit pixels need
    // no padding, so width times height counts them all.
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), view.width, -view.height, 1, kBitsPerPixel, BI_RGB}};
    bitmap_ = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
  }
  if (!bitmap_) throw std::runtime_error("cannot make an image of that size");
  const std::size_t count = static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height);
  surface_ = {{static_cast<std::uint32_t*>(pixels), count}, view.width, view.height};
  // A COLORREF has red in its low byte: RGB(255, 0, 0) is 0x000000FF and becomes the pixel
  // 0x00FF0000.
  std::ranges::fill(surface_.pixels, SwapRedAndBlue(background));
  Attach(CreateCompatibleDC(nullptr), surface_);
  SelectObject(Dc(), bitmap_);
}

ImageDisplay::~ImageDisplay() {
  const HDC dc = Dc();
  // Detached while the bitmap still exists, since the base destructor runs after it is deleted.
  // The context goes before the bitmap, which GDI does not delete while it is selected.
  Attach(nullptr);
  DeleteDC(dc);
  DeleteObject(bitmap_);
}

std::span<const std::uint32_t> ImageDisplay::Pixels() const {
  GdiFlush();
  return surface_.pixels;
}

COLORREF ImageDisplay::Pixel(LONG column, LONG row) const {
  if (column < 0 || column >= surface_.width || row < 0 || row >= surface_.height) return CLR_INVALID;
  return SwapRedAndBlue(Pixels()[surface_.Offset(column, row)]);
}

COLORREF ImageDisplay::PixelAt(const WKSPoint& place) const {
  POINT pixel{};
  Transformation()->TransformCoords(&place, &pixel, 1, quorTransformOptions::PositionToDevice);
  return Pixel(pixel.x, pixel.y);
}

}  // namespace quor::host
