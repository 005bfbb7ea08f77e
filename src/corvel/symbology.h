#pragma once

#include "corvel/facet.h"
#include "plotra/host/color.h"
#include "plotra/host/expression.h"
#include "plotra/host/geometry.h"
#include "plotra/host/system.h"
#include "plotra/layer.h"
#include "plotra/layer_drawing.h"
#include "plotra/layer_plugins.h"
#include "plotra/renderer.h"

namespace quor::plotra::corvel {

/// The renderer and the label classes, and what follows from the renderer's symbols.
class Symbology final : public CorvelFacet<ILayerSymbologyExtents, ILayerRefreshAdmin, IDisplayFilterManager> {
 public:
  explicit Symbology(Corvel& layer);

  // Each may be null.
  IFeatureRenderer* Renderer() const { return renderer_; }
  /// The label classes, if they have been made.
  ILabelClassCollection* LabelClasses() const { return label_classes_; }
  /// The extension of the bound class, if it has a say in drawing.
  ComPtr<IClassExtensionDraw> ClassExtension() const;
  /// The layer's own, else the selection environment's, else cyan.
  ComPtr<IColor> SelectionColor() const;

  /// Takes the renderer of the class's extension, else that of the best provider, else a simple one.
  void CreateDefaultRenderer();
  /// Gives the selection a symbol in the selection colour that suits the bound class.
  void CreateDefaultSelectionSymbol();
  /// Adds or removes the companion extension, as the renderer needs it or not.
  void SyncRendererExtension();

  // The layer's main interfaces hand these on.
  HRESULT putref_Renderer(IFeatureRenderer* renderer);
  HRESULT get_RendererPropertyPageClassID(IUID** uid);
  HRESULT put_RendererPropertyPageClassID(IUID* uid);
  HRESULT get_AnnotationPropertiesID(IUID** uid) { return Answer(uid, label_class_id_); }
  HRESULT putref_AnnotationPropertiesID(IUID* uid);
  HRESULT get_AnnotationProperties(ILabelClassCollection** properties);
  HRESULT putref_AnnotationProperties(ILabelClassCollection* properties);

  // ILayerSymbologyExtents
  HRESULT ExpandRegionForSymbols(IDisplay* display, IGeometry* region) override;

  // ILayerRefreshAdmin
  HRESULT get_NeedsRefresh(VARIANT_BOOL* needed) override;

  // IDisplayFilterManager
  HRESULT get_UsesFilter(VARIANT_BOOL* uses_filter) override;
  HRESULT putref_DisplayFilter(IUnknown* filter) override;
  HRESULT get_DisplayFilter(IUnknown** filter) override;

 private:
  friend Persistence;

  bool CreateRendererFromClassExtension();
  ComPtr<ILabelClass> CreateDefaultLabelClass() const;
  void GetSymbologyExtent(IGeometry* area, IDisplay* display) const;
  ComPtr<IGeometry> MakeSymbolSample(IDisplayTransformation* transformation) const;

  ComPtr<IFeatureRenderer> renderer_;
  CLSID property_page_{};
  ComPtr<ILabelClassCollection> label_classes_;
  ComPtr<IUID> label_class_id_;
};

}  // namespace quor::plotra::corvel
