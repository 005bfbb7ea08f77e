#pragma once

#include "grouplayers/graphics/graphics_list.h"
#include "orlan/event_connection.h"
#include "plotra/events.h"
#include "plotra/host/system.h"
#include "resources/layer_images.h"

namespace quor::plotra {

using GraphicsImages = SharedImages<ImageId::GraphicsSmall, ImageId::GraphicsLarge>;
/// The composite layer has bitmaps of its own, apart from those that its sub-layers share.
using CompositeGraphicsImages = SharedImages<ImageId::GraphicsSmall, ImageId::GraphicsLarge, 1>;

/// One named list of a composite graphics layer, as a layer of its own.
class GraphicsSubLayer final : public Object<GraphicsSubLayer, GraphicsLayerBase<ILayer, IGraphicsLayer>, ILayerEvents,
                                             GraphicsImages, ConnectionPointContainer> {
 public:
  static constexpr CLSID kClassID = CLSID_GraphicsSubLayer;
  static constexpr const wchar_t* kClassName = L"GraphicsSubLayer";

  GraphicsSubLayer(ElementStore& store, int list, const String& name, ILayer* associated);

  /// A client may hold the sub-layer longer than the owner does.
  void DetachFromOwner() { Attach(nullptr, List()); }

  // ILayer
  HRESULT get_AreaOfInterest(IEnvelope** area) override { return area ? E_NOTIMPL : E_POINTER; }
  HRESULT get_TipText(double x, double y, double tolerance, BSTR* text) override;
  HRESULT putref_SpatialReference(ISpatialReference* /*reference*/) override { return S_OK; }  // the owner's applies
  HRESULT Draw(quorDrawPhase /*phase*/, IDisplay* display, ITrackCancel* cancel) override {
    return DrawSubLayer(display, cancel);
  }

  // IGraphicsLayer
  HRESULT Activate(IDisplay* display) override { return ActivateElements(display); }
  HRESULT Deactivate() override;
  HRESULT putref_AssociatedLayer(ILayer* layer) override;

  // ILayerEvents
  HRESULT VisibilityChanged(VARIANT_BOOL visible) override { return follows_associated_ ? put_Visible(visible) : S_OK; }

  // Its record in the owner's stream.
  void SaveRecord(StreamWriter& out) const;
  /// Null when the stream fails.
  static ComPtr<GraphicsSubLayer> LoadRecord(StreamReader& in, ElementStore& store, int list);

 private:
  // A host sets a sub-layer's scale to bind its elements afresh.
  bool ReactivatesOnEveryScale() const override { return true; }

  IUnknown* FindInterface(REFIID iid) override {
    return iid == IID_IGraphicsContainerSelect ? Selection() : FindOwnInterface(iid);
  }

  EventConnection associated_events_{CLSID_LayerEventsConnector, IID_ILayerEvents};
};

}  // namespace quor::plotra
