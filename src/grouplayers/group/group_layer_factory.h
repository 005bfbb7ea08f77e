#pragma once

#include "plotra/class_ids.h"
#include "plotra/layer.h"
#include "qvcore/object.h"
#include "resources/layer_texts.h"

namespace quor::plotra {

/// Offers a new, empty group. It makes nothing from a source.
class GroupLayerFactory final
    : public Object<GroupLayerFactory, NamedLayerFactory<StringId::GroupLayerType, StringId::ContainerCategory>> {
 public:
  static constexpr CLSID kClassID = CLSID_GroupLayerFactory;
  static constexpr const wchar_t* kClassName = L"GroupLayerFactory";

  // ILayerFactory
  HRESULT get_NewLayers(IEnumLayer** layers) override;
  HRESULT CanCreate(IUnknown* source, VARIANT_BOOL* can) override;
  HRESULT Create(IUnknown* /*source*/, IEnumLayer** /*layers*/) override { return E_NOTIMPL; }
};

}  // namespace quor::plotra
