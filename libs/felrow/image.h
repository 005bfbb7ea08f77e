// Bitmaps of the PNG pictures that stand for layers.
#pragma once

#include <mutex>
#include <span>
#include <unordered_map>

#include "plotra/com.h"

namespace quor {

/// A new bitmap of a PNG picture, which the caller owns: 32 bits a pixel with premultiplied alpha, top row first.
/// 0 when the bytes are no PNG that it reads (8 bits a sample, not interlaced, at most 1024 pixels a side) or the
/// bitmap cannot be made.
OLE_HANDLE LoadImageResource(std::span<const BYTE> png);

/// Bitmaps that any thread may ask for. Each is loaded on first use and then stays for the life of the process, since
/// hosts keep the handles.
class ImageCache {
 public:
  /// 0 when the image cannot be loaded; the next call tries again.
  OLE_HANDLE Get(UINT id, std::span<const BYTE> png);

 private:
  std::mutex mutex_;
  std::unordered_map<UINT, OLE_HANDLE> images_;
};

}  // namespace quor
