#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <vector>

#include "host/serialization/type_table.h"
#include "plotra/host/serialization.h"

namespace quor::host {

/// What the elements of one document share.
struct XmlDocument {
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> tree;
  TypeTable types;
};

/// The element of one object.
///
/// It names its type in xsi:type, and is xsi:nil for no object. The attribute `form` marks content in Base64: "stream"
/// for an object without an XML form, and "text" for a text with characters that XML cannot hold.
class XmlElement final : public Object<XmlElement, IXMLSerializeData> {
 public:
  XmlElement(std::shared_ptr<XmlDocument> document, xmlNode* node);

  /// Makes the root of an empty document.
  static xmlNode* AddRoot(XmlDocument& document, const String& uri);

  /// Fills the element from `object`, which may be null.
  HRESULT Write(IUnknown* object);
  /// Makes the element's object; `default_type` applies when the element names no type.
  HRESULT Read(const String& default_type, IUnknown** object);

  HRESULT get_DocumentNamespace(BSTR* uri) override;
  HRESULT put_TypeName(BSTR name) override { return Store(type_name_, name); }
  HRESULT put_TypeNamespace(BSTR uri) override { return Store(type_namespace_, uri); }
  HRESULT get_ElementCount(LONG* count) override { return Answer(count, children_.size()); }
  HRESULT Find(BSTR name, LONG* index) override;
  HRESULT GetString(LONG index, BSTR* value) override;
  HRESULT GetInteger(LONG index, LONG* value) override;
  HRESULT GetDouble(LONG index, double* value) override;
  HRESULT GetObjectAt(LONG index, BSTR type_namespace, BSTR type_name, IUnknown** object) override;
  HRESULT AddString(BSTR name, BSTR value) override;
  HRESULT AddInteger(BSTR name, LONG value) override;
  HRESULT AddDouble(BSTR name, double value) override;
  HRESULT AddObject(BSTR name, IUnknown* object) override;

 private:
  String DocumentNamespace() const;
  HRESULT AddChild(BSTR name, const std::string& content);
  HRESULT WriteType();
  HRESULT WriteAsStream(IUnknown* object);
  HRESULT ReadAsStream(IUnknown** object) const;

  template <class Number>
  HRESULT GetNumber(LONG index, Number* value) const;

  std::shared_ptr<XmlDocument> document_;
  xmlNode* node_;
  std::vector<xmlNode*> children_;
  String type_name_;
  String type_namespace_;
};

}  // namespace quor::host
