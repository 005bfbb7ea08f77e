/*
 * Offers the JSON conversion as a COM class; the types registered here by name serve reading, not
 * writing.
 */
#pragma once

#include "host/serialization/type_table.h"
#include "plotra/host/serialization.h"

namespace quor::host {

class JSONSerializer final : public Object<JSONSerializer, IJSONSerializer> {
 public:
  static constexpr CLSID kClassID = CLSID_JSONSerializer;

  HRESULT RegisterType(BSTR type_name, REFCLSID class_id) override { return types_.Register(type_name, class_id); }
  HRESULT WriteToString(IUnknown* object, IPropertySet* options, BSTR* json) override;
  HRESULT ReadFromString(BSTR json, IPropertySet* options, IUnknown* object) override;

 private:
  // ReadFromString copies it, so a read in progress keeps the types it began with.
  TypeTable types_;
};

}  // namespace quor::host
