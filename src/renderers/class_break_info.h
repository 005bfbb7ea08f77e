#pragma once

#include "plotra/class_breaks_renderer.h"
#include "plotra/class_ids.h"
#include "renderers/class_record.h"
#include "renderers/xml_object_array.h"

namespace quor::plotra {

/// One class of a classification, as it travels between a renderer, the classifier and XML.
class ClassBreakInfo final
    : public Object<ClassBreakInfo, ClassRecord<IClassBreakInfo>, IClassBreakInfoImpl, InSchemaFrom<quorTelvarVersion2>,
                    SupportedFrom<IDocumentVersionSupportGEN>> {
 public:
  static constexpr const wchar_t* kClassName = L"ClassBreakInfo";
  static constexpr CLSID kClassID = CLSID_ClassBreakInfo;

  // IClassBreakInfo and IClassBreakInfoImpl
  HRESULT get_ClassMinimumValue(double* value) override { return Answer(value, minimum_); }
  HRESULT put_ClassMinimumValue(double value) override { return Store(minimum_, value); }
  HRESULT get_ClassMaximumValue(double* value) override { return Answer(value, maximum_); }
  HRESULT put_ClassMaximumValue(double value) override { return Store(maximum_, value); }
  HRESULT get_Tag(LONG* tag) override { return Answer(tag, tag_); }
  HRESULT put_Tag(LONG tag) override { return Store(tag_, tag); }

  // IPersistStream and IXMLSerialize
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT Load(IStream* stream) override;
  HRESULT Serialize(IXMLSerializeData* data) override;
  HRESULT Deserialize(IXMLSerializeData* data) override;

 private:
  LONG tag_ = 0;
  double maximum_ = 0;
  double minimum_ = 0;
};

class ClassBreakInfos final : public Object<ClassBreakInfos, XMLObjectArray<IClassBreakInfos, IClassBreakInfo>> {
 public:
  static constexpr const wchar_t* kClassName = L"ClassBreakInfos";
  static constexpr CLSID kClassID = CLSID_ClassBreakInfos;

 private:
  const wchar_t* ElementName() const override { return c_bstr_xml_ClassBreakInfo; }
};

}  // namespace quor::plotra
