/*
 * Writes and reads the named elements of a serialised object and chooses XML namespaces. Both
 * classes ask Ok() before they touch the data and pass results to Check, so one failure turns the
 * remaining calls into no-ops and a chain of writes can be tested once at its end. The reader
 * looks up an element's index by name, then reads at that index.
 */
#include "orlan/xml.h"

#include <algorithm>

namespace quor {

String XmlNamespaceUtil::GetDocumentNamespace(IXMLSerializeData* data) {
  const String uri = Get(data, &IXMLSerializeData::get_DocumentNamespace);
  return uri.empty() ? String{c_bstr_xml_ns_quor} : uri;
}

const wchar_t* XmlNamespaceUtil::MapVersionToNamespace(quorTelvarVersion version) {
  static constexpr const wchar_t* kByVersion[] = {c_xml_ns_quor_90, c_xml_ns_quor_90, c_xml_ns_quor_92,
                                                  c_xml_ns_quor_93, c_xml_ns_quor_10, c_xml_ns_quor_101,
                                                  c_xml_ns_quor_103};
  // The clamp keeps the index inside the table, so a version above quorTelvarVersion6 gets the
  // last entry. A further version needs both an entry and a new upper bound.
  return kByVersion[std::clamp(version, quorTelvarVersion0, quorTelvarVersion6)];
}

// The document's namespace is looked up only when the caller passes none.
XmlWriter::XmlWriter(IXMLSerializeData* data, const String& type_name, const wchar_t* type_namespace)
    : XmlState(data), document_namespace_(type_namespace ? String{} : XmlNamespaceUtil::GetDocumentNamespace(data)) {
  if (Ok()) Check(data_->put_TypeName(BString{type_name}));
  if (Ok()) Check(data_->put_TypeNamespace(BString{type_namespace ? type_namespace : document_namespace_.c_str()}));
}

XmlWriter& XmlWriter::Text(const wchar_t* name, const String& text) {
  if (Ok()) Check(data_->AddString(BString{name}, BString{text}));
  return *this;
}

XmlWriter& XmlWriter::Integer(const wchar_t* name, LONG value) {
  if (Ok()) Check(data_->AddInteger(BString{name}, value));
  return *this;
}

XmlWriter& XmlWriter::Double(const wchar_t* name, double value) {
  if (Ok()) Check(data_->AddDouble(BString{name}, value));
  return *this;
}

XmlWriter& XmlWriter::Object(const wchar_t* name, IUnknown* object) {
  if (Ok()) Check(data_->AddObject(BString{name}, As<IUnknown>(object)));
  return *this;
}

bool XmlReader::Find(const wchar_t* name, LONG& index) const {
  // Only S_OK counts as found. The result does not go to Check, so an absent element leaves the
  // reader usable for the next one.
  return Ok() && data_->Find(BString{name}, &index) == S_OK;
}

// The reader method is passed in, so both number types share one path. An empty result sets an
// absent element apart from a stored 0.
template <class T>
std::optional<T> XmlReader::Number(const wchar_t* name, HRESULT (IXMLSerializeData::*read)(LONG, T*)) {
  LONG index = 0;
  if (!Find(name, index)) return std::nullopt;
  T value{};
  Check((data_->*read)(index, &value));
  return Ok() ? std::optional{value} : std::nullopt;
}

std::optional<LONG> XmlReader::Integer(const wchar_t* name) { return Number(name, &IXMLSerializeData::GetInteger); }

std::optional<double> XmlReader::Double(const wchar_t* name) { return Number(name, &IXMLSerializeData::GetDouble); }

std::optional<String> XmlReader::Text(const wchar_t* name) {
  LONG index = 0;
  if (!Find(name, index)) return std::nullopt;
  BString text;
  Check(data_->GetString(index, text.Put()));
  return Ok() ? std::optional{String{text}} : std::nullopt;
}

ComPtr<IUnknown> XmlReader::Object(const wchar_t* name, const wchar_t* type_name) {
  LONG index = 0;
  if (!Find(name, index)) return nullptr;
  ComPtr<IUnknown> object;
  // The namespace asked for is a fixed one, not the document's own; `type_name` may be null.
  Check(
      data_->GetObjectAt(index, BString{c_bstr_xml_ns_quor}, type_name ? BString{type_name} : BString{}, object.Put()));
  return Ok() ? object : nullptr;
}

}  // namespace quor
