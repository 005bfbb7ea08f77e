#include "topology/topology_layer.h"

#include "resources/images.h"

namespace quor::plotra::topology {

HRESULT TopologyLayer::putref_SpatialReference(ISpatialReference* reference) {
  georeference.SetMapReference(reference);
  return S_OK;
}

HRESULT TopologyLayer::get_SmallImage(OLE_HANDLE* image) {
  RETURN_IF_NULL(image);
  return Answer(image, LoadImageResource(ImageId::TopologySmall));
}

HRESULT TopologyLayer::get_LargeImage(OLE_HANDLE* image) {
  RETURN_IF_NULL(image);
  return Answer(image, LoadImageResource(ImageId::TopologyLarge));
}

}  // namespace quor::plotra::topology
