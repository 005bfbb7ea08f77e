// The images that stand for the layers in a host's table of contents: PNG pictures among the resources.
#pragma once

#include <span>

#include "plotra/com.h"

namespace quor::plotra {

/// Small images are 16 pixels square, large ones 32. Their numbers are apart from those of the texts.
enum class ImageId : UINT {
  AnnotationLarge = 1800,
  AnnotationSmall = 1801,
  OtherFeaturesLarge = 1802,
  OtherFeaturesSmall = 1803,
  GroupLarge = 1804,
  GroupSmall = 1805,
  MultipatchesLarge = 1806,
  MultipatchesSmall = 1807,
  PointsLarge = 1808,
  PointsSmall = 1809,
  PolygonsLarge = 1810,
  PolygonsSmall = 1811,
  PolylinesLarge = 1812,
  PolylinesSmall = 1813,
  GraphicsSmall = 1881,
  GraphicsLarge = 1884,
  TopologySmall = 9021,
  TopologyLarge = 9023,
};

/// The PNG picture of an image: the localized resources' own, else the library's.
std::span<const BYTE> ImageResource(ImageId id) noexcept;

/// A new bitmap, which the caller owns; 0 when it cannot be made.
OLE_HANDLE LoadImageResource(ImageId id) noexcept;

/// The one bitmap of that image which all layers of the process share; 0 while it cannot be made. Layers that keep
/// their images apart ask with caches of their own numbers.
OLE_HANDLE CachedImage(ImageId id, UINT cache = 0) noexcept;

}  // namespace quor::plotra
