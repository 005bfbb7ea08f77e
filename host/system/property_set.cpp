#include "host/system/property_set.h"

#include <algorithm>

#include "host/system/stream_versions.h"

namespace quor::host {

HRESULT PropertySet::GetProperty(BSTR name, VARIANT* value) try {
  RETURN_IF_FAILED(Answer(value, Variant{}));
  const LONG index = IndexOf(name);
  return HasIndex(values_, index) ? Answer(value, values_[index]) : E_INVALIDARG;
}
CATCH_RETURN()

HRESULT PropertySet::GetAllProperties(VARIANT* names, VARIANT* values) try {
  RETURN_IF_NULL(names, values);
  Variant all_names = MakeVariantArray(names_);
  SafeArray{VT_VARIANT, values_.data(), values_.size()}.CopyToVariant(values);
  *names = all_names.Detach();
  return S_OK;
}
CATCH_RETURN()

HRESULT PropertySet::SetProperty(BSTR name, VARIANT value) try {
  Set(name, value);
  return S_OK;
}
CATCH_RETURN()

HRESULT PropertySet::RemoveProperty(BSTR name) try {
  const LONG index = IndexOf(name);
  if (!HasIndex(names_, index)) return S_FALSE;
  names_.erase(names_.begin() + index);
  values_.erase(values_.begin() + index);
  return S_OK;
}
CATCH_RETURN()

HRESULT PropertySet::Save(IStream* stream, BOOL clear_dirty) try {
  StreamWriter out{stream, kOnlyStreamVersion, clear_dirty};
  out.Count(names_.size());
  for (size_t i = 0; i < names_.size(); ++i) out.Text(names_[i]).Value(values_[i]);
  return out.Result();
}
CATCH_RETURN()

HRESULT PropertySet::Load(IStream* stream) try {
  names_.clear();
  values_.clear();
  StreamReader in{stream, kOnlyStreamVersion};
  in.List([&] {
    String name;
    Variant value;
    if (in.Text(name).Value(value).Ok()) Set(std::move(name), std::move(value));
  });
  return in.Result();
}
CATCH_RETURN()

LONG PropertySet::IndexOf(const String& name) const {
  const auto found = std::ranges::find_if(names_, [&](const String& known) { return EqualsNoCase(known, name); });
  return static_cast<LONG>(found - names_.begin());
}

void PropertySet::Set(String name, Variant value) {
  const LONG index = IndexOf(name);
  if (!HasIndex(names_, index)) {
    values_.resize(names_.size() + 1);
    names_.push_back(std::move(name));
  }
  values_[index] = std::move(value);
}

}  // namespace quor::host
