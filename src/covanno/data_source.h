#pragma once

#include "covanno/facet.h"
#include "plotra/layer.h"
#include "plotra/layer_source.h"
#include "resources/layer_texts.h"

namespace quor::plotra::covanno {

/// Where the annotation comes from, and how that is described.
class DataSource : public AnnotationFacet<IDataLayer, ILayerRepair, PublishedAs<StringId::AnnotationLayerType>> {
 public:
  using LayerFacet::LayerFacet;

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
  HRESULT get_DataValid(VARIANT_BOOL* valid) override;
  HRESULT GetDataDetails(BSTR prefix, BSTR* text) override;

 private:
  static constexpr LONG kRepairType = 3;

  IDataLayer* Inner() const;
};

}  // namespace quor::plotra::covanno
