#include "host/serialization/xml_writer.h"

#include "host/serialization/xml_text.h"
#include "qvcore/stream.h"

namespace quor::host {
namespace {

constexpr wchar_t kReplacementCharacter = 0xFFFD;

/// Safe between tags and in a quoted attribute alike.
String Escape(const String& text) {
  String escaped;
  for (const wchar_t character : text) {
    switch (character) {
      case L'&': escaped += L"&amp;"; break;
      case L'<': escaped += L"&lt;"; break;
      case L'>': escaped += L"&gt;"; break;
      case L'"': escaped += L"&quot;"; break;
      case L'\r': escaped += L"&#13;"; break;
      default: escaped += IsXmlCharacter(character) ? character : kReplacementCharacter;
    }
  }
  return escaped;
}

HRESULT AppendAttribute(String& tag, const String& name, const String& value) {
  if (!IsXmlName(name)) return E_INVALIDARG;
  tag += String::Format(LR"( %s="%s")", name, Escape(value));
  return S_OK;
}

HRESULT AppendAttributes(String& tag, const String& name_prefix, IPropertySet* attributes) {
  if (!attributes) return S_OK;
  Variant names;
  Variant values;
  RETURN_IF_FAILED(attributes->GetAllProperties(names.Put(), values.Put()));
  const SafeArray name_array{names};
  for (const BSTR name : name_array.Elements<BSTR>(VT_BSTR)) {
    const String value = ToText(Get(attributes, &IPropertySet::GetProperty, name)).value_or(String{});
    RETURN_IF_FAILED(AppendAttribute(tag, name_prefix + String{name}, value));
  }
  return S_OK;
}

}  // namespace

HRESULT XMLWriter::SetOutput(IStream* stream) {
  RETURN_IF_NULL(stream);
  open_elements_.clear();
  return Store(output_, stream);
}

HRESULT XMLWriter::StartElement(BSTR name, BSTR uri, IPropertySet* attributes, IPropertySet* prefixes,
                                VARIANT_BOOL empty) try {
  if (!IsXmlName(name)) return E_INVALIDARG;
  String tag = name;
  if (SysStringLen(uri) > 0) RETURN_IF_FAILED(AppendAttribute(tag, L"xmlns", uri));
  RETURN_IF_FAILED(AppendAttributes(tag, L"xmlns:", prefixes));
  RETURN_IF_FAILED(AppendAttributes(tag, {}, attributes));
  RETURN_IF_FAILED(Write(String::Format(empty ? L"<%s/>" : L"<%s>", tag)));
  if (!empty) open_elements_.emplace_back(name);
  return S_OK;
}
CATCH_RETURN()

HRESULT XMLWriter::WriteText(BSTR text) try { return Write(Escape(text)); }
CATCH_RETURN()

HRESULT XMLWriter::EndElement() try {
  if (open_elements_.empty()) return E_UNEXPECTED;
  RETURN_IF_FAILED(Write(String::Format(L"</%s>", open_elements_.back())));
  open_elements_.pop_back();
  return S_OK;
}
CATCH_RETURN()

HRESULT XMLWriter::Indent() try { return Write(std::wstring(2 * open_elements_.size(), L' ')); }
CATCH_RETURN()

HRESULT XMLWriter::Write(std::wstring_view xml) try {
  if (!output_) return E_UNEXPECTED;
  const std::string bytes = ToUtf8(xml);
  return QvStreamWrite(output_, bytes.data(), bytes.size());
}
CATCH_RETURN()

HRESULT XMLOutputStream::GetText(BSTR* text) try {
  const std::span<const BYTE> bytes = Bytes();
  return Answer(text, String::FromUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
}
CATCH_RETURN()

}  // namespace quor::host
