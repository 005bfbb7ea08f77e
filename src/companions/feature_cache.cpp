#include "companions/feature_cache.h"

#include "plotra/corvel.h"
#include "plotra/host/spatial_reference.h"

namespace quor::plotra {
namespace {

/// The search area stops growing once it holds more features than this.
constexpr size_t kEnoughFeatures = 10;

}  // namespace

FeatureCache::~FeatureCache() {
  if (search_area_) search_area_->SetEmpty();
  features_.clear();
}

HRESULT FeatureCache::Initialize(IPoint* point, double size) {
  RETURN_IF_NULL(point);
  if (!search_area_) return E_FAIL;
  search_area_->SetEmpty();
  features_.clear();
  double x = 0;
  double y = 0;
  RETURN_IF_FAILED(point->QueryCoords(&x, &y));
  search_area_->putref_SpatialReference(Get(point, &IGeometry::get_SpatialReference));
  const double half = size / 2;
  return search_area_->PutCoords(x - half, y - half, x + half, y + half);
}

HRESULT FeatureCache::AddFeatures(IFeatureClass* feature_class, IEnvelope* extent) try {
  return feature_class ? Fill({feature_class}, extent) : E_UNEXPECTED;
}
CATCH_RETURN()

HRESULT FeatureCache::AddLayerFeatures(IEnumLayer* layers, IEnvelope* extent) try {
  RETURN_IF_NULL(layers);
  layers->Reset();
  FeatureClasses classes;
  for (ComPtr<ILayer> layer; layers->Next(layer.Put()) == S_OK;) {
    const auto feature_class = Get(As<ICorvel>(layer), &ICorvel::get_FeatureClass);
    if (feature_class) classes.push_back(feature_class);
  }
  return Fill(classes, extent);
}
CATCH_RETURN()

HRESULT FeatureCache::PointInCache(IPoint* point, VARIANT_BOOL* in_cache) {
  RETURN_IF_NULL(point, in_cache);
  const auto relation = As<IGeometryRelation>(search_area_);
  if (!relation) return E_FAIL;
  VARIANT_BOOL disjoint = VARIANT_TRUE;
  RETURN_IF_FAILED(relation->IsDisjoint(point, &disjoint));
  return Answer(in_cache, !disjoint);
}

HRESULT FeatureCache::get_Feature(LONG index, IFeature** feature) {
  RETURN_IF_NULL(feature);
  *feature = nullptr;
  return HasIndex(features_, index) ? Answer(feature, features_[index]) : E_INVALIDARG;
}

HRESULT FeatureCache::Fill(const FeatureClasses& classes, IEnvelope* extent) {
  if (!search_area_) return E_FAIL;
  for (size_t previous = 0;; previous = features_.size()) {
    features_.clear();
    if (extent) search_area_->CombineWith(extent);
    if (Get(search_area_, &IGeometry::get_IsEmpty) || FAILED(Search(classes))) return E_FAIL;
    if (features_.size() > kEnoughFeatures || features_.size() == previous) return S_OK;
    RETURN_IF_FAILED(DoubleSearchArea());
  }
}

HRESULT FeatureCache::Search(const FeatureClasses& classes) {
  ComPtr<ISpatialQueryFilter> filter;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_SpatialQueryFilter, filter));
  filter->put_SpatialRelation(quorSpatialRelation::IndexIntersects);
  for (const auto& feature_class : classes) {
    const BString shape_field{Get(feature_class, &IFeatureClass::get_GeometryFieldName)};
    filter->putref_FieldSpatialReference(shape_field, Get(search_area_, &IGeometry::get_SpatialReference));
    filter->put_GeometryField(shape_field);
    filter->putref_Geometry(search_area_);

    ComPtr<IFeatureCursor> cursor;
    RETURN_IF_FAILED(feature_class->Search(filter, VARIANT_FALSE, cursor.Put()));
    if (!cursor) return E_FAIL;
    ComPtr<IFeature> feature;
    HRESULT result = S_OK;
    while ((result = cursor->NextFeature(feature.Put())) == S_OK) features_.push_back(feature);
    RETURN_IF_FAILED(result);
  }
  return S_OK;
}

HRESULT FeatureCache::DoubleSearchArea() {
  constexpr double kGrowth = 2;
  const auto transform = As<IShapeTransform>(search_area_);
  const auto centre = Get(As<IAreaShape>(search_area_), &IAreaShape::get_AnchorPoint);
  return transform && centre ? transform->Scale(centre, kGrowth, kGrowth) : E_FAIL;
}

}  // namespace quor::plotra
