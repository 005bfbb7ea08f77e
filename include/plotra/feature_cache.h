#pragma once

#include "plotra/com.h"

struct IEnumLayer;
struct IEnvelope;
struct IFeature;
struct IFeatureClass;
struct IPoint;

/// The features around a point, kept so that a host can test them again and again while the pointer moves.
struct COM_INTERFACE(IFeatureCache, IUnknown, "A802BA71-D947-11D1-8484-0000F875B9C6") {
  /// Empties the cache and centres its search square, of side `size`, on `point`.
  virtual HRESULT Initialize(IPoint* point, double size) = 0;
  /// Replaces the contents by the features of the class in the search square. The square doubles until a pass finds
  /// more than ten features, or no more than the pass before. E_FAIL before `Initialize`, and when a search fails.
  virtual HRESULT AddFeatures(IFeatureClass* feature_class) = 0;
  /// Whether the search square, as far as it has grown, covers `point`.
  virtual HRESULT PointInCache(IPoint* point, VARIANT_BOOL* in_cache) = 0;
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT get_Feature(LONG index, IFeature** feature) = 0;
};

/// The same cache, with a search square that stays inside `extent` when one is given.
struct COM_INTERFACE(IFeatureCache2, IUnknown, "FCF1E491-5BA6-11D4-8367-0080C7E20671") {
  virtual HRESULT AddFeatures(IFeatureClass* feature_class, IEnvelope* extent) = 0;
  /// Searches the classes of all the `Corvel` layers among `layers`.
  virtual HRESULT AddLayerFeatures(IEnumLayer* layers, IEnvelope* extent) = 0;
  virtual HRESULT Initialize(IPoint* point, double size) = 0;
  virtual HRESULT PointInCache(IPoint* point, VARIANT_BOOL* in_cache) = 0;
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT get_Feature(LONG index, IFeature** feature) = 0;
};
