// XML and JSON: what an object answers to be serialized, what it is handed meanwhile, and a plain XML writer.
#pragma once

#include "plotra/com.h"

struct IPropertySet;

/// The element of one object while the object writes or reads its child elements.
///
/// Children are numbered in document order. An index outside them answers E_INVALIDARG, and content that is not of
/// the type asked for answers E_FAIL.
struct COM_INTERFACE(IXMLSerializeData, IUnknown, "C4917D6C-80FF-45F5-80FB-CBFF7C31F282") {
  /// The namespace of the whole document, which tells the version of its schema.
  virtual HRESULT get_DocumentNamespace(BSTR* uri) = 0;
  virtual HRESULT put_TypeName(BSTR name) = 0;
  virtual HRESULT put_TypeNamespace(BSTR uri) = 0;
  virtual HRESULT get_ElementCount(LONG* count) = 0;
  /// The first child of that name; S_FALSE and -1 when there is none.
  virtual HRESULT Find(BSTR name, LONG* index) = 0;
  virtual HRESULT GetString(LONG index, BSTR* value) = 0;
  virtual HRESULT GetInteger(LONG index, LONG* value) = 0;
  virtual HRESULT GetDouble(LONG index, double* value) = 0;
  /// Makes and reads the object of a child. `type_name` applies when the child names no type of its own; it and
  /// `type_namespace` may be null. An empty slot answers S_OK and null.
  virtual HRESULT GetObjectAt(LONG index, BSTR type_namespace, BSTR type_name, IUnknown** object) = 0;
  virtual HRESULT AddString(BSTR name, BSTR value) = 0;
  virtual HRESULT AddInteger(BSTR name, LONG value) = 0;
  virtual HRESULT AddDouble(BSTR name, double value) = 0;
  /// Writes `object` through its IXMLSerialize, or else, as symbols travel, as the bytes of its IPersistStream.
  /// Null writes an empty slot.
  virtual HRESULT AddObject(BSTR name, IUnknown* object) = 0;
};

/// An object that has an XML form.
struct COM_INTERFACE(IXMLSerialize, IUnknown, "C8545045-6615-48E3-AF27-52A0E5FC35E2") {
  virtual HRESULT Serialize(IXMLSerializeData* data) = 0;
  virtual HRESULT Deserialize(IXMLSerializeData* data) = 0;
};

struct COM_INTERFACE(IXMLVersionSupport, IUnknown, "72CA65B9-13DE-48B7-8443-717B69B72A99") {
  /// The namespace of the oldest schema that knows the object.
  virtual HRESULT get_MinNamespaceSupported(BSTR* uri) = 0;
};

/// Turns objects into XML documents and back. It knows the types of the library's renderers and their records.
struct COM_INTERFACE(IXMLSerializer, IUnknown, "F49D4191-6B22-42F6-A4EB-6014FEDE6C5F") {
  /// Makes `type_name` stand for a class when reading.
  virtual HRESULT RegisterType(BSTR type_name, REFCLSID class_id) = 0;
  /// A null `document_namespace` means the current one.
  virtual HRESULT WriteToString(IUnknown* object, BSTR document_namespace, BSTR* xml) = 0;
  virtual HRESULT ReadFromString(BSTR xml, IUnknown** object) = 0;
};

COM_CLASS(XMLSerializer, "2E7FA5EE-A4D3-42AA-815B-23B16B94CD8C");

struct IJSONReader;
struct IJSONWriter;

/// An object whose JSON form is an object. `options` may be null.
struct COM_INTERFACE(IJSONObjectSerialize, IUnknown, "6D7E3A0F-78EA-4859-AA1B-0D9245E9128C") {
  virtual HRESULT ToJSON(IPropertySet* options, IJSONWriter* writer) = 0;
  virtual HRESULT FromJSON(IPropertySet* options, IJSONReader* reader) = 0;
};

/// An object whose JSON form is an array. `options` may be null.
struct COM_INTERFACE(IJSONArraySerialize, IUnknown, "66A3C6D2-10EB-49AD-8B57-1F9D238DE55E") {
  virtual HRESULT ToJSON(IPropertySet* options, IJSONWriter* writer) = 0;
  virtual HRESULT FromJSON(IPropertySet* options, IJSONReader* reader) = 0;
};

/// Fills one JSON object or array. A call meant for the other kind answers E_UNEXPECTED.
struct COM_INTERFACE(IJSONWriter, IUnknown, "A98F4066-947C-4E7D-8DBC-51254A765240") {
  /// Sets a member of an object. The member "type" names the object's class to `IJSONReader::ReadObject`.
  virtual HRESULT WriteString(BSTR name, BSTR value) = 0;
  virtual HRESULT WriteDouble(BSTR name, double value) = 0;
  /// Appends an element to an array.
  virtual HRESULT WriteObject(IPropertySet* options, IJSONObjectSerialize* object) = 0;
  virtual HRESULT WriteArray(IPropertySet* options, IJSONArraySerialize* array) = 0;
};

/// Reads one JSON object or array. A value that is missing or of another kind answers E_FAIL. Where an element is
/// JSON's null, the object is null and `is_null`, which is optional, is true.
struct COM_INTERFACE(IJSONReader, IUnknown, "FA59ADA0-B8EB-4D8D-A338-95752F811E3B") {
  virtual HRESULT get_ElementCount(LONG* count) = 0;
  virtual HRESULT ReadString(BSTR name, BSTR* value) = 0;
  virtual HRESULT ReadDouble(BSTR name, double* value) = 0;
  /// Reads an element that names its class in its member "type".
  virtual HRESULT ReadObject(IPropertySet* options, LONG index, IUnknown** object, VARIANT_BOOL* is_null) = 0;
  virtual HRESULT ReadTypedArray(IPropertySet* options, LONG index, BSTR type_name, IUnknown** array,
                                 VARIANT_BOOL* is_null) = 0;
  virtual HRESULT ReadTypedObject(IPropertySet* options, LONG index, BSTR type_name, IUnknown** object,
                                  VARIANT_BOOL* is_null) = 0;
};

/// Turns objects that answer IJSONObjectSerialize or IJSONArraySerialize into JSON text and back.
struct COM_INTERFACE(IJSONSerializer, IUnknown, "D50B2060-E55A-408B-8813-860A2307FC95") {
  /// Makes `type_name` stand for a class when reading.
  virtual HRESULT RegisterType(BSTR type_name, REFCLSID class_id) = 0;
  virtual HRESULT WriteToString(IUnknown* object, IPropertySet* options, BSTR* json) = 0;
  /// Reads `json` into the existing `object`.
  virtual HRESULT ReadFromString(BSTR json, IPropertySet* options, IUnknown* object) = 0;
};

COM_CLASS(JSONSerializer, "F6564BAA-584D-4457-832A-5C0E05FC29F4");

/// Writes XML to a stream as UTF-8, piece by piece. Without an output every call answers E_UNEXPECTED.
struct COM_INTERFACE(IXMLWriter, IUnknown, "5F50E520-1278-4C7A-937C-AE5874548431") {
  virtual HRESULT SetOutput(IStream* stream) = 0;
  /// Opens an element. `uri` is its default namespace, `attributes` its attributes and `prefixes` the namespace
  /// prefixes it declares; each may be null. An `empty` element is closed at once. A bad name answers E_INVALIDARG.
  virtual HRESULT StartElement(BSTR name, BSTR uri, IPropertySet* attributes, IPropertySet* prefixes,
                               VARIANT_BOOL empty) = 0;
  /// Writes text with its markup escaped. Characters that XML cannot hold become U+FFFD.
  virtual HRESULT WriteText(BSTR text) = 0;
  virtual HRESULT EndElement() = 0;
  /// Writes `xml` as it is.
  virtual HRESULT WriteRaw(BSTR xml) = 0;
  /// Writes the XML declaration.
  virtual HRESULT StartDocument() = 0;
  virtual HRESULT NewLine() = 0;
  /// Writes two blanks for each open element.
  virtual HRESULT Indent() = 0;
};

COM_CLASS(XMLWriter, "105A5345-85F8-4B27-A1D2-5D2262C6D27E");

/// An output for an XML writer, in memory. Its class also answers IStream.
struct COM_INTERFACE(IXMLOutputStream, IUnknown, "498A5F91-65D1-4A25-AD2B-462E7DF8B358") {
  /// Everything written so far.
  virtual HRESULT GetText(BSTR* text) = 0;
};

COM_CLASS(XMLOutputStream, "DB2CDE6F-A264-4129-A4CE-99F9A47F1830");
