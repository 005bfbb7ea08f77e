/*
 * Turns objects into JSON text and back, with the objects themselves choosing their members.
 * Writing gives each object a Writer of its own, lets ToJSON fill it and moves the finished value
 * into the parent's array. Reading parses the whole text first, then hands FromJSON a Reader that
 * looks at one value; a nested element is created by its type name and gets a further Reader. Both
 * directions count the depth from 0 at the root and refuse a value nested deeper than
 * kMaxDocumentDepth.
 */
#include "host/serialization/json_serializer.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

namespace quor::host {
namespace {

using Json = nlohmann::json;

/// The kind of value through which an object serializes with interface `I`.
template <class I>
constexpr Json::value_t kKindOf = std::is_same_v<I, IJSONArraySerialize> ? Json::value_t::array : Json::value_t::object;

// Collects one JSON value whose kind is fixed at the start: members go only into an object and
// elements only into an array, and the wrong call gets E_UNEXPECTED.
class Writer final : public Object<Writer, IJSONWriter> {
 public:
  Writer(Json::value_t kind, int depth) : value_(kind), depth_(depth) {}

  // Hands the value over only after ToJSON succeeded, so a failure leaves nothing half written in
  // the parent. The root has depth 0, so depth 64 still passes and 65 fails.
  template <class I>
  static HRESULT Write(I* object, IPropertySet* options, int depth, Json& value) {
    if (depth > kMaxDocumentDepth) return E_FAIL;
    const auto writer = Make<Writer>(kKindOf<I>, depth);
    RETURN_IF_FAILED(object->ToJSON(options, writer));
    value = std::move(writer->value_);
    return S_OK;
  }

  HRESULT WriteString(BSTR name, BSTR value) override try { return SetMember(name, ToUtf8(String{value})); }
  CATCH_RETURN()
  HRESULT WriteDouble(BSTR name, double value) override try {
    // JSON has no notation for infinity or NaN, and the library would write null, which ReadDouble
    // could not read back.
    return std::isfinite(value) ? SetMember(name, value) : E_INVALIDARG;
  }
  CATCH_RETURN()
  HRESULT WriteObject(IPropertySet* options, IJSONObjectSerialize* object) override { return Append(object, options); }
  HRESULT WriteArray(IPropertySet* options, IJSONArraySerialize* array) override { return Append(array, options); }

 private:
  HRESULT SetMember(BSTR name, const Json& member) {
    return value_.is_object() ? Store(value_[ToUtf8(String{name})], member) : E_UNEXPECTED;
  }

  template <class I>
  HRESULT Append(I* object, IPropertySet* options) try {
    RETURN_IF_NULL(object);
    if (!value_.is_array()) return E_UNEXPECTED;
    Json element;
    RETURN_IF_FAILED(Write(object, options, depth_ + 1, element));
    value_.push_back(std::move(element));
    return S_OK;
  }
  CATCH_RETURN()

  Json value_;
  int depth_;
};

// The parsed text and a copy of the type table, shared by the readers of one ReadFromString call.
struct Document {
  Json root;
  TypeTable types;
};

/// The JSON library's exceptions for a value that is missing or of another kind become the E_FAIL of the contract.
class Reader final : public Object<Reader, IJSONReader> {
 public:
  Reader(std::shared_ptr<const Document> document, const Json& value, int depth)
      : document_(std::move(document)), value_(value), depth_(depth) {}

  // The kind must match the interface, so an array is never handed to the FromJSON of an object
  // interface.
  template <class I>
  HRESULT ReadInto(I* object, IPropertySet* options) {
    return value_.type() == kKindOf<I> && depth_ <= kMaxDocumentDepth ? object->FromJSON(options, this) : E_FAIL;
  }

  HRESULT get_ElementCount(LONG* count) override { return Answer(count, value_.size()); }
  HRESULT ReadString(BSTR name, BSTR* value) override try {
    return Answer(value, String::FromUtf8(Member(name).get<std::string>()));
  }
  CATCH_RETURN()
  HRESULT ReadDouble(BSTR name, double* value) override try { return Answer(value, Member(name).get<double>()); }
  CATCH_RETURN()

  HRESULT ReadObject(IPropertySet* options, LONG index, IUnknown** object, VARIANT_BOOL* is_null) override {
    return ReadElement<IJSONObjectSerialize>(options, index, nullptr, object, is_null);
  }
  HRESULT ReadTypedArray(IPropertySet* options, LONG index, BSTR type_name, IUnknown** array,
                         VARIANT_BOOL* is_null) override {
    return ReadElement<IJSONArraySerialize>(options, index, type_name, array, is_null);
  }
  HRESULT ReadTypedObject(IPropertySet* options, LONG index, BSTR type_name, IUnknown** object,
                          VARIANT_BOOL* is_null) override {
    return ReadElement<IJSONObjectSerialize>(options, index, type_name, object, is_null);
  }

 private:
  const Json& Member(BSTR name) const { return value_.at(ToUtf8(String{name})); }

  /// Without `type_name`, the element must name its own type.
  template <class I>
  HRESULT ReadElement(IPropertySet* options, LONG index, BSTR type_name, IUnknown** out, VARIANT_BOOL* is_null) try {
    RETURN_IF_NULL(out);
    *out = nullptr;
    // A negative index turns into a huge one, so at throws for it as it does for one past the end.
    const Json& element = value_.at(static_cast<size_t>(index));
    if (is_null) *is_null = ToVariantBool(element.is_null());
    // A null element is a success: out stays null, and is_null tells the caller why.
    if (element.is_null()) return S_OK;

    // The caller's type name wins; the element's own type member is not looked at then.
    const String type = type_name ? String{type_name} : String::FromUtf8(element.at("type").get<std::string>());
    ComPtr<I> object;
    RETURN_IF_FAILED(document_->types.Create(type, object));
    RETURN_IF_FAILED(Make<Reader>(document_, element, depth_ + 1)->ReadInto(object.Get(), options));
    return AnswerAs(out, object);
  }
  CATCH_RETURN()

  std::shared_ptr<const Document> document_;
  // Valid as long as document_ is, so a Reader that an object keeps after the call can still be
  // used.
  const Json& value_;  // part of document_
  int depth_;
};

/// Calls `action` with the JSON interface that `object` answers.
template <class Action>
HRESULT WithJsonInterface(IUnknown* object, Action action) {
  // An object that answers both interfaces is treated as a JSON object.
  if (const auto as_object = As<IJSONObjectSerialize>(object)) return action(as_object.Get());
  const auto as_array = As<IJSONArraySerialize>(object);
  return as_array ? action(as_array.Get()) : E_NOINTERFACE;
}

}  // namespace

HRESULT JSONSerializer::WriteToString(IUnknown* object, IPropertySet* options, BSTR* json) try {
  RETURN_IF_NULL(object, json);
  *json = nullptr;
  Json root;
  RETURN_IF_FAILED(WithJsonInterface(object, [&](auto* source) { return Writer::Write(source, options, 0, root); }));
  return Answer(json, String::FromUtf8(root.dump()));
}
CATCH_RETURN()

HRESULT JSONSerializer::ReadFromString(BSTR json, IPropertySet* options, IUnknown* object) try {
  RETURN_IF_NULL(object);
  const auto document = std::make_shared<Document>(Document{Json::parse(ToUtf8(String{json})), types_});
  const auto reader = Make<Reader>(document, document->root, 0);
  return WithJsonInterface(object, [&](auto* target) { return reader->ReadInto(target, options); });
}
CATCH_RETURN()

}  // namespace quor::host
