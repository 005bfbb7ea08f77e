#pragma once

#include "plotra/class_ids.h"
#include "plotra/layer.h"
#include "qvcore/object.h"
#include "resources/layer_texts.h"
#include "resources/strings.h"

namespace quor::plotra::corvel {

/// Makes layers from the names of feature classes and their containers, and from the paths of shapefiles and layer
/// files. A source that fails is left out, and does not fail the call.
class CorvelFactory final
    : public Object<CorvelFactory, NamedLayerFactory<StringId::CorvelFactoryName, StringId::Feature>> {
 public:
  static constexpr const CLSID& kClassID = CLSID_CorvelFactory;
  static constexpr const wchar_t* kClassName = L"CorvelFactory";

  // ILayerFactory
  HRESULT CanCreate(IUnknown* source, VARIANT_BOOL* can) override;
  HRESULT Create(IUnknown* source, IEnumLayer** layers) override;
};

}  // namespace quor::plotra::corvel
