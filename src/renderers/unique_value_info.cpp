/*
 * Stores one unique value's record in a binary stream or in XML and reads it back. In both forms
 * the value's text comes first, then the legend part through inherited helpers, then the count,
 * and a stream must be read in the order in which it was written. The user object and the user
 * data are part of neither form.
 */
#include "renderers/unique_value_info.h"

namespace quor::plotra {

HRESULT UniqueValueInfo::get_UserObject(IUnknown** object) {
  RETURN_IF_NULL(object);
  return user_object_ ? Answer(object, user_object_) : S_OK;
}

HRESULT UniqueValueInfo::Save(IStream* stream, BOOL clear_dirty) try {
  StreamWriter out{stream, clear_dirty};
  const SHORT version = WriteVersion(out);
  SaveLegend(out.Text(value_));
  // Load makes the same version test; a count written without it would be taken for whatever
  // follows the record in the stream.
  if (version >= kExtendedVersion) out.Long(count_);
  return out.Result();
}
CATCH_RETURN()

HRESULT UniqueValueInfo::Load(IStream* stream) try {
  StreamReader in{stream, kStreamVersions};
  LoadLegendAnew(in.Text(value_));
  if (in.Version() >= kExtendedVersion) in.Long(count_);
  return in.Result();
}
CATCH_RETURN()

HRESULT UniqueValueInfo::Serialize(IXMLSerializeData* data) try {
  XmlWriter out{data, c_bstr_xml_UniqueValueInfo};
  SerializeLegend(out.Text(c_bstr_xml_Value, value_));
  if (out.InNamespace(c_xml_ns_quor_101) && count_ > 0) out.Integer(c_bstr_xml_Count, count_);
  return out.Result();
}
CATCH_RETURN()

HRESULT UniqueValueInfo::Deserialize(IXMLSerializeData* data) try {
  RETURN_IF_NULL(data);
  // What the record held goes before the document is read.
  value_.clear();
  ForgetLegend();
  XmlReader in{data};
  value_ = in.Text(c_bstr_xml_Value).value_or(L"");
  DeserializeLegend(in);
  count_ = in.Integer(c_bstr_xml_Count).value_or(count_);
  return in.Result();
}
CATCH_RETURN()

}  // namespace quor::plotra
