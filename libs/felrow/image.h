// Small pictures that are described in source, and bitmaps of them.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "plotra/com.h"

namespace quor {

/// A place in a picture, which is 16 units wide and high. y grows downwards.
struct PicturePoint {
  float x;
  float y;
};

/// One stroke of a round pen; a single point makes a dot.
struct PictureStroke {
  enum class Style { Open, Closed, Filled };

  Style style;
  std::uint32_t color;  ///< 0xRRGGBB
  float width;
  std::vector<PicturePoint> points;
};

/// Strokes, in the order in which they are painted.
using Picture = std::vector<PictureStroke>;

struct ImageResource {
  const Picture& picture;
  int size;  ///< in pixels, both ways
};

/// A new bitmap, which the caller owns: 32 bits a pixel with premultiplied alpha, top row first. 0 when that fails.
OLE_HANDLE LoadImageResource(const ImageResource& resource);

/// Bitmaps that any thread may ask for. Each is loaded on first use and then stays for the life of the process, since
/// hosts keep the handles.
class ImageCache {
 public:
  /// 0 when the image cannot be loaded; the next call tries again.
  OLE_HANDLE Get(UINT id, const ImageResource& resource);

 private:
  std::mutex mutex_;
  std::unordered_map<UINT, OLE_HANDLE> images_;
};

}  // namespace quor
