/// What every kind of layer answers.
#pragma once

#include "plotra/com.h"
#include "plotra/host/display.h"

struct IEnvelope;
struct IGeometry;
struct ISpatialReference;

/// One layer of a map: something with a name that draws itself within a range of scales.
struct COM_INTERFACE(ILayer, IUnknown, "34C20002-4D3C-11D0-92D8-00805F7C28B0") {
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
  /// Whether the layer has its data.
  virtual HRESULT get_Valid(VARIANT_BOOL* valid) = 0;
  /// The area to show when zooming to the layer: the one that was set, else the extent. May be null.
  virtual HRESULT get_AreaOfInterest(IEnvelope** area) = 0;
  /// Scales are denominators: the layer is meant to show while maximum <= scale <= minimum. 0 is no limit.
  virtual HRESULT get_MinimumScale(double* scale) = 0;
  virtual HRESULT put_MinimumScale(double scale) = 0;
  virtual HRESULT get_MaximumScale(double* scale) = 0;
  virtual HRESULT put_MaximumScale(double scale) = 0;
  virtual HRESULT get_Visible(VARIANT_BOOL* visible) = 0;
  /// A layer with events fires `ILayerEvents::VisibilityChanged` before it stores a changed value.
  virtual HRESULT put_Visible(VARIANT_BOOL visible) = 0;
  virtual HRESULT get_ShowTips(VARIANT_BOOL* show) = 0;
  virtual HRESULT put_ShowTips(VARIANT_BOOL show) = 0;
  /// The map tip at a point, in map units; null when there is none.
  virtual HRESULT get_TipText(double x, double y, double tolerance, BSTR* text) = 0;
  /// Whether the host should keep the layer's picture in a cache of its own. Only stored.
  virtual HRESULT get_Cached(VARIANT_BOOL* cached) = 0;
  virtual HRESULT put_Cached(VARIANT_BOOL cached) = 0;
  /// The `quorDrawPhase` bits in which `Draw` does something.
  virtual HRESULT get_SupportedDrawPhases(LONG* phases) = 0;
  /// The spatial reference of the map, into which the layer projects what it draws and answers.
  virtual HRESULT putref_SpatialReference(ISpatialReference* reference) = 0;
  /// Draws one phase. The scale range is the caller's to test. `cancel` may be null.
  virtual HRESULT Draw(quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) = 0;
};

struct COM_INTERFACE(ILayer2, ILayer, "599DEE2E-2182-4E54-8A86-725145C9D989") {
  virtual HRESULT get_ScaleRangeReadOnly(VARIANT_BOOL* read_only) = 0;
  /// Null goes back to the extent.
  virtual HRESULT put_AreaOfInterest(IEnvelope* area) = 0;
};

struct COM_INTERFACE(IEnumLayer, IUnknown, "95D967B0-4EEA-11D0-98BE-00805F7CED21") {
  /// S_FALSE and null past the last layer.
  virtual HRESULT Next(ILayer** layer) = 0;
  virtual HRESULT Reset() = 0;
};

/// Makes layers of one kind. The factories are listed in the category `CATID_LayerFactories`.
struct COM_INTERFACE(ILayerFactory, IUnknown, "CC6D3D71-48B4-11D0-92D7-00805F7C28B0") {
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_Category(BSTR* category) = 0;
  /// Layers that need no source; E_NOTIMPL from a factory that has none.
  virtual HRESULT get_NewLayers(IEnumLayer** layers) = 0;
  /// `source` is a name object or an enumeration of them.
  virtual HRESULT CanCreate(IUnknown* source, VARIANT_BOOL* can) = 0;
  /// The enumeration is empty when the source gives no layer.
  virtual HRESULT Create(IUnknown* source, IEnumLayer** layers) = 0;
};

/// Tells the host that the layer's picture is out of date. A completed draw clears the flag, and so may the host.
struct COM_INTERFACE(ILayerDrawingProperties, IUnknown, "251C3E11-F119-11D2-9F5E-00C04F6BC78E") {
  virtual HRESULT get_DrawingPropertiesChanged(VARIANT_BOOL* changed) = 0;
  virtual HRESULT put_DrawingPropertiesChanged(VARIANT_BOOL changed) = 0;
};

struct COM_INTERFACE(ILayerGeneralProperties, IUnknown, "2425B413-1FFC-4407-B9F0-B4AC9ED50BDE") {
  /// The scale limits as they were before they were last set.
  virtual HRESULT get_LastMinimumScale(double* scale) = 0;
  virtual HRESULT get_LastMaximumScale(double* scale) = 0;
  virtual HRESULT get_LayerDescription(BSTR* description) = 0;
  virtual HRESULT put_LayerDescription(BSTR description) = 0;
};

/// The images that stand for the layer in lists: 16 and 32 pixels square. 0 when it has none.
struct COM_INTERFACE(ILayerInfo, IUnknown, "274419E1-0F5C-11D3-9BFD-00C04F5B951E") {
  virtual HRESULT get_SmallImage(OLE_HANDLE* image) = 0;
  virtual HRESULT get_SmallImage2(OLE_HANDLE* image) = 0;
  virtual HRESULT get_LargeImage(OLE_HANDLE* image) = 0;
  virtual HRESULT get_LargeImage2(OLE_HANDLE* image) = 0;
};

/// Where a new layer belongs among the others: heavier layers sink. -1 means not chosen yet.
struct COM_INTERFACE(ILayerPosition, IUnknown, "C0DC8820-E10F-4285-AAB1-6C6B685DBB84") {
  virtual HRESULT get_LayerWeight(double* weight) = 0;
  virtual HRESULT put_LayerWeight(double weight) = 0;
};

/// Objects of the host's that live and persist with the layer. An index outside the list gives DISP_E_BADINDEX.
struct COM_INTERFACE(ILayerExtensions, IUnknown, "BB6A78CA-9C28-4F75-899F-DFF65174082C") {
  virtual HRESULT get_ExtensionCount(LONG* count) = 0;
  virtual HRESULT get_Extension(LONG index, IUnknown** extension) = 0;
  virtual HRESULT AddExtension(IUnknown* extension) = 0;
  virtual HRESULT RemoveExtension(LONG index) = 0;
};

/// The texts with which a host describes a layer before publishing it.
struct COM_INTERFACE(IPublishLayer, IUnknown, "7453C805-9D64-44A6-BF2F-73E477DCE18F") {
  virtual HRESULT get_Publishable(VARIANT_BOOL* publishable) = 0;
  virtual HRESULT get_LayerTypeName(BSTR* name) = 0;
  virtual HRESULT get_DataValid(VARIANT_BOOL* valid) = 0;
  /// Where the data comes from, in lines that start with `prefix` and end with CR LF.
  virtual HRESULT GetDataDetails(BSTR prefix, BSTR* text) = 0;
  virtual HRESULT PrepareForPublishing() = 0;
};

/// A temporary layer deletes its dataset when it is destroyed.
struct COM_INTERFACE(ITemporaryLayer, IUnknown, "FCEFF094-8E6A-4972-9BB4-429C71B07289") {
  virtual HRESULT put_Temporary(VARIANT_BOOL temporary) = 0;
  virtual HRESULT get_Temporary(VARIANT_BOOL* temporary) = 0;
};

struct COM_INTERFACE(ISecureLayer, IUnknown, "D047A6A9-D445-4921-A1E9-72D8B8A2813A") {
  /// No layer of this library can be secured: E_NOTIMPL.
  virtual HRESULT Secure() = 0;
};

/// Makes room for symbols: features just outside an area can still reach into it.
struct COM_INTERFACE(ILayerSymbologyExtents, IUnknown, "02CBDA2F-D2E8-4B28-AF9C-71CB096213E1") {
  /// Grows `region` in place by the largest symbol. A null argument gives E_INVALIDARG.
  virtual HRESULT ExpandRegionForSymbols(IDisplay* display, IGeometry* region) = 0;
};
