#pragma once

#include "plotra/class_ids.h"
#include "plotra/layer.h"
#include "qvcore/object.h"
#include "resources/layer_texts.h"

namespace quor::plotra::topology {

/// Makes a layer for each topology of a feature dataset's name. For the name of one topology it also offers to add the
/// classes that take part.
class VanthTopologyLayerFactory final
    : public Object<VanthTopologyLayerFactory,
                    NamedLayerFactory<StringId::TopologyFactoryName, StringId::TopologyFactoryName>> {
 public:
  static constexpr const CLSID& kClassID = CLSID_VanthTopologyLayerFactory;
  static constexpr const wchar_t* kClassName = L"VanthTopologyLayerFactory";

  // ILayerFactory
  HRESULT CanCreate(IUnknown* source, VARIANT_BOOL* can) override;
  /// E_UNEXPECTED for a name of any other kind; E_FAIL for a topology's name that does not open to one.
  HRESULT Create(IUnknown* source, IEnumLayer** layers) override;
};

}  // namespace quor::plotra::topology
