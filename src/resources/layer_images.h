#pragma once

#include "plotra/layer.h"
#include "qvcore/object.h"
#include "resources/images.h"

namespace quor::plotra {

/// The mix-in of a layer whose images never change, and are shared by the whole process: by every layer that asks
/// the same cache.
template <ImageId kSmall, ImageId kLarge, UINT kCache = 0>
class SharedImages : public Implements<ILayerInfo> {
 public:
  HRESULT get_SmallImage(OLE_HANDLE* image) override { return Answer(image, CachedImage(kSmall, kCache)); }
  HRESULT get_SmallImage2(OLE_HANDLE* image) override { return get_SmallImage(image); }
  HRESULT get_LargeImage(OLE_HANDLE* image) override { return Answer(image, CachedImage(kLarge, kCache)); }
  HRESULT get_LargeImage2(OLE_HANDLE* image) override { return get_LargeImage(image); }
};

}  // namespace quor::plotra
