// Layers of graphic elements. In every list the front is the top of the draw order.
#pragma once

#include "plotra/host/element.h"
#include "plotra/layer.h"

struct IPoint;

struct COM_INTERFACE(IGraphicsLayer, IUnknown, "34B2EF81-F4AC-11D1-A245-080009B6F22B") {
  /// Binds the elements, and those added later, to a display.
  virtual HRESULT Activate(IDisplay* display) = 0;
  virtual HRESULT Deactivate() = 0;
  /// Only a sub-layer really follows; the composite layer just keeps the two settings.
  virtual HRESULT get_FollowAssociatedVisibility(VARIANT_BOOL* follow) = 0;
  virtual HRESULT put_FollowAssociatedVisibility(VARIANT_BOOL follow) = 0;
  virtual HRESULT get_AssociatedLayer(ILayer** layer) = 0;
  virtual HRESULT putref_AssociatedLayer(ILayer* layer) = 0;
};

/// A graphics layer with named sub-layers, which draw above its own elements. Names compare exactly. A sub-layer that
/// has been deleted, or has outlived its owner, is not valid and answers E_FAIL wherever it would need elements.
struct COM_INTERFACE(ICompositeGraphicsLayer, IGraphicsLayer, "9646BB82-9512-11D2-A2F6-080009B6F22B") {
  /// E_FAIL when the name is taken. `associated` may be null.
  virtual HRESULT AddLayer(BSTR name, IUnknown* associated, IGraphicsLayer** layer) = 0;
  /// Its elements go too, without events. E_FAIL for an unknown name, as from FindLayer.
  virtual HRESULT DeleteLayer(BSTR name) = 0;
  virtual HRESULT FindLayer(BSTR name, IGraphicsLayer** layer) = 0;
};

struct COM_INTERFACE(ICompositeGraphicsLayer2, ICompositeGraphicsLayer, "93E56956-347A-4A37-BAE3-46F5515270D1") {
  /// As ILayer::Draw, without the sub-layers.
  virtual HRESULT DrawOwnElements(quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) = 0;
};

/// The map scale at which the elements' symbols have their stated size; 0 means at every scale.
struct COM_INTERFACE(IGraphicsLayerScale, IUnknown, "85C3DAC5-6578-11D3-9FBA-00C04F6BC6A5") {
  virtual HRESULT get_ReferenceScale(double* scale) = 0;
  virtual HRESULT put_ReferenceScale(double scale) = 0;
  /// Both answer E_NOTIMPL.
  virtual HRESULT get_Reserved(LONG* value) = 0;
  virtual HRESULT put_Reserved(LONG value) = 0;
};

/// The elements of a layer or sub-layer. Elements are told apart by their IElement pointer, and z-orders are ignored.
/// On the composite layer, deleting, updating and locating reach the sub-layers' elements too.
struct COM_INTERFACE(IGraphicsContainer, IUnknown, "D09411D1-4BB4-11D1-B6CC-080009B996CC") {
  /// From the top down. The container has one position, which starts at the end: call Reset first.
  virtual HRESULT Next(IElement** element) = 0;
  virtual HRESULT Reset() = 0;
  /// Puts the element on top. E_FAIL unless it answers IElementSpatialReference.
  virtual HRESULT AddElement(IElement* element, LONG z_order) = 0;
  /// Passes over the elements that AddElement would refuse with E_FAIL.
  virtual HRESULT AddElements(IElementSet* elements, LONG z_order) = 0;
  virtual HRESULT DeleteElement(IElement* element) = 0;
  virtual HRESULT DeleteAllElements() = 0;
  virtual HRESULT MoveElementToGroup(IElement* element, IGroupElement* group) = 0;
  /// The element lands among the composite layer's own, also when a sub-layer is asked.
  virtual HRESULT MoveElementFromGroup(IGroupElement* group, IElement* element, LONG z_order) = 0;
  /// The hits of the topmost visible list that has any, top first. S_OK and null when there is none.
  virtual HRESULT LocateElements(IPoint* point, double tolerance, IEnumElement** elements) = 0;
  /// The elements whose bounds meet `shape`. S_OK and null when there is none.
  virtual HRESULT LocateElementsByEnvelope(IGeometry* shape, IEnumElement** elements) = 0;
  /// Always answers null.
  virtual HRESULT FindObject(VARIANT key, IUnknown** object) = 0;
  /// Tells the sinks that the element has changed.
  virtual HRESULT UpdateElement(IElement* element) = 0;
  /// A snapshot of the places of `elements`. Like the four moves, E_INVALIDARG when none of them is in the container.
  virtual HRESULT GetElementOrder(IEnumElement* elements, VARIANT* order) = 0;
  /// E_FAIL, with nothing moved, when an element of the snapshot has gone.
  virtual HRESULT PutElementOrder(VARIANT order) = 0;
  virtual HRESULT BringToFront(IEnumElement* elements) = 0;
  virtual HRESULT SendToBack(IEnumElement* elements) = 0;
  virtual HRESULT SendBackward(IEnumElement* elements) = 0;
  virtual HRESULT BringForward(IEnumElement* elements) = 0;
};

struct COM_INTERFACE(IGraphicsContainer2, IGraphicsContainer, "B9D9D2EB-31BD-40CB-8497-6B6A68966B56") {
  /// The new element takes the old one's place. It is not activated, and only the deletion is announced.
  virtual HRESULT ReplaceElement(IElement* old_element, IElement* new_element) = 0;
};

/// The one selection that a composite layer shares with its sub-layers.
struct COM_INTERFACE(IGraphicsContainerSelect, IUnknown, "D09411D2-4BB4-11D1-B6CC-080009B996CC") {
  /// Both answer S_FALSE when nothing changes.
  virtual HRESULT SelectElement(IElement* element) = 0;
  virtual HRESULT UnselectElement(IElement* element) = 0;
  virtual HRESULT UnselectAllElements() = 0;
  /// In the order in which they were selected.
  virtual HRESULT get_SelectedElements(IEnumElement** elements) = 0;
};

/// Elements that found no place on the map. They are kept and persisted, but never drawn.
struct COM_INTERFACE(IOverflowGraphicsContainer, IUnknown, "9C0520C1-A0D8-11D2-A2FE-080009B6F22B") {
  virtual HRESULT get_OverflowElements(IElementSet** elements) = 0;
  virtual HRESULT AddOverflowElements(IElementSet* elements) = 0;
  virtual HRESULT DeleteAllOverflowElements() = 0;
  /// Answers E_INVALIDARG whether or not the element was there.
  virtual HRESULT DeleteOverflowElement(IElement* element) = 0;
  virtual HRESULT AddOverflowElement(IElement* element) = 0;
};

struct COM_INTERFACE(IGeoDatasetSchemaEdit, IUnknown, "6B267C02-28CC-11D3-9F67-00C04F6BDF0C") {
  virtual HRESULT get_CanAlterSpatialReference(VARIANT_BOOL* can) = 0;
  /// Hands the reference to every element. Null restores the default.
  virtual HRESULT AlterSpatialReference(ISpatialReference* reference) = 0;
};

/// An outgoing interface that the composite layer offers a connection point for, and never calls.
struct COM_INTERFACE(IGraphicsLayerEvents, IUnknown, "07E11311-D615-11D1-A21B-080009B6F22B") {};

/// The class ID that a sub-layer answers. Only its owner can create one.
COM_CLASS(GraphicsSubLayer, "D3A9D37D-EC3C-40C7-87B6-7057AEB605F2");
