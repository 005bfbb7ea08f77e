/*
 * Creates the feature layer as the inner part of an outer COM object and looks up the interfaces
 * used to reach it.
 */
#include "covanno/inner_layer.h"

#include <stdexcept>

#include "plotra/class_ids.h"

namespace quor::plotra::covanno {

void InnerLayer::Aggregate(IUnknown* outer) {
  // COM requires an aggregated object to be requested as IUnknown.
  QvCreateInstance(CLSID_Corvel, outer, CLSCTX_INPROC_SERVER, IID_IUnknown, unknown.PutVoid());
  persist_stream = As<IPersistStream>(unknown);
  layer = As<ILayer>(unknown);
  corvel = As<ICorvel>(unknown);
  data_layer = As<IDataLayer>(unknown);
  general_properties = As<ILayerGeneralProperties>(unknown);
  if (AnyNull(persist_stream, layer, corvel, data_layer, general_properties)) {
    unknown.Reset();
    throw std::runtime_error("the feature layer cannot be aggregated");
  }
}

}  // namespace quor::plotra::covanno
