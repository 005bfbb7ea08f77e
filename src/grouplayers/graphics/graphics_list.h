#pragma once

#include "grouplayers/graphics/element_store.h"
#include "plotra/graphics_layer.h"
#include "plotra/renderer.h"
#include "qvcore/stream.h"

namespace quor::plotra {

/// The container interfaces over one list of an ElementStore: what the composite layer and a sub-layer do alike.
class GraphicsList : public Implements<IGraphicsContainer2, IOverflowGraphicsContainer, IGraphicsLayerScale,
                                       IBarrierProperties, IBarrierProperties2> {
 public:
  // IGraphicsContainer2
  HRESULT Next(IElement** element) override;
  HRESULT Reset() override;
  HRESULT AddElement(IElement* element, LONG z_order) override;
  HRESULT AddElements(IElementSet* elements, LONG z_order) override;
  HRESULT DeleteElement(IElement* element) override;
  HRESULT DeleteAllElements() override;
  HRESULT MoveElementToGroup(IElement* element, IGroupElement* group) override;
  HRESULT MoveElementFromGroup(IGroupElement* group, IElement* element, LONG z_order) override;
  HRESULT LocateElements(IPoint* point, double tolerance, IEnumElement** elements) override;
  HRESULT LocateElementsByEnvelope(IGeometry* shape, IEnumElement** elements) override;
  HRESULT FindObject(VARIANT key, IUnknown** object) override;
  HRESULT UpdateElement(IElement* element) override;
  HRESULT GetElementOrder(IEnumElement* elements, VARIANT* order) override;
  HRESULT PutElementOrder(VARIANT order) override;
  HRESULT BringToFront(IEnumElement* elements) override;
  HRESULT SendToBack(IEnumElement* elements) override;
  HRESULT SendBackward(IEnumElement* elements) override;
  HRESULT BringForward(IEnumElement* elements) override;
  HRESULT ReplaceElement(IElement* old_element, IElement* new_element) override;

  // IOverflowGraphicsContainer
  HRESULT get_OverflowElements(IElementSet** elements) override { return Answer(elements, overflow_); }
  HRESULT AddOverflowElements(IElementSet* elements) override { return AddToOverflow(elements, nullptr); }
  HRESULT DeleteAllOverflowElements() override;
  HRESULT DeleteOverflowElement(IElement* element) override;
  HRESULT AddOverflowElement(IElement* element) override;

  // IGraphicsLayerScale
  HRESULT get_ReferenceScale(double* scale) override { return Answer(scale, reference_scale_); }
  HRESULT put_ReferenceScale(double scale) override;
  HRESULT get_Reserved(LONG* /*value*/) override { return E_NOTIMPL; }
  HRESULT put_Reserved(LONG /*value*/) override { return E_NOTIMPL; }

  // IBarrierProperties and IBarrierProperties2
  HRESULT get_BarrierProperty(LONG* weight) override { return Answer(weight, barrier_property_); }
  HRESULT put_BarrierProperty(LONG weight) override { return Store(barrier_property_, weight); }
  HRESULT GetBarriers(IDisplay* display, IGeometryCollection* barriers, IGeometry* extent) override {
    return GetBarriers(display, barriers, extent, nullptr);
  }
  HRESULT GetBarriers(IDisplay* display, IGeometryCollection* barriers, IGeometry* extent,
                      ITrackCancel* cancel) override;

  int List() const { return list_; }

 protected:
  /// Reaches the elements of `list` in `store`; none for a null store.
  void Attach(ElementStore* store, int list) {
    store_ = store;
    list_ = list;
  }
  bool Attached() const { return store_ != nullptr; }
  IUnknown* Selection() const { return store_ ? &store_->selection : nullptr; }

  /// The lists in which the locate operations search, bottom first.
  virtual std::vector<int> SearchedLists() const { return {list_}; }
  /// Binds the elements to `display` anew.
  virtual void Reactivate(IDisplay* display) = 0;
  /// Whether setting the scale that the list has already binds its elements anew all the same.
  virtual bool ReactivatesOnEveryScale() const { return false; }

  /// Runs `operation` on the store, whose owner stays alive meanwhile. E_FAIL when there is none.
  template <class Operation>
  HRESULT WithStore(Operation operation) try {
    if (!store_) return E_FAIL;
    const ComPtr<IGraphicsContainer> keep_alive = store_->Owner();
    return operation(*store_);
  }
  CATCH_RETURN()

  HRESULT ActivateElements(IDisplay* display);
  HRESULT DrawSubLayer(IDisplay* display, ITrackCancel* cancel);
  /// Each element gets `reference`, unless that is null.
  HRESULT AddToOverflow(IElementSet* elements, ISpatialReference* reference);

  // The run of fields that the layer's stream and a sub-layer's record have in common.
  void SaveSharedFields(StreamWriter& out, const LayerSettings& settings) const;
  void LoadSharedFields(StreamReader& in, LayerSettings& settings);

  double reference_scale_ = 0;
  ULONG follows_associated_ = TRUE;
  ComPtr<ILayer> associated_;
  ComPtr<IElementSet> overflow_ = Create<IElementSet>(CLSID_ElementSet);

 private:
  static constexpr LONG kDefaultBarrierProperty = 3;

  ElementStore* store_ = nullptr;
  int list_ = DrawOrderLists::kOwnList;
  LONG barrier_property_ = kDefaultBarrierProperty;
};

/// GraphicsList as a layer. `Parts` holds ILayer and IGraphicsLayer, or interfaces derived from them.
template <class... Parts>
class GraphicsLayerBase : public DescribedLayer<GraphicsList, Parts...> {
 public:
  // ILayer
  HRESULT get_Valid(VARIANT_BOOL* valid) override { return Answer(valid, this->Attached()); }
  HRESULT get_SupportedDrawPhases(LONG* phases) override { return Answer(phases, quorDrawPhase::Annotation); }

  // IGraphicsLayer
  HRESULT get_FollowAssociatedVisibility(VARIANT_BOOL* follow) override {
    return Answer(follow, this->follows_associated_ != 0);
  }
  HRESULT put_FollowAssociatedVisibility(VARIANT_BOOL follow) override {
    return Store(this->follows_associated_, follow != 0);
  }
  HRESULT get_AssociatedLayer(ILayer** layer) override { return Answer(layer, this->associated_); }

 private:
  void Reactivate(IDisplay* display) override {
    this->Deactivate();
    this->Activate(display);
  }
};

}  // namespace quor::plotra
