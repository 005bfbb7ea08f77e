#pragma once

#include <vector>

#include "grouplayers/graphics/graphics_sub_layer.h"
#include "plotra/class_ids.h"
#include "plotra/group_layer.h"
#include "plotra/host/geometry.h"
#include "plotra/host/workspace.h"
#include "qvcore/clone.h"
#include "resources/layer_texts.h"

namespace quor::plotra {

/// A layer of graphic elements: its own, and above them those of its named sub-layers.
class CompositeGraphicsLayer final
    : public Object<CompositeGraphicsLayer, GraphicsLayerBase<ILayer2, ICompositeGraphicsLayer2>, ICompositeLayer,
                    IPersistStream, IGeoDataset, IGeoDatasetSchemaEdit, PublishedAs<StringId::GraphicsLayerType>,
                    CompositeGraphicsImages, SupportedFrom<IDocumentVersionSupport>, ConnectionPointContainer> {
 public:
  static constexpr CLSID kClassID = CLSID_CompositeGraphicsLayer;
  static constexpr const wchar_t* kClassName = L"CompositeGraphicsLayer";

  CompositeGraphicsLayer();
  ~CompositeGraphicsLayer() override;

  // ILayer2. The area of interest is shared with the caller, not copied.
  HRESULT get_AreaOfInterest(IEnvelope** area) override { return Answer(area, area_of_interest_); }
  HRESULT put_AreaOfInterest(IEnvelope* area) override { return area ? Store(area_of_interest_, area) : E_POINTER; }
  HRESULT get_ScaleRangeReadOnly(VARIANT_BOOL* read_only) override { return Answer(read_only, false); }
  HRESULT get_TipText(double x, double y, double tolerance, BSTR* text) override;
  HRESULT putref_SpatialReference(ISpatialReference* reference) override { return AlterSpatialReference(reference); }
  HRESULT Draw(quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override;

  // ICompositeGraphicsLayer2
  HRESULT Activate(IDisplay* display) override;
  HRESULT Deactivate() override;
  HRESULT putref_AssociatedLayer(ILayer* layer) override { return Store(associated_, layer); }
  HRESULT AddLayer(BSTR name, IUnknown* associated, IGraphicsLayer** layer) override;
  HRESULT DeleteLayer(BSTR name) override;
  HRESULT FindLayer(BSTR name, IGraphicsLayer** layer) override;
  HRESULT DrawOwnElements(quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override;

  // ICompositeLayer
  HRESULT get_Count(LONG* count) override { return Answer(count, sub_layers_.size()); }
  HRESULT get_Layer(LONG index, ILayer** layer) override;

  // IGraphicsContainer and IOverflowGraphicsContainer, where they differ from a sub-layer's
  HRESULT AddElement(IElement* element, LONG z_order) override;
  HRESULT DeleteElement(IElement* element) override;
  HRESULT DeleteAllElements() override { return elements_.DeleteAllElementsOfList(kAllElements); }
  HRESULT LocateElementsByEnvelope(IGeometry* shape, IEnumElement** elements) override;
  HRESULT AddOverflowElements(IElementSet* elements) override {
    return AddToOverflow(elements, elements_.spatial_reference);
  }

  // IGeoDataset and IGeoDatasetSchemaEdit
  HRESULT get_SpatialReference(ISpatialReference** reference) override {
    return Answer(reference, elements_.spatial_reference);
  }
  HRESULT get_Extent(IEnvelope** extent) override { return get_AreaOfInterest(extent); }
  HRESULT get_CanAlterSpatialReference(VARIANT_BOOL* can) override { return Answer(can, true); }
  HRESULT AlterSpatialReference(ISpatialReference* reference) override;

  // IPublishLayer
  HRESULT get_DataValid(VARIANT_BOOL* valid) override { return Answer(valid, true); }
  HRESULT GetDataDetails(BSTR /*prefix*/, BSTR* text) override { return Answer(text, L""); }

  // IPersistStream and IDocumentVersionSupport
  HRESULT IsDirty() override { return E_NOTIMPL; }
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT GetSizeMax(ULARGE_INTEGER* /*size*/) override { return E_NOTIMPL; }
  HRESULT ConvertToSupportedObject(quorTelvarVersion /*version*/, IUnknown** substitute) override {
    return Answer(substitute, nullptr);
  }

 private:
  using SubLayers = std::vector<ComPtr<GraphicsSubLayer>>;
  static constexpr int kAllElements = DrawOrderLists::kAllElements;
  static constexpr int kOwnList = DrawOrderLists::kOwnList;

  IUnknown* FindInterface(REFIID iid) override { return FindInterfaceIn(iid, *this, elements_.selection); }
  std::vector<int> SearchedLists() const override;

  SubLayers::iterator FindSubLayer(const String& name);
  void ReleaseSubLayers();
  void SetDefaultSpatialReference();

  void LoadElementLists(StreamReader& in);
  void LoadSubLayers(StreamReader& in);
  void LoadClosingFields(StreamReader& in);

  ElementStore elements_{*this, *this, *this, settings_};
  SubLayers sub_layers_;  // bottom first; the list of a deleted one stays behind, empty
  ComPtr<IEnvelope> area_of_interest_;
};

}  // namespace quor::plotra
