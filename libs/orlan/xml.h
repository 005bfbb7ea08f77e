// Lets Serialize and Deserialize read as lists of elements. After the first failure, every further step does nothing.
#pragma once

#include <optional>

#include "plotra/host/serialization.h"
#include "plotra/host/symbol.h"
#include "qvcore/object.h"
#include "qvcore/result.h"
#include "qvcore/xml_namespaces.h"

namespace quor {

/// An element holds a keyword that the schema does not know.
inline constexpr HRESULT kXmlErrorUnknownKeyword = static_cast<HRESULT>(0x80043066);

namespace XmlNamespaceUtil {
String GetDocumentNamespace(IXMLSerializeData* data);
const wchar_t* MapVersionToNamespace(quorTelvarVersion version);
}  // namespace XmlNamespaceUtil

/// IXMLVersionSupport for a class that the schema knows from document version `kFirst` on.
template <quorTelvarVersion kFirst>
class InSchemaFrom : public Implements<IXMLVersionSupport> {
 public:
  HRESULT get_MinNamespaceSupported(BSTR* uri) override {
    return Answer(uri, XmlNamespaceUtil::MapVersionToNamespace(kFirst));
  }
};

class XmlState : public FirstFailure {
 protected:
  explicit XmlState(IXMLSerializeData* data) : FirstFailure(data), data_(data) {}

  IXMLSerializeData* const data_;
};

class XmlWriter : public XmlState {
 public:
  /// Writes the type, in the document's namespace unless another is given; then the document is not asked for its own.
  XmlWriter(IXMLSerializeData* data, const String& type_name, const wchar_t* type_namespace = nullptr);

  /// Whether the document has that namespace, case aside. Never, for a writer that was given a namespace.
  bool InNamespace(const wchar_t* uri) const { return EqualsNoCase(document_namespace_, uri); }

  XmlWriter& Text(const wchar_t* name, const String& text);
  XmlWriter& Integer(const wchar_t* name, LONG value);
  XmlWriter& Double(const wchar_t* name, double value);
  /// Null writes an empty slot.
  XmlWriter& Object(const wchar_t* name, IUnknown* object);
  XmlWriter& SerializeSymbol(const wchar_t* name, IUnknown* symbol) { return Object(name, symbol); }

 private:
  String document_namespace_;
};

/// Each step gives nothing for an element that is absent or cannot be read.
class XmlReader : public XmlState {
 public:
  explicit XmlReader(IXMLSerializeData* data) : XmlState(data) {}

  std::optional<String> Text(const wchar_t* name);
  std::optional<LONG> Integer(const wchar_t* name);
  std::optional<double> Double(const wchar_t* name);
  /// `type_name`, which may be null, applies when the element names no type of its own.
  ComPtr<IUnknown> Object(const wchar_t* name, const wchar_t* type_name);
  ComPtr<ISymbol> DeserializeSymbol(const wchar_t* name) { return As<ISymbol>(Object(name, nullptr)); }

 private:
  bool Find(const wchar_t* name, LONG& index) const;
  template <class T>
  std::optional<T> Number(const wchar_t* name, HRESULT (IXMLSerializeData::*read)(LONG, T*));
};

}  // namespace quor
