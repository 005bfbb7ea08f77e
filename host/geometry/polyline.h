/*
 * Gives segments and polylines one shared implementation of the curve questions: length, end
 * points, the point at a distance, and the place nearest to a point. Curve works its answers out
 * afresh from ShapeOf(this) and keeps no state of its own, so the two final classes add just what
 * differs between them. A point handed in is first read in the curve's spatial reference, and
 * points handed out are placed with that reference.
 */
#pragma once

#include "host/geometry/line_math.h"
#include "host/geometry/makers.h"
#include "host/geometry/multipart.h"

namespace quor::host {

/// Implements the questions of ICurve, from which `I` derives.
template <class I>
class Curve : public Implements<I> {
 public:
  HRESULT get_Length(double* length) final { return Answer(length, Length()); }
  // The empty check comes first because Ends() reads the first and the last point and so needs at
  // least one.
  HRESULT QueryFromPoint(IPoint* point) final { return IsEmpty() ? E_FAIL : Place(point, Ends().from, Reference()); }
  HRESULT QueryToPoint(IPoint* point) final { return IsEmpty() ? E_FAIL : Place(point, Ends().to, Reference()); }

  HRESULT QueryPoint(VARIANT_BOOL extend, double distance, VARIANT_BOOL as_ratio, IPoint* point) final {
    if (IsEmpty()) return E_FAIL;
    // A ratio is turned into a distance first: 0.25 on a curve of length 8 asks for the point at
    // 2.
    return Place(point, PointAlong(ShapeOf(this), as_ratio ? distance * Length() : distance, extend), Reference());
  }

  HRESULT QueryPointAndDistance(VARIANT_BOOL extend, IPoint* point, VARIANT_BOOL as_ratio, IPoint* nearest,
                                double* distance_along, double* distance_from, VARIANT_BOOL* right_side) final {
    RETURN_IF_NULL(point);
    if (IsEmpty()) return E_FAIL;
    const NearestPlace place = NearestPlaceOn(ShapeOf(this), PositionIn(point, Reference()), extend);
    // A curve of no length keeps the unit 1, so that a ratio does not divide by zero. With length
    // 8, a place at 2 answers 0.25.
    const double unit = as_ratio && Length() > 0 ? Length() : 1;
    if (distance_along) *distance_along = place.distance_along / unit;
    // This stays a plain distance even when as_ratio is set.
    if (distance_from) *distance_from = place.distance_from;
    if (right_side) *right_side = ToVariantBool(place.on_right_side);
    return nearest ? Place(nearest, place.point, Reference()) : S_OK;
  }

 protected:
  double Length() { return LengthOf(ShapeOf(this)); }
  bool IsEmpty() { return ShapeOf(this).point_count == 0; }
  // With several parts, this pairs the first point of the first part with the last point of the
  // last one.
  Edge Ends() { return {PointsOf(ShapeOf(this)).front(), PointsOf(ShapeOf(this)).back()}; }

 private:
  ComPtr<ISpatialReference> Reference() { return Get(this, &IGeometry::get_SpatialReference); }
};

class SegmentGeometry final : public GeometryObject<SegmentGeometry, Curve<ILineSegment>, GeometryBase, ICurveSegment> {
 public:
  static constexpr const CLSID& kClassID = CLSID_LineSegment;
  static constexpr quorGeometryType kType = quorGeometryType::Segment;

  SegmentGeometry() = default;
  SegmentGeometry(const Edge& edge, ISpatialReference* reference);

  HRESULT ReverseOrientation() override { return Reverse(); }
  HRESULT get_Angle(double* radians) override;
  // A straight segment needs no extra points, whatever the deviation.
  HRESULT QueryDensifyPointCount(double /*deviation*/, LONG* count) override {
    return Answer(count, figure_.PointCount());
  }

 private:
  void Normalize() override;
  void SetEnds(const Edge& edge);
};

class PolylineGeometry final
    : public GeometryObject<PolylineGeometry, Curve<IPolyline>, WithShapeRecord<Multipart>, ISegmentCollection> {
 public:
  static constexpr const CLSID& kClassID = CLSID_Polyline;
  static constexpr quorGeometryType kType = quorGeometryType::Polyline;

  HRESULT ReverseOrientation() override { return Reverse(); }
  HRESULT GetSubcurve(double from, double to, VARIANT_BOOL as_ratio, ICurve** subcurve) override;
  HRESULT DensifyByDeviation(double max_length, double deviation) override;
  HRESULT Generalize(double tolerance) override;
  HRESULT ApplyTolerance(double tolerance) override;
  HRESULT CleanUp() override { return ApplyTolerance(0); }

  HRESULT get_SegmentCount(LONG* count) override { return Answer(count, EdgeCount(Shape())); }
  HRESULT get_Segment(LONG index, ICurve** segment) override;
  HRESULT EnumSegments(IEnumSegment** segments) override;
};

}  // namespace quor::host
