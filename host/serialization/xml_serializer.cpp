#include "host/serialization/xml_serializer.h"

#include <libxml/parser.h>

#include <mutex>

#include "host/serialization/xml_element.h"
#include "host/serialization/xml_text.h"
#include "qvcore/xml_namespaces.h"

namespace quor::host {
namespace {

// Without XML_PARSE_NOENT and XML_PARSE_DTDLOAD, the parser opens nothing that a document names.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

std::shared_ptr<XmlDocument> Own(xmlDoc* tree, const TypeTable& types) {
  return std::make_shared<XmlDocument>(XmlDocument{{tree, xmlFreeDoc}, types});
}

}  // namespace

XMLSerializer::XMLSerializer() {
  static std::once_flag initialised;
  std::call_once(initialised, xmlInitParser);
}

HRESULT XMLSerializer::WriteToString(IUnknown* object, BSTR document_namespace, BSTR* xml) try {
  RETURN_IF_NULL(object, xml);
  *xml = nullptr;
  const auto document = Own(xmlNewDoc(XmlChars("1.0")), types_);
  if (!document->tree) return E_OUTOFMEMORY;
  xmlNode* root = XmlElement::AddRoot(*document, document_namespace ? document_namespace : c_bstr_xml_ns_quor);
  RETURN_IF_FAILED(Make<XmlElement>(document, root)->Write(object));

  xmlChar* text = nullptr;
  int size = 0;
  xmlDocDumpFormatMemoryEnc(document->tree.get(), &text, &size, "UTF-8", 1);
  const ScopeExit release{[&] { xmlFree(text); }};
  return text ? Answer(xml, String::FromUtf8(reinterpret_cast<const char*>(text))) : E_OUTOFMEMORY;
}
CATCH_RETURN()

HRESULT XMLSerializer::ReadFromString(BSTR xml, IUnknown** object) try {
  RETURN_IF_NULL(object);
  *object = nullptr;
  const auto document = Own(xmlReadDoc(XmlChars(ToUtf8(String{xml})), nullptr, "UTF-8", kParseOptions), types_);
  // No document of ours has a document type, whose entities could only do harm.
  if (!document->tree || document->tree->intSubset) return E_FAIL;
  xmlNode* root = xmlDocGetRootElement(document->tree.get());
  return Make<XmlElement>(document, root)->Read(String::FromUtf8(reinterpret_cast<const char*>(root->name)), object);
}
CATCH_RETURN()

}  // namespace quor::host
