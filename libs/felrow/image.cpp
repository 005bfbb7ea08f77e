#include "felrow/image.h"

#include <algorithm>
#include <cmath>

namespace quor {
namespace {

constexpr float kPictureSize = 16;
constexpr int kBitsPerChannel = 8;
constexpr int kBitsPerPixel = 32;
constexpr std::uint32_t kChannelMask = 0xFF;
constexpr std::uint32_t kOpaque = 0xFF000000;

float DistanceToEdge(PicturePoint point, PicturePoint from, PicturePoint to) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float squared_length = dx * dx + dy * dy;
  const float along = squared_length > 0 ? ((point.x - from.x) * dx + (point.y - from.y) * dy) / squared_length : 0;
  const float fraction = std::clamp(along, 0.0F, 1.0F);
  return std::hypot(from.x + fraction * dx - point.x, from.y + fraction * dy - point.y);
}

/// How far `point` is from the stroke's paint; negative within it.
float DistanceToPaint(PicturePoint point, const PictureStroke& stroke) {
  float nearest = kPictureSize;
  bool inside = false;
  PicturePoint from = stroke.style == PictureStroke::Style::Open ? stroke.points.front() : stroke.points.back();
  for (const PicturePoint& to : stroke.points) {
    nearest = std::min(nearest, DistanceToEdge(point, from, to));
    if ((from.y > point.y) != (to.y > point.y)) {
      inside ^= point.x < std::lerp(from.x, to.x, (point.y - from.y) / (to.y - from.y));
    }
    from = to;
  }
  return (inside && stroke.style == PictureStroke::Style::Filled ? -nearest : nearest) - stroke.width / 2;
}

std::uint32_t Blend(std::uint32_t below, std::uint32_t above, float coverage) {
  std::uint32_t blended = 0;
  for (int shift = 0; shift < kBitsPerPixel; shift += kBitsPerChannel) {
    const auto channel = [shift](std::uint32_t pixel) { return static_cast<float>(pixel >> shift & kChannelMask); };
    blended |= static_cast<std::uint32_t>(std::lround(std::lerp(channel(below), channel(above), coverage))) << shift;
  }
  return blended;
}

std::uint32_t PixelAt(const ImageResource& resource, int column, int row) {
  const float pixel_size = kPictureSize / static_cast<float>(resource.size);
  const PicturePoint center{(static_cast<float>(column) + 0.5F) * pixel_size,
                            (static_cast<float>(row) + 0.5F) * pixel_size};
  std::uint32_t pixel = 0;
  for (const PictureStroke& stroke : resource.picture) {
    const float coverage = std::clamp(0.5F - DistanceToPaint(center, stroke) / pixel_size, 0.0F, 1.0F);
    pixel = Blend(pixel, kOpaque | stroke.color, coverage);
  }
  return pixel;
}

}  // namespace

OLE_HANDLE LoadImageResource(const ImageResource& resource) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = resource.size;
  info.bmiHeader.biHeight = -resource.size;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = kBitsPerPixel;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return 0;

  auto* pixel = static_cast<std::uint32_t*>(bits);
  for (int row = 0; row < resource.size; ++row) {
    for (int column = 0; column < resource.size; ++column) *pixel++ = PixelAt(resource, column, row);
  }
  return ToOleHandle(bitmap);
}

OLE_HANDLE ImageCache::Get(UINT id, const ImageResource& resource) {
  const std::lock_guard lock{mutex_};
  OLE_HANDLE& image = images_[id];
  if (!image) image = LoadImageResource(resource);
  return image;
}

}  // namespace quor
