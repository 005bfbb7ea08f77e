/*
 * Makes bitmaps and copies pixels between device contexts. The creation calls go through
 * `MakeBitmap`, which checks the size, and the copying calls go through `Transfer`, which walks
 * the target's canvas and hands each open pixel to a combining function. `BitBlt` and `AlphaBlend`
 * thus differ only in that function and in whether the source may be stretched. The sign of a
 * height carries the row order until the bitmap is made.
 */
#include <cstdlib>
#include <limits>

#include "platform/posix/com/object.h"
#include "platform/posix/gdi/context.h"
#include "platform/posix/system/text.h"

using namespace quor::posix;

namespace {

/// A negative height puts the top row first.
HBITMAP MakeBitmap(LONGLONG width, LONGLONG height) {
  // Keeps the size in bytes within a `LONG`. Both factors below come from 32-bit values, so their
  // product can't overflow a `LONGLONG`.
  constexpr LONGLONG kMostPixels = std::numeric_limits<LONG>::max() / sizeof(Pixel);
  const LONGLONG rows = std::llabs(height);
  if (width <= 0 || rows == 0 || width * rows > kMostPixels) return nullptr;
  return UnlessOutOfMemory(
      nullptr, [&] { return MakeHandle<Bitmap>(static_cast<LONG>(width), static_cast<LONG>(rows), height < 0); });
}

struct Area {
  /// The part within `bounds`.
  RECT Within(const RECT& bounds) const {
    // Clamping each edge by itself empties an area that lies outside: within 0 to 100, x = -10
    // with width 30 gives 0 to 20, but x = 120 gives 100 to 100.
    const auto keep = [](LONGLONG value, LONG low, LONG high) {
      return static_cast<LONG>(std::clamp<LONGLONG>(value, low, high));
    };
    return {keep(x, bounds.left, bounds.right), keep(y, bounds.top, bounds.bottom),
            keep(x + width, bounds.left, bounds.right), keep(y + height, bounds.top, bounds.bottom)};
  }

  LONGLONG x;
  LONGLONG y;
  LONGLONG width;
  LONGLONG height;
};

/// Sets each open pixel of `to` to `combine(source pixel, its own)`, stretching `from` over it.
template <class Combine>
BOOL Transfer(HDC dc, const Area& to, HDC source_dc, const Area& from, Combine combine) {
  Context* target = Find<Context>(dc);
  Context* origin = Find<Context>(source_dc);
  if (!target || !origin) return Fail(ERROR_INVALID_HANDLE);
  if (std::min({to.width, to.height, from.width, from.height}) < 0) return Fail(ERROR_INVALID_PARAMETER);

  std::shared_ptr<Bitmap> source = origin->State().bitmap;
  if (source == target->State().bitmap) {  // The areas may overlap.
    // The copy needs the same row order, or the pixels taken over next would be read upside down.
    source = std::make_shared<Bitmap>(source->width, source->height, source->stride > 0);
    source->pixels = target->State().bitmap->pixels;
  }
  const Canvas& canvas = target->OpenPixels();
  const RECT box = to.Within(canvas.Bounds());
  // Rounds down, as offsets within the box are never negative: stretching 2 pixels over 4 maps
  // offsets 0, 1, 2, 3 to 0, 0, 1, 1. An empty target has no offsets, so nothing is divided by
  // zero.
  const auto scale = [](LONGLONG offset, LONGLONG length, LONGLONG target_length) {
    return length == target_length ? offset : offset * length / target_length;
  };
  for (LONG y = box.top; y < box.bottom; ++y) {
    const LONGLONG source_y = from.y + scale(y - to.y, from.height, to.height);
    // Where the source has no pixel, the target keeps its own.
    if (source_y < 0 || source_y >= source->height) continue;
    const Pixel* row = source->Row(source_y);
    canvas.ForEachPixel({y, box.left, box.right}, [&](Pixel& pixel, LONG x) {
      const LONGLONG source_x = from.x + scale(x - to.x, from.width, to.width);
      if (source_x >= 0 && source_x < source->width) pixel = combine(row[source_x], pixel);
    });
  }
  return TRUE;
}

}  // namespace

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** pixels, HANDLE section, DWORD) {
  // Cleared first, so that the caller finds null after any failure.
  if (pixels) *pixels = nullptr;
  if (!info || section || info->bmiHeader.biBitCount != kBitsInPixel || info->bmiHeader.biCompression != BI_RGB)
    return nullptr;
  const HBITMAP bitmap = MakeBitmap(info->bmiHeader.biWidth, info->bmiHeader.biHeight);
  // This points into the bitmap's own storage and is of no use once the bitmap is gone.
  if (bitmap && pixels) *pixels = Find<Bitmap>(bitmap)->pixels.data();
  return bitmap;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* pixels) {
  if (planes != 1 || bits_per_pixel != kBitsInPixel || height < 0) return nullptr;
  // Negated because the caller's rows start at the top. They are copied in one block, so `pixels`
  // must hold width times height pixels without gaps between rows.
  const HBITMAP handle = MakeBitmap(width, -height);
  if (Bitmap* bitmap = Find<Bitmap>(handle); bitmap && pixels)
    std::memcpy(bitmap->pixels.data(), pixels, bitmap->pixels.size() * sizeof(Pixel));
  return handle;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  return CreateBitmap(width, height, 1, kBitsInPixel, nullptr);
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int source_x, int source_y, DWORD operation) {
  if (operation != SRCCOPY) return Fail(ERROR_INVALID_PARAMETER);
  return Transfer(dc, {x, y, width, height}, source, {source_x, source_y, width, height},
                  [](Pixel over, Pixel) { return over; });
}

BOOL AlphaBlend(HDC dc, int x, int y, int width, int height, HDC source, int source_x, int source_y, int source_width,
                int source_height, BLENDFUNCTION blend) {
  constexpr int kAlphaShift = 24;
  const unsigned opacity = blend.SourceConstantAlpha;
  const bool premultiplied = blend.AlphaFormat & AC_SRC_ALPHA;
  return Transfer(dc, {x, y, width, height}, source, {source_x, source_y, source_width, source_height},
                  [&](Pixel over, Pixel under) {
                    // At opacity 128, a channel of 200 over 100 gives (200 * 128 + 100 * 127 +
                    // 127) / 255 = 150. Equal pixels would mix to themselves, so they skip the
                    // work.
                    if (!premultiplied) return over == under ? under : Mix(over, opacity, under, kOpaque - opacity);
                    if (over == 0) return under;
                    // Opacity scales the alpha along with the colours, so the pixel stays
                    // premultiplied and its new alpha decides how much of `under` remains.
                    const Pixel faded = Mix(over, opacity, 0, 0);
                    return Mix(faded, kOpaque, under, kOpaque - (faded >> kAlphaShift));
                  });
}
