// Mix-ins for what layers and their factories answer from the string table.
#pragma once

#include "plotra/layer.h"
#include "qvcore/object.h"
#include "resources/strings.h"

namespace quor::plotra {

/// A layer that can be published as it is. It adds whether its data is there, and where.
template <StringId kTypeName>
class PublishedAs : public Implements<IPublishLayer> {
 public:
  HRESULT get_Publishable(VARIANT_BOOL* publishable) override { return Answer(publishable, true); }
  HRESULT get_LayerTypeName(BSTR* name) override { return AnswerText(name, kTypeName); }
  HRESULT PrepareForPublishing() override { return S_OK; }
};

/// A factory adds the sources that it takes. Most make no layer without one.
template <StringId kName, StringId kCategory>
class NamedLayerFactory : public Implements<ILayerFactory> {
 public:
  HRESULT get_Name(BSTR* name) override { return AnswerText(name, kName); }
  HRESULT get_Category(BSTR* category) override { return AnswerText(category, kCategory); }
  HRESULT get_NewLayers(IEnumLayer** /*layers*/) override { return E_NOTIMPL; }
};

}  // namespace quor::plotra
