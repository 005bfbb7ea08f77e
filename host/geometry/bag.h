/*
 * Declares a geometry that is a list of other geometries. The operators and transforms are
 * one-line calls of ForEachMember, which asks each member for the interface that has the method
 * and calls it there.
 */
#pragma once

#include <vector>

#include "host/geometry/multipart.h"

namespace quor::host {

/// It has no points of its own: what is done to a bag is done to each member.
class GeometryBag final : public GeometryObject<GeometryBag, IGeometryBag, Multipart> {
 public:
  static constexpr const CLSID& kClassID = CLSID_GeometryBag;
  static constexpr quorGeometryType kType = quorGeometryType::Bag;

  HRESULT putref_SpatialReference(ISpatialReference* reference) override;
  HRESULT get_IsEmpty(VARIANT_BOOL* empty) override;
  HRESULT SetEmpty() override;
  HRESULT Project(ISpatialReference* reference) override;
  HRESULT QueryBounds(WKSEnvelope* bounds) override;

  HRESULT get_GeometryCount(LONG* count) override { return Answer(count, members_.size()); }
  HRESULT get_Geometry(LONG index, IGeometry** geometry) override;
  HRESULT AddGeometry(IGeometry* geometry, const VARIANT* before, const VARIANT* after) override;

  HRESULT Simplify() override { return ForEachMember(&IGeometryOperator::Simplify); }
  HRESULT Clip(IEnvelope* area) override { return ForEachMember(&IGeometryOperator::Clip, area); }
  HRESULT Move(double dx, double dy) override { return ForEachMember(&IShapeTransform::Move, dx, dy); }
  HRESULT Scale(IPoint* origin, double x_factor, double y_factor) override {
    return ForEachMember(&IShapeTransform::Scale, origin, x_factor, y_factor);
  }
  HRESULT Rotate(IPoint* origin, double radians) override {
    return ForEachMember(&IShapeTransform::Rotate, origin, radians);
  }

  HRESULT Clone(IClone** clone) override;
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;

 private:
  Points ListedPoints() override;

  template <class I, class... Arguments>
  HRESULT ForEachMember(HRESULT (I::*method)(Arguments...), Arguments... arguments) {
    for (const ComPtr<IGeometry>& member : members_) {
      const auto target = As<I>(member);
      RETURN_IF_FAILED(target ? (target.Get()->*method)(arguments...) : E_NOINTERFACE);
    }
    return S_OK;
  }

  std::vector<ComPtr<IGeometry>> members_;
  // The buffer that ListedPoints fills anew on each call.
  std::vector<WKSPoint> listed_points_;
};

}  // namespace quor::host
