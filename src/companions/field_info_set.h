#pragma once

#include <vector>

#include "plotra/class_ids.h"
#include "plotra/field_info_set.h"
#include "plotra/host/field_info.h"
#include "qvcore/hash_table.h"
#include "qvcore/object.h"

namespace quor::plotra {

class FieldInfoSet final : public Object<FieldInfoSet, IFieldInfoSet> {
 public:
  static constexpr CLSID kClassID = CLSID_FieldInfoSet;
  static constexpr const wchar_t* kClassName = L"FieldInfoSet";

  // IFieldInfoSet
  HRESULT get_Count(LONG* count) override { return Answer(count, entries_.size()); }
  HRESULT get_FieldInfo(LONG index, IFieldInfo** info) override;
  HRESULT get_FieldName(LONG index, BSTR* name) override;
  HRESULT Add(BSTR name, IFieldInfo* info) override;
  HRESULT Clear() override;
  HRESULT Find(BSTR name, IFieldInfo** info) override;
  HRESULT Remove(BSTR name) override;

 private:
  struct Entry {
    String name;
    ComPtr<IFieldInfo> info;
  };

  /// Null when the name is absent or was added without an info.
  IFieldInfo* Indexed(const String& name) const;

  std::vector<Entry> entries_;
  // The entry of the newest Add of a name holds the info's one reference; the index borrows it.
  StringHashMap<IFieldInfo*> by_lower_name_;
};

}  // namespace quor::plotra
