/*
 * Declares the record that carries one unique value with its label, symbol, count and user data,
 * and the collection that holds such records. The simple getters and putters go straight to the
 * fields, while the two persistence pairs are defined in the source file. The unique-value
 * renderer fills a collection to write its values to XML and reads one to take values in.
 */
#pragma once

#include "plotra/class_ids.h"
#include "plotra/unique_value_renderer.h"
#include "renderers/class_record.h"
#include "renderers/xml_object_array.h"

namespace quor::plotra {

/// One unique value, as it travels between a renderer, the classifier and XML.
class UniqueValueInfo final
    : public Object<UniqueValueInfo, ClassRecord<IUniqueValueInfo>, InSchemaFrom<quorTelvarVersion4>,
                    SupportedFrom<IDocumentVersionSupportGEN, quorTelvarVersion4>> {
 public:
  static constexpr const wchar_t* kClassName = L"UniqueValueInfo";
  static constexpr CLSID kClassID = CLSID_UniqueValueInfo;

  // IUniqueValueInfo
  HRESULT get_Count(LONG* count) override { return Answer(count, count_); }
  HRESULT put_Count(LONG count) override { return Store(count_, count); }
  HRESULT get_Value(BSTR* value) override { return Answer(value, value_); }
  HRESULT put_Value(BSTR value) override { return Store(value_, value); }
  HRESULT get_UserObject(IUnknown** object) override;
  HRESULT putref_UserObject(IUnknown* object) override { return Store(user_object_, object); }
  HRESULT get_UserData(LONGLONG* data) override { return Answer(data, user_data_); }
  HRESULT put_UserData(LONGLONG data) override { return Store(user_data_, data); }

  // IPersistStream and IXMLSerialize
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT Load(IStream* stream) override;
  HRESULT Serialize(IXMLSerializeData* data) override;
  HRESULT Deserialize(IXMLSerializeData* data) override;

 private:
  // Serialize leaves a count of 0 out of the XML.
  LONG count_ = 0;
  // Held in memory only, like user_object_: Save and Serialize both pass it over, so a new record
  // has 0 here after Load.
  LONGLONG user_data_ = 0;
  String value_;
  ComPtr<IUnknown> user_object_;
};

class UniqueValueInfos final : public Object<UniqueValueInfos, XMLObjectArray<IUniqueValueInfos, IUniqueValueInfo>> {
 public:
  static constexpr const wchar_t* kClassName = L"UniqueValueInfos";
  static constexpr CLSID kClassID = CLSID_UniqueValueInfos;

 private:
  // The same constant names the element in UniqueValueInfo::Serialize, so the two must change
  // together.
  const wchar_t* ElementName() const override { return c_bstr_xml_UniqueValueInfo; }
};

}  // namespace quor::plotra
