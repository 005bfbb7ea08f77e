#pragma once

#include "plotra/class_ids.h"
#include "plotra/layer.h"
#include "qvcore/object.h"
#include "resources/strings.h"

namespace quor::plotra::corvel {

/// Makes layers from the names of feature classes and their containers, and from the paths of shapefiles and layer
/// files. A source that fails is left out, and does not fail the call.
class CorvelFactory final : public Object<CorvelFactory, ILayerFactory> {
 public:
  static constexpr const CLSID& kClassID = CLSID_CorvelFactory;
  static constexpr const wchar_t* kClassName = L"CorvelFactory";

  // ILayerFactory
  HRESULT get_Name(BSTR* name) override { return Answer(name, name_); }
  HRESULT get_Category(BSTR* category) override;
  HRESULT get_NewLayers(IEnumLayer** /*layers*/) override { return E_NOTIMPL; }
  HRESULT CanCreate(IUnknown* source, VARIANT_BOOL* can) override;
  HRESULT Create(IUnknown* source, IEnumLayer** layers) override;

 private:
  const String name_ = Text(StringId::CorvelFactoryName);
};

}  // namespace quor::plotra::corvel
