#pragma once

#include "covanno/facet.h"
#include "plotra/layer.h"
#include "plotra/layer_source.h"

namespace quor::plotra::covanno {

/// Where the annotation comes from, and how that is described.
class DataSource : public AnnotationFacet<IDataLayer, ILayerRepair, IPublishLayer> {
 public:
  using AnnotationFacet::AnnotationFacet;

  // IDataLayer. The inner layer binds what it opens through this one.
  HRESULT get_DataSourceName(IName** name) override { return Inner()->get_DataSourceName(name); }
  HRESULT Connect(IName* name) override;
  HRESULT get_DataSourceSupported(IName* name, VARIANT_BOOL* supported) override;
  HRESULT ConnectStoredName(IName* context, VARIANT_BOOL* connected) override {
    return Inner()->ConnectStoredName(context, connected);
  }
  HRESULT get_RelativeBasePath(BSTR* path) override { return Inner()->get_RelativeBasePath(path); }
  HRESULT put_RelativeBasePath(BSTR path) override { return Inner()->put_RelativeBasePath(path); }

  // ILayerRepair
  HRESULT get_RepairType(LONG* type) override { return Answer(type, kRepairType); }

  // IPublishLayer
  HRESULT get_Publishable(VARIANT_BOOL* publishable) override { return Answer(publishable, true); }
  HRESULT get_LayerTypeName(BSTR* name) override;
  HRESULT get_DataValid(VARIANT_BOOL* valid) override;
  HRESULT GetDataDetails(BSTR prefix, BSTR* text) override;
  HRESULT PrepareForPublishing() override { return S_OK; }

 private:
  static constexpr LONG kRepairType = 3;

  IDataLayer* Inner() const;
};

}  // namespace quor::plotra::covanno
