#pragma once

#include "corvel/facet.h"
#include "plotra/host/geometry.h"
#include "plotra/host/system.h"
#include "plotra/host/table.h"
#include "plotra/identify.h"
#include "plotra/layer_query.h"

namespace quor::plotra::corvel {

/// Identify and map tips: what lies at a place. Like drawing, they see only what the layer shows.
class Identification final : public CorvelFacet<IIdentify, IIdentify2, IIdentifyDisplay, ILayerImpl> {
 public:
  using LayerFacet::LayerFacet;

  /// The features that meet `geometry`, at `time` unless that is null.
  HRESULT FindFeatureByQuery(IGeometry* geometry, ITimeValue* time, IFeatureCursor** cursor);

  // IIdentify, IIdentify2
  HRESULT Identify(IGeometry* geometry, IArray** results) override { return Identify(geometry, nullptr, results); }
  HRESULT Identify(IGeometry* geometry, ITrackCancel* cancel, IArray** results) override {
    return ShowIdentifyResults(nullptr, geometry, cancel, results);
  }
  HRESULT put_Scale(double scale) override { return Store(scale_, scale); }

  // IIdentifyDisplay
  HRESULT ShowIdentifyResults(IDisplay* display, IGeometry* geometry, ITrackCancel* cancel, IArray** results) override;

  // ILayerImpl
  HRESULT GetTipText(IDisplay* display, double x, double y, double tolerance, BSTR* text) override;

 private:
  ComPtr<ISpatialQueryFilter> MakeAreaFilter(REFCLSID filter_class, IGeometry* geometry) const;
  /// The shown class's geometry field, in the layer's coordinates. False when no class is shown.
  bool PlaceGeometryField(ISpatialQueryFilter* filter) const;
  ComPtr<ISpatialQueryFilter> BuildIdentifyFilter(IDisplay* display, IGeometry* geometry) const;
  void LetOuterRestrict(IQueryFilter* filter) const;
  HRESULT Search(IQueryFilter* filter, IFeatureCursor** cursor) const;
  HRESULT SearchNearPoint(double x, double y, double tolerance, ITimeValue* time, IFeatureCursor** cursor) const;

  std::optional<HRESULT> IdentifyByRenderer(IDisplay* display, IGeometry* geometry, ITrackCancel* cancel,
                                            IArray** results) const;
  HRESULT IdentifyFeatures(IQueryFilter* filter, ITrackCancel* cancel, IArray** results) const;
  CLSID ChooseHandler() const;
  ComPtr<IIdentifyObj> MakeResult(IFeature* feature) const;

  /// Only a group of layers has a use for it.
  double scale_ = 0;
  /// The class of the results. All zero until the first identify has chosen it.
  CLSID handler_{};
};

/// The square that reaches `tolerance` from a point on every side; null when it cannot be created.
ComPtr<IEnvelope> SquareAround(double x, double y, double tolerance);

/// The time that a user's query on `display` is about; null for all times.
ComPtr<ITimeValue> QueryTimeOf(IDisplay* display);

/// Calls `visit` with each feature of the cursor until it answers false or a fetch gives no feature. Unlike drawing, a
/// query passes over no row: a row that cannot be read ends it as any failure does. Answers the last fetch's result.
template <class Visit>
HRESULT ForEachFetched(IFeatureCursor* cursor, Visit visit) {
  for (ComPtr<IFeature> feature;;) {
    const HRESULT fetched = cursor->NextFeature(feature.Put());
    if (fetched != S_OK || !feature || !visit(feature.Get())) return fetched;
  }
}

}  // namespace quor::plotra::corvel
