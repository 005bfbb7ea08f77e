#pragma once

#include "plotra/class_ids.h"
#include "plotra/hyperlink.h"
#include "qvcore/clone.h"

namespace quor::plotra {

class FeatureHyperlink final : public Object<FeatureHyperlink, IHyperlink, AlwaysDirty> {
 public:
  static constexpr CLSID kClassID = CLSID_FeatureHyperlink;
  static constexpr const wchar_t* kClassName = L"FeatureHyperlink";
  static constexpr const wchar_t* kRegisteredName = L"Hyperlink";

  // IHyperlink
  HRESULT get_FeatureID(LONG* id) override { return Answer(id, feature_id_); }
  HRESULT put_FeatureID(LONG id) override { return Store(feature_id_, id); }
  HRESULT get_Link(BSTR* link) override { return Answer(link, link_); }
  HRESULT put_Link(BSTR link) override { return Store(link_, link); }
  HRESULT get_LinkType(quorHyperlinkType* type) override { return Answer(type, type_); }
  HRESULT put_LinkType(quorHyperlinkType type) override { return Store(type_, type); }
  HRESULT Jump() override;

  // IPersistStream
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT GetSizeMax(ULARGE_INTEGER* size) override;

 private:
  LONG feature_id_ = 0;
  String link_;
  quorHyperlinkType type_ = quorHyperlinkType::Document;
};

}  // namespace quor::plotra
