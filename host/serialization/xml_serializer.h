#pragma once

#include "host/serialization/type_table.h"
#include "plotra/host/serialization.h"

namespace quor::host {

class XMLSerializer final : public Object<XMLSerializer, IXMLSerializer> {
 public:
  static constexpr CLSID kClassID = CLSID_XMLSerializer;

  XMLSerializer();

  HRESULT RegisterType(BSTR type_name, REFCLSID class_id) override { return types_.Register(type_name, class_id); }
  HRESULT WriteToString(IUnknown* object, BSTR document_namespace, BSTR* xml) override;
  HRESULT ReadFromString(BSTR xml, IUnknown** object) override;

 private:
  TypeTable types_;
};

}  // namespace quor::host
