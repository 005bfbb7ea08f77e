/// What a host may plug into a feature layer: extensions, renderers of its own, and makers of renderers and layers.
/// All are optional.
#pragma once

#include "plotra/com.h"
#include "plotra/host/display.h"

struct IArray;
struct IColor;
struct ICorvel;
struct IFeatureRenderer;
struct IFeatureWorkspace;
struct IFields;
struct ILayer;
struct IName;
struct IQueryFilter;
struct IUID;

/// A layer extension that takes part in drawing. Its results are ignored.
struct COM_INTERFACE(ILayerExtensionDraw, IUnknown, "681C8DDC-0F37-42E2-9CBB-CA614E0BC6E5") {
  virtual HRESULT BeforeDraw(ILayer* layer, quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) = 0;
  /// Follows only a phase that was drawn to its end.
  virtual HRESULT AfterDraw(ILayer* layer, quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) = 0;
};

/// A layer extension with data of its own, which moves with the layer's.
struct COM_INTERFACE(ILayerExtensionSource, IUnknown, "E89F2D52-64D3-11D4-80F0-00C04FA0ADF8") {
  virtual HRESULT put_RelativeBasePath(BSTR path) = 0;
  /// The layer has opened its stored name with this context.
  virtual HRESULT ConnectStoredName(IName* context, VARIANT_BOOL* connected) = 0;
};

/// Marks a renderer that needs a `RendererCompanionExtension` on its layer for as long as it is the layer's renderer.
struct COM_INTERFACE(IExtensionRenderer, IUnknown, "C2E6E3EA-6057-4DAF-9D54-A84B2A589307") {};
struct COM_INTERFACE(IRendererCompanionExtension, IUnknown, "C43D311E-0345-48F3-B4B8-F70F682382BC") {};
COM_CLASS(RendererCompanionExtension, "DE7C3791-49E4-48EA-BFE3-7363DD47CD49");

/// A renderer that draws the selection phase by itself, in a colour that the layer gives it first.
struct COM_INTERFACE(ISelectionColorRenderer, IUnknown, "A0439F35-1298-48C4-B536-985AC09F8E30") {
  virtual HRESULT putref_SelectionColor(IColor* color) = 0;
};

/// What a renderer remembers of the selection.
struct COM_INTERFACE(IRendererSelectionCache, IUnknown, "983F08CC-EF24-4AAA-81B9-F0C3E70F3021") {
  virtual HRESULT Invalidate() = 0;
};

/// A renderer whose cache the layer invalidates at each change of the selection.
struct COM_INTERFACE(ISelectionCachingRenderer, IUnknown, "40D5B886-943F-4DD1-A2FA-DDE95D80F335") {
  /// May be null.
  virtual HRESULT get_SelectionCache(IRendererSelectionCache** cache) = 0;
};

/// A renderer that identifies in place of its layer.
struct COM_INTERFACE(IRendererIdentify, IUnknown, "1A0D44B6-6D18-41AE-B22B-AEB2A5B38E67") {
  /// S_FALSE when it finds nothing.
  virtual HRESULT Identify(ICorvel* layer, IQueryFilter* filter, IDisplay* display, ITrackCancel* cancel,
                           IArray** results) = 0;
};

/// Marks an identifying renderer after whose S_FALSE the layer searches by itself.
struct COM_INTERFACE(IPartialIdentifyRenderer, IUnknown, "22A98367-C48D-11D3-9F7A-00C04F6BC709") {};

/// A renderer that reads a second source of data.
struct COM_INTERFACE(ISourcedRenderer, IUnknown, "9C7776B7-0421-11D4-9F7C-00C04F6BC709") {
  /// When the source answers `IDataLayer`, it gets the layer's relative base path before the layer is saved.
  virtual HRESULT get_Source(IUnknown** source) = 0;
};

/// A layer of the host's that draws through a renderer.
struct COM_INTERFACE(IRenderedLayer, IUnknown, "D02371C7-35F7-11D2-B1F2-00C04F8EDEFF") {
  virtual HRESULT get_Renderer(IUnknown** renderer) = 0;
};

/// The extension of a feature class that has a say in how the class is drawn.
struct COM_INTERFACE(IClassExtensionDraw, IUnknown, "AE0603C6-A98B-11D2-AADA-00C04FA37B82") {
  /// The fields that every draw must fetch. May be null.
  virtual HRESULT get_RequiredFields(IFields** fields) = 0;
  /// The renderer that a new layer starts with, as VT_UNKNOWN or VT_DISPATCH.
  virtual HRESULT get_Renderer(VARIANT* renderer) = 0;
  virtual HRESULT get_RendererPropertyPage(IUID** page) = 0;
  virtual HRESULT get_HasRenderer(VARIANT_BOOL* has_renderer) = 0;
};

/// Gives a newly bound layer its renderer. Of the providers that can, the first with the highest priority is asked.
struct COM_INTERFACE(IDefaultRendererProvider, IUnknown, "953D1A95-5411-4EE5-8DB9-A87E80F9C551") {
  virtual HRESULT CanProvide(ICorvel* layer, VARIANT_BOOL* can) = 0;
  /// A provider at -1 or below is never asked.
  virtual HRESULT get_Priority(double* priority) = 0;
  /// Sets the renderer on `layer`.
  virtual HRESULT CreateRenderer(ICorvel* layer) = 0;
};
COM_CATEGORY(DefaultRendererProviders, "7480BE41-EEA1-4E16-858C-B2AB6C92F720");

/// Makes the layer of a feature class that holds annotation.
struct COM_INTERFACE(IAnnotationLayerMaker, IUnknown, "34B2EF85-F4AC-11D1-A245-080009B6F22B") {
  /// `container` may be null.
  virtual HRESULT OpenAnnotationLayer(IFeatureWorkspace* workspace, IUnknown* container, BSTR class_name,
                                      ILayer** layer) = 0;
};
COM_CLASS(AnnotationLayerMaker, "34B2EF87-F4AC-11D1-A245-080009B6F22B");

/// The host's layer for dimension features. It answers `ICorvel`.
COM_CLASS(DimensionLayer, "F1E27E32-0CA7-11D4-80D7-00C04F601565");
/// The host's own feature layer, which the layer factory tries before `Corvel`. It answers `ICorvel`.
COM_CLASS(PreferredFeatureLayer, "38A453F9-F002-4E8B-888E-D403875F5A9C");
