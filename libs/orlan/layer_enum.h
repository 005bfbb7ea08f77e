#pragma once

#include "plotra/layer.h"
#include "qvcore/base_array.h"
#include "qvcore/enumerator.h"

namespace quor {

/// Collects the layers that a layer factory makes.
class LayerEnum {
 public:
  void Add(ILayer* layer) {
    if (layer && !layers_.Add(layer)) throw std::bad_alloc();
  }

  /// The enumerator keeps the layers alive.
  HRESULT Enumerate(IEnumLayer** layers) const { return AnswerEnumerator(layers, layers_); }

 private:
  BaseArray<ComPtr<ILayer>> layers_;
};

}  // namespace quor
