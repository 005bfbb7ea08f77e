#pragma once

#include "corvel/facet.h"
#include "plotra/host/expression.h"
#include "plotra/host/system.h"
#include "plotra/renderer.h"

namespace quor::plotra::corvel {

/// The renderer and the label classes.
class Symbology final : public CorvelFacet<IUnknown> {  // PENDING corvel-draw
 public:
  using CorvelFacet::CorvelFacet;

  // Each may be null.
  IFeatureRenderer* Renderer() const { return renderer_; }
  /// The label classes, if they have been made.
  ILabelClassCollection* LabelClasses() const { return label_classes_; }

  void CreateDefaultRenderer() {}         // PENDING corvel-draw
  void CreateDefaultSelectionSymbol() {}  // PENDING corvel-draw
  void SyncRendererExtension() {}         // PENDING corvel-draw

  // The layer's main interfaces hand these on.
  HRESULT putref_Renderer(IFeatureRenderer* renderer) { return Store(renderer_, renderer); }  // PENDING corvel-draw
  HRESULT get_RendererPropertyPageClassID(IUID** uid) { return Answer(uid, nullptr); }        // PENDING corvel-draw
  HRESULT put_RendererPropertyPageClassID(IUID*) { return S_OK; }                             // PENDING corvel-draw
  HRESULT get_AnnotationPropertiesID(IUID** uid) { return Answer(uid, label_class_id_); }
  HRESULT putref_AnnotationPropertiesID(IUID* uid) { return Store(label_class_id_, uid); }  // PENDING corvel-draw
  HRESULT get_AnnotationProperties(ILabelClassCollection** out) {
    return Answer(out, label_classes_);
  }  // PENDING corvel-draw
  HRESULT putref_AnnotationProperties(ILabelClassCollection* in) {
    return Store(label_classes_, in);
  }                                                                       // PENDING corvel-draw
  HRESULT ExpandRegionForSymbols(IDisplay*, IGeometry*) { return S_OK; }  // PENDING corvel-draw

 private:
  friend Persistence;

  ComPtr<IFeatureRenderer> renderer_;
  CLSID property_page_{};
  ComPtr<ILabelClassCollection> label_classes_;
  ComPtr<IUID> label_class_id_;  // PENDING corvel-draw: starts as CLSID_LabelClass
};

}  // namespace quor::plotra::corvel
