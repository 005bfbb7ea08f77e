#pragma once

#include <vector>

#include "plotra/host/system.h"
#include "qvcore/clone.h"

namespace quor::host {

class PropertySet final : public Object<PropertySet, IPropertySet, QVClone> {
 public:
  static constexpr CLSID kClassID = CLSID_PropertySet;

  HRESULT get_Count(LONG* count) override { return Answer(count, names_.size()); }
  HRESULT GetProperty(BSTR name, VARIANT* value) override;
  HRESULT GetAllProperties(VARIANT* names, VARIANT* values) override;
  HRESULT SetProperty(BSTR name, VARIANT value) override;
  HRESULT RemoveProperty(BSTR name) override;

  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT Load(IStream* stream) override;

 private:
  /// The count when the name is not there.
  LONG IndexOf(const String& name) const;
  void Set(String name, Variant value);

  StringArray names_;
  std::vector<Variant> values_;  // parallel to names_
};

}  // namespace quor::host
