/*
 * Holds an ordered list of COM objects and gives it editing, binary, XML and JSON forms; a derived
 * class supplies the element name. The typed and the untyped interface work on the same vector,
 * and edits pass through Modified, which marks the array dirty. Each of the three readers empties
 * the array first and fills it in order, so a failure midway leaves the elements read so far. Load
 * writes to the vector directly and ends clean, while the XML and JSON readers go through
 * AddElement and leave the array dirty.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "orlan/xml.h"
#include "plotra/host/system.h"
#include "plotra/renderer.h"
#include "qvcore/clone.h"

namespace quor::plotra {

/// The mix-in of an ordered array of records that clones itself and persists as a stream, as XML and as JSON.
/// `IElements` is its typed interface. An element may be null.
template <class IElements, class IElement>
class XMLObjectArray : public Implements<IElements, IXMLObjectArrayImpl, IXMLSerialize, IJSONArraySerialize,
                                         IDocumentVersionSupport, InSchemaFrom<quorTelvarVersion2>, QVClone> {
 public:
  // IElements
  HRESULT get_Count(LONG* count) override { return Answer(count, elements_.size()); }
  HRESULT get_Element(LONG index, IElement** element) override { return AnswerElement(index, element); }

  HRESULT Remove(LONG index) override {
    if (!HasIndex(elements_, index)) return E_INVALIDARG;
    elements_.erase(elements_.begin() + index);
    return Modified();
  }

  HRESULT RemoveAll() override {
    elements_.clear();
    return Modified();
  }

  HRESULT Add(IElement* element) override { return Insert(kAtEnd, element); }

  HRESULT Insert(LONG index, IElement* element) override try {
    // With three elements, -1 and 0 to 3 are accepted; both -1 and 3 append.
    if (index < kAtEnd || index > std::ssize(elements_)) return E_INVALIDARG;
    elements_.emplace(index == kAtEnd ? elements_.end() : elements_.begin() + index, element);
    return Modified();
  }
  CATCH_RETURN()

  // IXMLObjectArrayImpl
  HRESULT get_Element(LONG index, IUnknown** element) override { return AnswerElement(index, element); }

  HRESULT RemoveElement(IUnknown* element) override {
    RETURN_IF_NULL(element);
    // Compares object identity, not content, and removes only the first match, so an object that
    // was added twice stays once. An object that is not in the array gives S_FALSE, which still
    // counts as success.
    const auto found = std::ranges::find_if(elements_, [&](const auto& held) { return SameObject(held, element); });
    return found == elements_.end() ? S_FALSE : Remove(static_cast<LONG>(found - elements_.begin()));
  }

  HRESULT AddElement(IUnknown* element) override {
    RETURN_IF_NULL(element);
    // Unlike Add, this path refuses null and has to ask the object for the typed interface first.
    const auto typed = As<IElement>(element);
    return typed ? Add(typed) : E_NOINTERFACE;
  }

  // IDocumentVersionSupport
  HRESULT IsSupportedAtVersion(quorTelvarVersion version, VARIANT_BOOL* supported) override {
    return Answer(supported, version >= quorTelvarVersion2);
  }
  HRESULT ConvertToSupportedObject(quorTelvarVersion /*version*/, IUnknown** substitute) override {
    return Answer(substitute, nullptr);
  }

  // IPersistStream
  HRESULT GetSizeMax(ULARGE_INTEGER* /*size*/) override { return S_OK; }

  /// The array stays dirty: only Load makes it clean. Its stream has one version, whatever the document.
  HRESULT Save(IStream* stream, BOOL clear_dirty) override try {
    StreamWriter out{stream, clear_dirty};
    // The order is version, count, elements, and Load depends on it.
    out.Short(kStreamVersions[0]).Count(elements_.size());
    for (const auto& element : elements_) out.Object(element);
    return out.Result();
  }
  CATCH_RETURN()

  HRESULT Load(IStream* stream) override try {
    StreamReader in{stream, kStreamVersions};
    LONG count = 0;
    RETURN_IF_FAILED(in.Long(count).Result());
    // A negative count would skip the loop below and pass for an empty array.
    if (count < 0) return E_FAIL;
    // The content is replaced, but the array is clean only once the whole stream was read.
    for (elements_.clear(); count > 0; --count) {
      ComPtr<IElement> element;
      RETURN_IF_FAILED(in.Object(element).Result());
      if (!element) return E_UNEXPECTED;
      // Goes past Add, which would mark the array dirty for each element.
      elements_.push_back(element);
    }
    // The base class depends on the template arguments, so the name is found only through this.
    this->SetDirty(false);
    return S_OK;
  }
  CATCH_RETURN()

  // IXMLSerialize
  HRESULT Serialize(IXMLSerializeData* data) override try {
    // For elements named UniqueValueInfo the type written is ArrayOfUniqueValueInfo.
    XmlWriter out{data, String::Format(L"ArrayOf%s", ElementName()), c_bstr_xml_ns_quor};
    for (const auto& element : elements_) out.Object(ElementName(), element);
    return out.Result();
  }
  CATCH_RETURN()

  HRESULT Deserialize(IXMLSerializeData* data) override try {
    RETURN_IF_NULL(data);
    RemoveAll();
    LONG count = 0;
    RETURN_IF_FAILED(data->get_ElementCount(&count));
    const BString type_namespace{c_bstr_xml_ns_quor};
    const BString type_name{ElementName()};
    for (LONG index = 0; index < count; ++index) {
      ComPtr<IUnknown> object;
      RETURN_IF_FAILED(data->GetObjectAt(index, type_namespace, type_name, object.Put()));
      // Null objects are skipped, so the array can end up shorter than the count.
      if (object) RETURN_IF_FAILED(AddElement(object));
    }
    return S_OK;
  }
  CATCH_RETURN()

  // IJSONArraySerialize
  HRESULT ToJSON(IPropertySet* options, IJSONWriter* writer) override {
    RETURN_IF_NULL(writer);
    for (const auto& element : elements_) RETURN_IF_FAILED(ElementToJSON(options, writer, element));
    return S_OK;
  }

  HRESULT FromJSON(IPropertySet* options, IJSONReader* reader) override try {
    RETURN_IF_NULL(reader);
    RemoveAll();
    LONG count = 0;
    RETURN_IF_FAILED(reader->get_ElementCount(&count));
    const Variant ignore = Get(options, &IPropertySet::GetProperty, BString{L"IgnoreMissingArrayElements"});
    // Only a Boolean property that is true switches this on; a missing property or one of another
    // type leaves failures fatal.
    const bool ignores_failures = ignore.vt == VT_BOOL && ignore.boolVal != VARIANT_FALSE;
    for (LONG index = 0; index < count; ++index) {
      const HRESULT result = ElementFromJSON(options, reader, index);
      // If the second of three elements fails, the result is an array of two when failures are
      // ignored; otherwise reading stops with the first one kept.
      if (FAILED(result) && !ignores_failures) return result;
    }
    return S_OK;
  }
  CATCH_RETURN()

 protected:
  /// The type name and the tag of an element.
  virtual const wchar_t* ElementName() const = 0;

 private:
  // Lies just below the valid indexes, so Insert can use it as its lower bound as well.
  static constexpr LONG kAtEnd = -1;
  static constexpr SHORT kStreamVersions[] = {1};

  HRESULT Modified() {
    this->SetDirty();
    return S_OK;
  }

  template <class I>
  HRESULT AnswerElement(LONG index, I** element) const {
    RETURN_IF_NULL(element);
    return HasIndex(elements_, index) ? Answer(element, elements_[index]) : E_INVALIDARG;
  }

  /// An element that has no JSON form is left out.
  static HRESULT ElementToJSON(IPropertySet* options, IJSONWriter* writer, IElement* element) {
    // The object form wins when an element offers both. An element with neither answers S_OK, so
    // the JSON may hold fewer items than the array.
    if (const auto object = As<IJSONObjectSerialize>(element)) return writer->WriteObject(options, object);
    const auto array = As<IJSONArraySerialize>(element);
    return array ? writer->WriteArray(options, array) : S_OK;
  }

  HRESULT ElementFromJSON(IPropertySet* options, IJSONReader* reader, LONG index) {
    const BString type_name{ElementName()};
    ComPtr<IUnknown> object;
    VARIANT_BOOL is_null = VARIANT_FALSE;
    // Three readings are tried from the least to the most specific request: an object by its own
    // account, an object of the element type, then an array of that type. The first success stops
    // the chain, and E_FAIL means that all three failed.
    if (FAILED(reader->ReadObject(options, index, object.Put(), &is_null)) &&
        FAILED(reader->ReadTypedObject(options, index, type_name, object.Put(), &is_null)) &&
        FAILED(reader->ReadTypedArray(options, index, type_name, object.Put(), &is_null))) {
      return E_FAIL;
    }
    // A reading can succeed without yielding an object. That counts as a failure here, so such an
    // item ends FromJSON unless failures are ignored.
    return object ? AddElement(object) : E_NOINTERFACE;
  }

  std::vector<ComPtr<IElement>> elements_;
};

}  // namespace quor::plotra
