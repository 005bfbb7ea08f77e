#pragma once

#include "plotra/corvel.h"
#include "plotra/host/table.h"
#include "plotra/layer_source.h"
#include "qvcore/property.h"

namespace quor::plotra::covanno {

/// The aggregated Corvel. Its interfaces count on the outer object, so those kept here hold no reference.
struct InnerLayer {
  /// Throws when there is no such layer to be had.
  void Aggregate(IUnknown* outer);

  /// Null while the layer is unbound.
  ComPtr<IFeatureClass> Class() const { return Get(corvel, &ICorvel::get_FeatureClass); }

  /// The non-delegating unknown, which answers the inner layer's own interfaces.
  ComPtr<IUnknown> unknown;
  IPersistStream* persist_stream = nullptr;
  ILayer* layer = nullptr;
  ICorvel* corvel = nullptr;
  IDataLayer* data_layer = nullptr;
  ILayerGeneralProperties* general_properties = nullptr;
};

}  // namespace quor::plotra::covanno
