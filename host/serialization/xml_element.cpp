/*
 * Reads and writes one element of an XML document on behalf of the object it stands for. Write
 * passes the element to the object's Serialize, which can add children through the Add methods;
 * Read creates the object from the element's type and passes the element to Deserialize, which can
 * fetch children by index. Nested objects repeat this with an element of their own. An object
 * without IXMLSerialize is kept as its saved stream in Base64, and a form attribute marks this for
 * Read. The elements of one document share its ownership, which keeps the libxml2 nodes alive.
 */
#include "host/serialization/xml_element.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/serialization/base64.h"
#include "host/serialization/xml_text.h"
#include "host/system/streams.h"
#include "qvcore/stream.h"

namespace quor::host {
namespace {

constexpr char kSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";
constexpr char kTypePrefix[] = "types";
constexpr char kForm[] = "form";
constexpr char kStreamForm[] = "stream";
constexpr char kTextForm[] = "text";

/// Frees a text that libxml2 handed out.
std::string Take(xmlChar* text) {
  const ScopeExit release{[&] { xmlFree(text); }};
  // libxml2 answers null for a missing attribute, which thus reads like an empty one.
  return text ? reinterpret_cast<const char*>(text) : "";
}

std::string ContentOf(const xmlNode* node) { return Take(xmlNodeGetContent(node)); }
std::string FormOf(const xmlNode* node) { return Take(xmlGetNoNsProp(node, XmlChars(kForm))); }

HRESULT SetForm(xmlNode* node, const char* form) {
  return xmlSetProp(node, XmlChars(kForm), XmlChars(form)) ? S_OK : E_OUTOFMEMORY;
}

std::string SchemaAttribute(const xmlNode* node, const char* name) {
  return Take(xmlGetNsProp(node, XmlChars(name), XmlChars(kSchemaInstance)));
}

HRESULT SetSchemaAttribute(xmlNode* node, const char* name, const std::string& value) {
  // AddRoot declares this namespace on the root, so the search upwards from a node finds it.
  xmlNs* schema = xmlSearchNsByHref(node->doc, node, XmlChars(kSchemaInstance));
  return xmlSetNsProp(node, schema, XmlChars(name), XmlChars(value)) ? S_OK : E_OUTOFMEMORY;
}

// Counts the node and all its ancestors, the document node included: the root has depth 2, so 63
// nested elements pass and the 64th fails.
bool TooDeep(const xmlNode* node) {
  int depth = 0;
  for (; node; node = node->parent) ++depth;
  return depth > kMaxDocumentDepth;
}

/// The shortest text that reads back as `value`, with XML Schema's words for what is not finite.
std::string NumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  char text[32];
  return {text, std::to_chars(std::begin(text), std::end(text), value).ptr};
}

}  // namespace

XmlElement::XmlElement(std::shared_ptr<XmlDocument> document, xmlNode* node)
    : document_(std::move(document)), node_(node) {
  // Only elements are listed, so white space and comments do not shift the indexes. AddChild
  // extends this list along with the tree.
  for (xmlNode* child = xmlFirstElementChild(node); child; child = xmlNextElementSibling(child)) {
    children_.push_back(child);
  }
}

xmlNode* XmlElement::AddRoot(XmlDocument& document, const String& uri) {
  xmlNode* root = xmlNewDocNode(document.tree.get(), nullptr, XmlChars("Object"), nullptr);
  if (!root) throw std::bad_alloc{};
  xmlDocSetRootElement(document.tree.get(), root);
  // The null prefix makes this the default namespace, which children created without one of their
  // own inherit.
  xmlSetNs(root, xmlNewNs(root, XmlChars(ToUtf8(uri)), nullptr));
  xmlNewNs(root, XmlChars(kSchemaInstance), XmlChars("xsi"));
  return root;
}

HRESULT XmlElement::Write(IUnknown* object) {
  // Keeps a null object apart from one that wrote no children; Read answers S_OK and null for it.
  if (!object) return SetSchemaAttribute(node_, "nil", "true");
  if (TooDeep(node_)) return E_FAIL;
  const auto serializable = As<IXMLSerialize>(object);
  if (!serializable) return WriteAsStream(object);
  RETURN_IF_FAILED(serializable->Serialize(this));
  // Comes after Serialize, so that a type name set during that call is still written.
  return WriteType();
}

HRESULT XmlElement::Read(const String& default_type, IUnknown** object) {
  RETURN_IF_NULL(object);
  *object = nullptr;
  if (SchemaAttribute(node_, "nil") == "true") return S_OK;
  if (TooDeep(node_)) return E_FAIL;
  if (FormOf(node_) == kStreamForm) return ReadAsStream(object);

  const std::string type = SchemaAttribute(node_, "type");
  // Drops the prefix: types:Point gives Point. Without a colon find answers npos, and adding 1
  // wraps to 0, so the whole name stays.
  const String local_type = String::FromUtf8(type.substr(type.find(':') + 1));
  ComPtr<IXMLSerialize> serializable;
  RETURN_IF_FAILED(document_->types.Create(type.empty() ? default_type : local_type, serializable));
  RETURN_IF_FAILED(serializable->Deserialize(this));
  return AnswerAs(object, serializable);
}

HRESULT XmlElement::get_DocumentNamespace(BSTR* uri) try { return Answer(uri, DocumentNamespace()); }
CATCH_RETURN()

HRESULT XmlElement::Find(BSTR name, LONG* index) try {
  const std::string wanted = ToUtf8(String{name});
  const auto found =
      std::ranges::find_if(children_, [&](const xmlNode* child) { return xmlStrEqual(child->name, XmlChars(wanted)); });
  if (found != children_.end()) return Answer(index, found - children_.begin());
  RETURN_IF_FAILED(Answer(index, -1));
  return S_FALSE;
}
CATCH_RETURN()

HRESULT XmlElement::GetString(LONG index, BSTR* value) try {
  if (!HasIndex(children_, index)) return E_INVALIDARG;
  if (xmlFirstElementChild(children_[index])) return E_FAIL;
  std::string text = ContentOf(children_[index]);
  // AddString stored text that XML cannot hold as the Base64 of its UTF-8 bytes.
  if (FormOf(children_[index]) == kTextForm) {
    const auto bytes = FromBase64(text);
    if (!bytes) return E_FAIL;
    text.assign(bytes->begin(), bytes->end());
  }
  return Answer(value, String::FromUtf8(text));
}
CATCH_RETURN()

HRESULT XmlElement::GetInteger(LONG index, LONG* value) { return GetNumber(index, value); }

HRESULT XmlElement::GetDouble(LONG index, double* value) { return GetNumber(index, value); }

HRESULT XmlElement::GetObjectAt(LONG index, BSTR /*type_namespace*/, BSTR type_name, IUnknown** object) try {
  // A type name means the same class in the namespaces of all versions.
  if (!HasIndex(children_, index)) return E_INVALIDARG;
  // The type name passed in serves only when the child carries no type attribute.
  return Make<XmlElement>(document_, children_[index])->Read(type_name, object);
}
CATCH_RETURN()

HRESULT XmlElement::AddString(BSTR name, BSTR value) try {
  const String text = value;
  const std::string bytes = ToUtf8(text);
  // XML 1.0 forbids most control characters even when escaped, so one unfit character sends the
  // whole text through Base64.
  if (std::ranges::all_of(text, IsXmlCharacter)) return AddChild(name, bytes);
  RETURN_IF_FAILED(AddChild(name, ToBase64({reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()})));
  return SetForm(children_.back(), kTextForm);
}
CATCH_RETURN()

HRESULT XmlElement::AddInteger(BSTR name, LONG value) try { return AddChild(name, std::to_string(value)); }
CATCH_RETURN()

HRESULT XmlElement::AddDouble(BSTR name, double value) try { return AddChild(name, NumberText(value)); }
CATCH_RETURN()

HRESULT XmlElement::AddObject(BSTR name, IUnknown* object) try {
  RETURN_IF_FAILED(AddChild(name, {}));
  return Make<XmlElement>(document_, children_.back())->Write(object);
}
CATCH_RETURN()

String XmlElement::DocumentNamespace() const {
  const xmlNs* root_namespace = xmlDocGetRootElement(node_->doc)->ns;
  // Take frees what it gets, so it is given a copy; the original still belongs to the document.
  return root_namespace ? String::FromUtf8(Take(xmlStrdup(root_namespace->href))) : String{};
}

HRESULT XmlElement::AddChild(BSTR name, const std::string& content) {
  if (!IsXmlName(name)) return E_INVALIDARG;
  const xmlChar* text = content.empty() ? nullptr : XmlChars(content);
  // Unlike xmlNewChild, xmlNewTextChild takes the text as it is and escapes signs such as & and <.
  // With a null namespace the child inherits its parent's.
  xmlNode* child = xmlNewTextChild(node_, nullptr, XmlChars(ToUtf8(String{name})), text);
  if (!child) return E_OUTOFMEMORY;
  children_.push_back(child);
  return S_OK;
}

HRESULT XmlElement::WriteType() {
  if (type_name_.empty()) return S_OK;
  const std::string name = ToUtf8(type_name_);
  // A name without a prefix stands for the document's own namespace; any other namespace is
  // declared on this element, giving for example types:Point.
  if (type_namespace_.empty() || type_namespace_ == DocumentNamespace()) return SetSchemaAttribute(node_, "type", name);
  if (!xmlNewNs(node_, XmlChars(ToUtf8(type_namespace_)), XmlChars(kTypePrefix))) return E_OUTOFMEMORY;
  return SetSchemaAttribute(node_, "type", kTypePrefix + (':' + name));
}

HRESULT XmlElement::WriteAsStream(IUnknown* object) {
  ComPtr<IStream> stream;
  std::vector<BYTE> bytes;
  RETURN_IF_FAILED(CreateMemoryStream(stream.Put()));
  RETURN_IF_FAILED(SaveObject(object, stream, FALSE));
  RETURN_IF_FAILED(ReadAllBytes(stream, bytes));
  xmlNodeAddContent(node_, XmlChars(ToBase64(bytes)));
  return SetForm(node_, kStreamForm);
}

HRESULT XmlElement::ReadAsStream(IUnknown** object) const {
  const auto bytes = FromBase64(ContentOf(node_));
  if (!bytes) return E_FAIL;
  const auto stream = Make<RecordHolder>();
  RETURN_IF_FAILED(stream->ImportFromMemory(bytes->data(), static_cast<LONG>(bytes->size())));
  return LoadObject(reinterpret_cast<void**>(object), IID_IUnknown, stream);
}

template <class Number>
HRESULT XmlElement::GetNumber(LONG index, Number* value) const try {
  if (!HasIndex(children_, index)) return E_INVALIDARG;
  const std::string text = ToUtf8(Trim(String::FromUtf8(ContentOf(children_[index]))));
  const char* end = text.data() + text.size();
  Number number{};
  const auto parsed = std::from_chars(text.data(), end, number);
  // The whole text must be the number: for a LONG, 1.5 stops at the point and 2147483648 is out of
  // range, and both fail.
  return parsed.ec == std::errc{} && parsed.ptr == end ? Answer(value, number) : E_FAIL;
}
CATCH_RETURN()

}  // namespace quor::host
