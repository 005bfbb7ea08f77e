/*
 * Works out the layer's images and default weight from the shape type of its class, and keeps
 * them. Both are settled when the host first asks, so they depend on the class being there by
 * then.
 */
#include "corvel/info.h"

#include "corvel/corvel.h"
#include "resources/images.h"

namespace quor::plotra::corvel {
namespace {

// Heavier layers sink, so areas come to lie under lines, and lines under points.
constexpr double kPointWeight = 98.0;
constexpr double kLineWeight = 99.0;
constexpr double kAreaWeight = 100.0;

struct Appearance {
  ImageId small_image;
  ImageId large_image;
  double weight;
};

Appearance AppearanceOf(IFeatureClass* feature_class) {
  switch (Get(feature_class, &IFeatureClass::get_ShapeType)) {
    case quorGeometryType::Point:
    case quorGeometryType::Multipoint: return {ImageId::PointsSmall, ImageId::PointsLarge, kPointWeight};
    case quorGeometryType::Polyline: return {ImageId::PolylinesSmall, ImageId::PolylinesLarge, kLineWeight};
    case quorGeometryType::Polygon: return {ImageId::PolygonsSmall, ImageId::PolygonsLarge, kAreaWeight};
    case quorGeometryType::Multipatch: return {ImageId::MultipatchesSmall, ImageId::MultipatchesLarge, kAreaWeight};
    default: return {ImageId::OtherFeaturesSmall, ImageId::OtherFeaturesLarge, kNoLayerWeight};
  }
}

}  // namespace

// The layer keeps the images of the class that it had when it was first asked.
HRESULT Info::AnswerImage(OLE_HANDLE* image, const OLE_HANDLE& chosen) try {
  // Without a class the flag stays false: the caller gets the handle as it stands, and a later
  // call tries again.
  if (!images_chosen_ && layer_.binding.Class()) {
    const Appearance appearance = AppearanceOf(layer_.binding.Class());
    small_image_ = CachedImage(appearance.small_image);
    large_image_ = CachedImage(appearance.large_image);
    images_chosen_ = true;
  }
  return Answer(image, chosen);
}
CATCH_RETURN()

HRESULT Info::get_LayerWeight(double* weight) {
  RETURN_IF_NULL(weight);
  // A weight that was put is kept, whatever the class. For a shape type without a weight of its
  // own the result is again kNoLayerWeight, so the next call asks the class anew.
  if (weight_ == kNoLayerWeight) weight_ = AppearanceOf(layer_.binding.Class()).weight;
  return Answer(weight, weight_);
}

// The level is handed on to drawing; nothing of it is kept here.
HRESULT Info::put_MapLevel(LONG level) { return layer_.drawing.put_CurrentMapLevel(level); }

}  // namespace quor::plotra::corvel
