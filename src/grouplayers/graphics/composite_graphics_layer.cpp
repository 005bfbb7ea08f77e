#include "grouplayers/graphics/composite_graphics_layer.h"

#include <algorithm>

#include "resources/strings.h"

namespace quor::plotra {

CompositeGraphicsLayer::CompositeGraphicsLayer() {
  settings_.show_tips = VARIANT_TRUE;
  AddConnectionPoint(IID_IGraphicsLayerEvents);
  AddConnectionPoint(IID_IGraphicsContainerEvents);
  SetDefaultSpatialReference();
  Attach(&elements_, kOwnList);
}

// The elements go first, before the sub-layers; the sinks go last, with the connection points.
CompositeGraphicsLayer::~CompositeGraphicsLayer() {
  elements_.ClearList(kAllElements);
  ReleaseSubLayers();
  area_of_interest_.Reset();
  elements_.ReleaseTipPoint();
  associated_.Reset();
  elements_.ReleaseActiveDisplay();
  elements_.spatial_reference.Reset();
  overflow_.Reset();
}

HRESULT CompositeGraphicsLayer::get_TipText(double x, double y, double tolerance, BSTR* text) try {
  return elements_.GetTipTextInList(kAllElements, x, y, tolerance, text);
}
CATCH_RETURN()

// Neither the phase nor the scale range is tested, and a sub-layer shows even while the layer is hidden.
HRESULT CompositeGraphicsLayer::Draw(quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) try {
  DrawOwnElements(phase, display, cancel);
  for (const auto& layer : SubLayers{sub_layers_}) {
    if (layer->Settings().visible) layer->Draw(phase, display, cancel);
  }
  return S_OK;
}
CATCH_RETURN()

HRESULT CompositeGraphicsLayer::DrawOwnElements(quorDrawPhase /*phase*/, IDisplay* display, ITrackCancel* cancel) {
  if (settings_.visible) DrawSubLayer(display, cancel);
  return S_OK;
}

HRESULT CompositeGraphicsLayer::Activate(IDisplay* display) try {
  RETURN_IF_FAILED(ActivateElements(display));
  for (const auto& layer : SubLayers{sub_layers_}) layer->Activate(display);
  return S_OK;
}
CATCH_RETURN()

HRESULT CompositeGraphicsLayer::Deactivate() try { return elements_.DeactivateList(kAllElements); }
CATCH_RETURN()

HRESULT CompositeGraphicsLayer::AddLayer(BSTR name, IUnknown* associated, IGraphicsLayer** layer) try {
  RETURN_IF_NULL(layer);
  if (FindSubLayer(name) != sub_layers_.end()) return E_FAIL;
  sub_layers_.push_back(Make<GraphicsSubLayer>(elements_, elements_.lists.AddList(), name, As<ILayer>(associated)));
  return Answer(layer, sub_layers_.back());
}
CATCH_RETURN()

HRESULT CompositeGraphicsLayer::DeleteLayer(BSTR name) try {
  const auto found = FindSubLayer(name);
  if (found == sub_layers_.end()) return E_FAIL;
  const auto layer = *found;
  sub_layers_.erase(found);
  layer->DetachFromOwner();
  elements_.lists.Clear(layer->List());
  return S_OK;
}
CATCH_RETURN()

HRESULT CompositeGraphicsLayer::FindLayer(BSTR name, IGraphicsLayer** layer) try {
  RETURN_IF_NULL(layer);
  const auto found = FindSubLayer(name);
  return found == sub_layers_.end() ? E_FAIL : Answer(layer, *found);
}
CATCH_RETURN()

HRESULT CompositeGraphicsLayer::get_Layer(LONG index, ILayer** layer) {
  RETURN_IF_NULL(layer);
  return HasIndex(sub_layers_, index) ? Answer(layer, sub_layers_[index]) : E_INVALIDARG;
}

HRESULT CompositeGraphicsLayer::AddElement(IElement* element, LONG z_order) {
  return Get(element, &IElement::get_Geometry) ? GraphicsList::AddElement(element, z_order) : E_INVALIDARG;
}

HRESULT CompositeGraphicsLayer::DeleteElement(IElement* element) {
  return WithStore([&](ElementStore& store) { return store.DeleteElementFromList(kAllElements, element); });
}

HRESULT CompositeGraphicsLayer::LocateElementsByEnvelope(IGeometry* shape, IEnumElement** elements) {
  return shape ? GraphicsList::LocateElementsByEnvelope(shape, elements) : Answer(elements, nullptr);
}

HRESULT CompositeGraphicsLayer::AlterSpatialReference(ISpatialReference* reference) try {
  const auto other = As<IClone>(reference);
  if (other && Get(As<IClone>(elements_.spatial_reference), &IClone::IsEqual, other)) return S_OK;
  elements_.spatial_reference = reference;
  if (!reference) SetDefaultSpatialReference();
  for (const auto& element : elements_.lists.Elements(kAllElements)) {
    if (const auto placed = As<IElementSpatialReference>(element))
      placed->putref_SpatialReference(elements_.spatial_reference);
  }
  return S_OK;
}
CATCH_RETURN()

std::vector<int> CompositeGraphicsLayer::SearchedLists() const {
  std::vector<int> lists{kOwnList};
  for (const auto& layer : sub_layers_) {
    if (layer->Settings().visible) lists.push_back(layer->List());
  }
  return lists;
}

CompositeGraphicsLayer::SubLayers::iterator CompositeGraphicsLayer::FindSubLayer(const String& name) {
  return std::ranges::find_if(sub_layers_, [&](const auto& layer) { return layer->Settings().name == name; });
}

void CompositeGraphicsLayer::ReleaseSubLayers() {
  for (const auto& layer : std::exchange(sub_layers_, {})) layer->DetachFromOwner();
}

void CompositeGraphicsLayer::SetDefaultSpatialReference() {
  const auto factory = Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceFactory);
  if (const auto system = Get(factory, &ISpatialReferenceFactory::CreateGeographicCoordinateSystem, kNad1927Code)) {
    elements_.spatial_reference = As<ISpatialReference>(system);
  }
}

}  // namespace quor::plotra
