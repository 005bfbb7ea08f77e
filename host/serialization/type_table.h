#pragma once

#include <unordered_map>

#include "plotra/class_ids.h"
#include "qvcore/object.h"

namespace quor::host {

/// How deeply objects may nest in a document.
inline constexpr int kMaxDocumentDepth = 64;

/// The classes for which the type names of a document stand.
class TypeTable {
 public:
  HRESULT Register(BSTR type_name, REFCLSID class_id) try { return Store(classes_[type_name], class_id); }
  CATCH_RETURN()

  /// E_FAIL for an unknown type.
  template <class I>
  HRESULT Create(const String& type_name, ComPtr<I>& object) const {
    const auto found = classes_.find(type_name);
    return found != classes_.end() ? QvCreateInstance(found->second, object) : E_FAIL;
  }

 private:
  std::unordered_map<String, CLSID> classes_{
      {L"SimpleRenderer", CLSID_SimpleRenderer},           {L"UniqueValueRenderer", CLSID_UniqueValueRenderer},
      {L"UniqueValueInfo", CLSID_UniqueValueInfo},         {L"ArrayOfUniqueValueInfo", CLSID_UniqueValueInfos},
      {L"ClassBreaksRenderer", CLSID_ClassBreaksRenderer}, {L"ClassBreakInfo", CLSID_ClassBreakInfo},
      {L"ArrayOfClassBreakInfo", CLSID_ClassBreakInfos},
  };
};

}  // namespace quor::host
