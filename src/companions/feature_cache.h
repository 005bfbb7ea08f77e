#pragma once

#include <vector>

#include "plotra/class_ids.h"
#include "plotra/feature_cache.h"
#include "plotra/host/geometry.h"
#include "plotra/host/table.h"
#include "qvcore/object.h"

namespace quor::plotra {

class FeatureCache final : public Object<FeatureCache, IFeatureCache, IFeatureCache2> {
 public:
  static constexpr CLSID kClassID = CLSID_FeatureCache;
  static constexpr const wchar_t* kClassName = L"FeatureCache";

  /// Leaves the host's envelope empty, as Initialize does, before letting it go.
  ~FeatureCache() override;

  // IFeatureCache and IFeatureCache2
  HRESULT Initialize(IPoint* point, double size) override;
  HRESULT AddFeatures(IFeatureClass* feature_class) override { return AddFeatures(feature_class, nullptr); }
  HRESULT AddFeatures(IFeatureClass* feature_class, IEnvelope* extent) override;
  HRESULT AddLayerFeatures(IEnumLayer* layers, IEnvelope* extent) override;
  HRESULT PointInCache(IPoint* point, VARIANT_BOOL* in_cache) override;
  HRESULT get_Count(LONG* count) override { return Answer(count, features_.size()); }
  HRESULT get_Feature(LONG index, IFeature** feature) override;

 private:
  using FeatureClasses = std::vector<ComPtr<IFeatureClass>>;

  HRESULT Fill(const FeatureClasses& classes, IEnvelope* extent);
  HRESULT Search(const FeatureClasses& classes);
  HRESULT DoubleSearchArea();

  ComPtr<IEnvelope> search_area_ = Create<IEnvelope>(CLSID_Envelope);
  std::vector<ComPtr<IFeature>> features_;
};

}  // namespace quor::plotra
