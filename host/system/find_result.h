/*
 * Carries one search hit as a plain record: the feature, its layer, and the texts that describe
 * the match. Nothing is derived from anything else, so whoever fills it must set each part.
 */
#pragma once

#include "plotra/host/field_info.h"
#include "plotra/host/table.h"
#include "plotra/layer.h"
#include "qvcore/object.h"

namespace quor::host {

class FindResult final : public Object<FindResult, IFindResult, IFindResultText> {
 public:
  static constexpr CLSID kClassID = CLSID_FindResult;

  HRESULT get_Feature(IFeature** feature) override { return Answer(feature, feature_); }
  HRESULT get_Layer(ILayer** layer) override { return Answer(layer, layer_); }
  HRESULT putref_Feature(IFeature* feature) override { return Store(feature_, feature); }
  HRESULT putref_Layer(ILayer* layer) override { return Store(layer_, layer); }

  HRESULT put_Value(BSTR value) override { return Store(value_, value); }
  HRESULT get_Value(BSTR* value) override { return Answer(value, value_); }
  HRESULT put_FieldName(BSTR name) override { return Store(field_name_, name); }
  HRESULT get_FieldName(BSTR* name) override { return Answer(name, field_name_); }
  // Independent of putref_Layer: setting the layer does not fill in its name.
  HRESULT put_LayerName(BSTR name) override { return Store(layer_name_, name); }
  HRESULT get_LayerName(BSTR* name) override { return Answer(name, layer_name_); }

 private:
  // Counted references, so the feature and the layer stay alive for as long as the result holds
  // them.
  ComPtr<IFeature> feature_;
  ComPtr<ILayer> layer_;
  String value_;
  String field_name_;
  String layer_name_;
};

}  // namespace quor::host
