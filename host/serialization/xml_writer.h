#pragma once

#include "host/system/streams.h"
#include "plotra/host/serialization.h"

namespace quor::host {

class XMLWriter final : public Object<XMLWriter, IXMLWriter> {
 public:
  static constexpr CLSID kClassID = CLSID_XMLWriter;

  HRESULT SetOutput(IStream* stream) override;
  HRESULT StartElement(BSTR name, BSTR uri, IPropertySet* attributes, IPropertySet* prefixes,
                       VARIANT_BOOL empty) override;
  HRESULT WriteText(BSTR text) override;
  HRESULT EndElement() override;
  HRESULT WriteRaw(BSTR xml) override { return Write(xml ? xml : L""); }
  HRESULT StartDocument() override { return Write(LR"(<?xml version="1.0" encoding="UTF-8"?>)"); }
  HRESULT NewLine() override { return Write(L"\n"); }
  HRESULT Indent() override;

 private:
  HRESULT Write(std::wstring_view xml);

  ComPtr<IStream> output_;
  StringArray open_elements_;
};

class XMLOutputStream final : public Object<XMLOutputStream, IXMLOutputStream, MemoryStream> {
 public:
  static constexpr CLSID kClassID = CLSID_XMLOutputStream;

  HRESULT GetText(BSTR* text) override;
};

}  // namespace quor::host
