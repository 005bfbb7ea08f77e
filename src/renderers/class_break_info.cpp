#include "renderers/class_break_info.h"

namespace quor::plotra {

HRESULT ClassBreakInfo::Save(IStream* stream, BOOL clear_dirty) try {
  StreamWriter out{stream, clear_dirty};
  const SHORT version = WriteVersion(out);
  SaveLegend(out.Double(maximum_));
  if (version >= kExtendedVersion) out.Double(minimum_);
  return out.Result();
}
CATCH_RETURN()

HRESULT ClassBreakInfo::Load(IStream* stream) try {
  StreamReader in{stream, kStreamVersions};
  LoadLegend(in.Double(maximum_));
  if (in.Version() >= kExtendedVersion) in.Double(minimum_);
  return in.Result();
}
CATCH_RETURN()

HRESULT ClassBreakInfo::Serialize(IXMLSerializeData* data) try {
  XmlWriter out{data, c_bstr_xml_ClassBreakInfo};
  SerializeLegend(out.Double(c_bstr_xml_ClassMaximumValue, maximum_));
  if (!out.InNamespace(c_xml_ns_quor_101)) out.Double(c_bstr_xml_ClassMinimumValue, minimum_);
  return out.Result();
}
CATCH_RETURN()

HRESULT ClassBreakInfo::Deserialize(IXMLSerializeData* data) try {
  RETURN_IF_NULL(data);
  XmlReader in{data};
  maximum_ = in.Double(c_bstr_xml_ClassMaximumValue).value_or(maximum_);
  DeserializeLegend(in);
  minimum_ = in.Double(c_bstr_xml_ClassMinimumValue).value_or(minimum_);
  return in.Result();
}
CATCH_RETURN()

}  // namespace quor::plotra
