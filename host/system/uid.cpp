#include "host/system/uid.h"

#include "host/system/stream_versions.h"

namespace quor::host {

HRESULT Uid::get_Value(VARIANT* value) try { return Answer(value, GuidToText(guid_).View()); }
CATCH_RETURN()

HRESULT Uid::put_Value(VARIANT value) {
  GUID guid{};
  if (value.vt != VT_BSTR || !value.bstrVal || FAILED(IIDFromString(value.bstrVal, &guid))) return E_INVALIDARG;
  return SetGuid(&guid, 0);
}

HRESULT Uid::Compare(IUID* other, VARIANT_BOOL* equal) {
  const auto value = As<IUIDValue>(other);
  GUID guid{};
  LONG subtype = 0;
  return Answer(equal, value && SUCCEEDED(value->GetGuid(&guid, &subtype)) && guid == guid_ && subtype == subtype_);
}

HRESULT Uid::SetGuid(const GUID* guid, LONG subtype) {
  RETURN_IF_NULL(guid);
  guid_ = *guid;
  subtype_ = subtype;
  return S_OK;
}

HRESULT Uid::GetGuid(GUID* guid, LONG* subtype) {
  if (subtype) *subtype = subtype_;
  return Answer(guid, guid_);
}

HRESULT Uid::Save(IStream* stream, BOOL /*clear_dirty*/) {
  return StreamWriter{stream, kOnlyStreamVersion}.Guid(guid_).Long(subtype_).Result();
}

HRESULT Uid::Load(IStream* stream) {
  return StreamReader{stream, kOnlyStreamVersion}.Guid(guid_).Long(subtype_).Result();
}

}  // namespace quor::host
