#pragma once

#include "host/geometry/geometry_base.h"

namespace quor::host {

class EnvelopeGeometry final : public GeometryObject<EnvelopeGeometry, IEnvelope, WithArea<GeometryBase>> {
 public:
  static constexpr const CLSID& kClassID = CLSID_Envelope;
  static constexpr quorGeometryType kType = quorGeometryType::Envelope;

  HRESULT get_Width(double* width) override { return Answer(width, Bounds().Width()); }
  HRESULT put_Width(double width) override { return Resize(width, Bounds().Height()); }
  HRESULT get_Height(double* height) override { return Answer(height, Bounds().Height()); }
  HRESULT put_Height(double height) override { return Resize(Bounds().Width(), height); }
  HRESULT get_Corner(IPoint** corner) override { return AnswerPoint(corner, {Bounds().xmin, Bounds().ymin}); }
  HRESULT Union(IEnvelope* other) override;
  HRESULT CombineWith(IEnvelope* other) override;
  HRESULT Expand(double dx, double dy, VARIANT_BOOL as_ratio) override;
  HRESULT QueryWKS(WKSEnvelope* bounds) override { return Answer(bounds, Bounds()); }
  HRESULT SetFromWKS(const WKSEnvelope* bounds) override { return bounds ? SetBounds(*bounds) : E_POINTER; }
  HRESULT PutCoords(double xmin, double ymin, double xmax, double ymax) override;

  HRESULT Clip(IEnvelope* area) override { return CombineWith(area); }

 private:
  void Normalize() override { SetBounds(Bounds()); }

  WKSEnvelope Bounds() const { return BoundsOf(PointsOf(Shape())); }
  HRESULT SetBounds(WKSEnvelope bounds);
  HRESULT Resize(double width, double height);
};

}  // namespace quor::host
