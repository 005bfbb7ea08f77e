#pragma once

#include "plotra/class_ids.h"
#include "plotra/coverage_annotation.h"
#include "plotra/layer.h"
#include "qvcore/object.h"
#include "resources/layer_texts.h"

namespace quor::plotra::covanno {

/// Makes a layer for each class of coverage annotation that it is given.
class VanthCoverageAnnotationLayerFactory final
    : public Object<VanthCoverageAnnotationLayerFactory,
                    NamedLayerFactory<StringId::AnnotationFactoryName, StringId::AnnotationCategory>,
                    ICoverageAnnotationLayerFactory> {
 public:
  static constexpr const CLSID& kClassID = CLSID_VanthCoverageAnnotationLayerFactory;
  static constexpr const wchar_t* kClassName = L"VanthCoverageAnnotationLayerFactory";

  // ILayerFactory
  /// Takes a feature class or its name. S_FALSE for what leads to no class.
  HRESULT CanCreate(IUnknown* source, VARIANT_BOOL* can) override;
  HRESULT Create(IUnknown* source, IEnumLayer** layers) override;

  // ICoverageAnnotationLayerFactory
  HRESULT CreateLayerFromDataset(IUnknown* context, IUnknown* container, BSTR name, ILayer** layer) override;
  HRESULT CreateLayerFromName(IUnknown* workspace, IUnknown* container, BSTR name, ILayer** layer) override;
  HRESULT Reserved() override { return E_NOTIMPL; }
};

}  // namespace quor::plotra::covanno
