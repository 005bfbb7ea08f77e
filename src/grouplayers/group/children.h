#pragma once

#include <vector>

#include "orlan/layer_masking.h"
#include "orlan/pass_on.h"
#include "plotra/group_layer.h"
#include "qvcore/object.h"

namespace quor::plotra {

using LayerList = std::vector<ComPtr<ILayer>>;

/// The layers of `layer` in index order; none unless it is a composite.
LayerList ChildrenOf(IUnknown* layer);

/// Whether the layer is visible and `scale` lies in its range. A scale of 0 lies in every range.
bool IsLayerVisibleAtScale(ILayer* layer, double scale);

/// The list of a group's layers.
class GroupChildren : public Facet<ICompositeLayer> {
 public:
  using Facet::Facet;

  // ICompositeLayer
  HRESULT get_Count(LONG* count) override { return Answer(count, layers_.size()); }
  HRESULT get_Layer(LONG index, ILayer** layer) override;

  bool Empty() const { return layers_.empty(); }

  /// A copy, so that a child may change the list while it is called.
  LayerList All() const { return layers_; }

  /// The children that answer `I`.
  template <class I>
  std::vector<ComPtr<I>> AllAs() const {
    return ThoseAnswering<I>(layers_);
  }

  HRESULT Insert(ILayer* layer, LONG index);
  HRESULT Move(ILayer* layer, LONG index);
  /// `masking` forgets a direct child that goes.
  HRESULT Delete(ILayer* layer, LayerMasking& masking);
  void Clear() { LayerList{}.swap(layers_); }

 private:
  LayerList layers_;
};

}  // namespace quor::plotra
