#pragma once

#include "host/geometry/planar.h"
#include "host/geometry/projection.h"
#include "plotra/host/geometry.h"
#include "plotra/host/spatial_reference.h"
#include "qvcore/clone.h"

namespace quor::host {

/// What all geometries share: their points, their spatial reference, and every interface but their main one.
class GeometryBase : public Implements<IGeometryRelation, IGeometryOperator, IProximityOperator, IShapeTransform,
                                       IGeometryZAware, IGeometryMAware, QVClone> {
 public:
  HRESULT Touches(IGeometry* other, VARIANT_BOOL* touches) final;
  HRESULT Contains(IGeometry* other, VARIANT_BOOL* contains) final;
  HRESULT IsDisjoint(IGeometry* other, VARIANT_BOOL* disjoint) final;
  HRESULT RelationTest(IGeometry* other, VARIANT_BOOL* meets) final;
  HRESULT ReturnDistance(IGeometry* other, double* distance) final;

  HRESULT Simplify() override;
  HRESULT Buffer(double distance, IGeometry** buffer) final;
  HRESULT Clip(IEnvelope* area) override;

  HRESULT Move(double dx, double dy) override;
  HRESULT Scale(IPoint* origin, double x_factor, double y_factor) override;
  HRESULT Rotate(IPoint* origin, double radians) override;

  HRESULT get_ZAware(VARIANT_BOOL* aware) final { return Answer(aware, has_z_); }
  HRESULT put_ZAware(VARIANT_BOOL aware) final { return Store(has_z_, aware != VARIANT_FALSE); }
  HRESULT get_MAware(VARIANT_BOOL* aware) final { return Answer(aware, has_m_); }
  HRESULT put_MAware(VARIANT_BOOL aware) final { return Store(has_m_, aware != VARIANT_FALSE); }

  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;

 protected:
  virtual IGeometry* AsGeometry() = 0;
  virtual WKSShape Shape() const = 0;
  /// Brings the figure into the form that this kind of geometry keeps, after its points were moved or replaced.
  virtual void Normalize() {}

  HRESULT SetFigure(Figure figure);
  HRESULT ProjectTo(ISpatialReference* reference);
  HRESULT Reverse();
  Mass Weigh() const;
  HRESULT AnswerPoint(IPoint** point, const WKSPoint& position) const;

  Figure figure_;
  ComPtr<ISpatialReference> reference_;
  bool has_z_ = false;
  bool has_m_ = false;

 private:
  template <class Transform>
  HRESULT TransformPoints(Transform transform);
  HRESULT ClipPoints(const WKSEnvelope& area);
};

HRESULT Place(IPoint* point, const WKSPoint& position, ISpatialReference* reference);
/// Gives `envelope` the bounds and the spatial reference of `geometry`.
HRESULT CopyBounds(IGeometry* geometry, IEnvelope* envelope);
HRESULT AnswerBounds(IEnvelope** envelope, IGeometry* geometry);

/// A geometry class, whose main interface is `I`. `Base` is GeometryBase or derives from it; `Self` has a `kType`.
template <class Self, class I, class Base, class... Parts>
class GeometryObject : public Object<Self, I, Base, Parts...> {
 public:
  HRESULT get_GeometryType(quorGeometryType* type) final { return Answer(type, Self::kType); }
  HRESULT get_SpatialReference(ISpatialReference** reference) final { return Answer(reference, this->reference_); }
  HRESULT putref_SpatialReference(ISpatialReference* reference) override {
    return reference == this->reference_ ? S_OK : Store(this->reference_, reference);
  }
  HRESULT get_IsEmpty(VARIANT_BOOL* empty) override { return Answer(empty, this->figure_.PointCount() == 0); }
  HRESULT QueryEnvelope(IEnvelope* envelope) final { return CopyBounds(this, envelope); }
  HRESULT get_Envelope(IEnvelope** envelope) final { return AnswerBounds(envelope, this); }
  HRESULT Project(ISpatialReference* reference) override { return this->ProjectTo(reference); }
  HRESULT QueryBounds(WKSEnvelope* bounds) override { return Answer(bounds, BoundsOf(PointsOf(Shape()))); }
  HRESULT QueryShape(WKSShape* shape) final { return Answer(shape, Shape()); }

  HRESULT SetEmpty() override {
    this->figure_.Clear();
    return S_OK;
  }

  HRESULT Clone(IClone** clone) override try {
    const ComPtr<Self> copy = Make<Self>();
    copy->figure_ = this->figure_;
    copy->reference_ = this->reference_;
    copy->has_z_ = this->has_z_;
    copy->has_m_ = this->has_m_;
    return Answer(clone, copy);
  }
  CATCH_RETURN()

 protected:
  IGeometry* AsGeometry() final { return this; }
  WKSShape Shape() const final { return this->figure_.View(Self::kType); }
};

/// Adds IAreaShape to a geometry's base.
template <class Base>
class WithArea : public Implements<Base, IAreaShape> {
 public:
  HRESULT get_Area(double* area) final try { return Answer(area, this->Weigh().area); }
  CATCH_RETURN()

  HRESULT get_AnchorPoint(IPoint** point) final try { return this->AnswerPoint(point, this->Weigh().center); }
  CATCH_RETURN()
};

}  // namespace quor::host
