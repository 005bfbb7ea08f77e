#include "resources/images.h"

#include "felrow/image.h"
#include "resources/strings.h"

namespace quor::plotra {

/// The pictures that the library carries, made from resources/images at build time; none for an unknown number.
std::span<const BYTE> OwnImage(UINT id) noexcept;

std::span<const BYTE> ImageResource(ImageId id) noexcept {
  if (const ResourceModule* localized = LocalizedModule()) {
    if (const auto picture = localized->FindImage(static_cast<UINT>(id)); !picture.empty()) return picture;
  }
  return OwnImage(static_cast<UINT>(id));
}

OLE_HANDLE LoadImageResource(ImageId id) noexcept try {
  return quor::LoadImageResource(ImageResource(id));
} catch (...) {
  return 0;
}

OLE_HANDLE CachedImage(ImageId id, UINT cache) noexcept try {
  static ImageCache images;
  constexpr UINT kCacheShift = 16;  // above every image number
  return images.Get(cache << kCacheShift | static_cast<UINT>(id), ImageResource(id));
} catch (...) {
  return 0;
}

}  // namespace quor::plotra
