#include "companions/field_info_set.h"

#include <algorithm>

namespace quor::plotra {

namespace {

/// What the field info itself answers for IFieldInfo. A null entry gives null.
HRESULT HandOut(IFieldInfo* held, IFieldInfo** info) {
  *info = nullptr;
  return held ? held->QueryInterface(IID_IFieldInfo, reinterpret_cast<void**>(info)) : S_OK;
}

}  // namespace

HRESULT FieldInfoSet::get_FieldInfo(LONG index, IFieldInfo** info) {
  RETURN_IF_NULL(info);
  return HasIndex(entries_, index) ? HandOut(entries_[index].info, info) : E_INVALIDARG;
}

HRESULT FieldInfoSet::get_FieldName(LONG index, BSTR* name) {
  RETURN_IF_NULL(name);
  return HasIndex(entries_, index) ? Answer(name, entries_[index].name) : E_INVALIDARG;
}

HRESULT FieldInfoSet::Add(BSTR name, IFieldInfo* info) try {
  entries_.push_back({name, info});
  by_lower_name_.Insert(ToLower(entries_.back().name), info);
  return S_OK;
}
CATCH_RETURN()

HRESULT FieldInfoSet::Clear() {
  entries_.clear();
  by_lower_name_.RemoveAll();
  return S_OK;
}

HRESULT FieldInfoSet::Find(BSTR name, IFieldInfo** info) try {
  RETURN_IF_NULL(info);
  IFieldInfo* found = Indexed(name);
  return found ? HandOut(found, info) : E_INVALIDARG;
}
CATCH_RETURN()

HRESULT FieldInfoSet::Remove(BSTR name) try {
  const String wanted = name;
  IFieldInfo* info = Indexed(wanted);
  if (!info) return E_INVALIDARG;
  // Each entry from the first is compared by identity, and only then by name, so that removing one name of an info
  // that is listed under two never takes the other's entry.
  const auto found = std::ranges::find_if(entries_, [&](const Entry& entry) {
    return (entry.info.Get() == info || SameObject(entry.info, info)) && EqualsNoCase(entry.name, wanted);
  });
  if (found != entries_.end()) entries_.erase(found);
  by_lower_name_.Remove(ToLower(wanted));
  return S_OK;
}
CATCH_RETURN()

IFieldInfo* FieldInfoSet::Indexed(const String& name) const {
  IFieldInfo* const* info = by_lower_name_.Lookup(ToLower(name));
  return info ? *info : nullptr;
}

}  // namespace quor::plotra
