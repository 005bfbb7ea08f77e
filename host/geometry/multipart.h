/*
 * Gives multipoints, polygons and multipatches one store of points, `figure_`, and two views of
 * it: a flat list of points and a list of members. The base does the editing, and derived classes
 * adjust it through the virtual ListedPoints and Normalize.
 */
#pragma once

#include <optional>

#include "host/geometry/shape_import.h"

namespace quor::host {

/// The base of the geometries that hold any number of points, in any number of parts.
class Multipart : public Implements<IPointCollection, IGeometryCollection, GeometryBase> {
 public:
  HRESULT get_PointCount(LONG* count) final;
  HRESULT get_Point(LONG index, IPoint** point) final;
  HRESULT QueryPoint(LONG index, IPoint* point) final;
  // The argument's address serves as an array of one, and AddPoints turns down a null in it.
  HRESULT AddPoint(IPoint* point) final { return AddPoints(1, &point); }
  HRESULT AddPoints(LONG count, IPoint* const* points) final;
  HRESULT AddWKSPoints(LONG count, const WKSPoint* points) final;
  // Begins a new part, where AddWKSPoints goes on at the end of the figure.
  HRESULT AddPart(LONG count, const WKSPoint* points) final;
  HRESULT ReplacePoints(LONG index, LONG count, IPointCollection* replacement) final;
  HRESULT RemovePoints(LONG index, LONG count) final { return Replace(index, count, {}); }
  HRESULT QueryWKSPoints(LONG index, LONG count, WKSPoint* points) final;
  HRESULT SetWKSPoints(LONG count, const WKSPoint* points) final;
  HRESULT PutCoordinatePairs(LONG count, const double* pairs) final;

  // This and the next two share one numbering of members, so a class that overrides one must keep
  // the others in step.
  HRESULT get_GeometryCount(LONG* count) override { return Answer(count, MemberCount()); }
  HRESULT get_Geometry(LONG index, IGeometry** geometry) override;
  HRESULT AddGeometry(IGeometry* geometry, const VARIANT* before, const VARIANT* after) override;

 protected:
  /// The points that IPointCollection lists, until the next call.
  virtual Points ListedPoints() { return PointsOf(Shape()); }

  /// Where a new member goes among `count`; nothing for an index that is out of range or no integer.
  static std::optional<LONG> InsertionPlace(LONG count, const VARIANT* before, const VARIANT* after);

 private:
  // A multipoint of 5 points has 5 members, while a polygon of 2 rings has 2, however many points
  // they hold.
  LONG MemberCount() const { return IsPoints(Shape().type) ? figure_.PointCount() : figure_.PartCount(); }
  // Must come before a caller's count is used as a size or added to a pointer.
  HRESULT CheckChange(LONG count, const void* points) const;
  HRESULT Replace(LONG index, LONG count, Points replacement);
  HRESULT SetPoints(LONG count, const void* points);
};

class MultipointGeometry final : public GeometryObject<MultipointGeometry, IGeometry, WithShapeRecord<Multipart>> {
 public:
  static constexpr const CLSID& kClassID = CLSID_Multipoint;
  static constexpr quorGeometryType kType = quorGeometryType::Multipoint;

 private:
  // Members are single points here, so bounds between parts would mean nothing.
  void Normalize() override { figure_.JoinParts(); }
};

class PolygonGeometry final : public GeometryObject<PolygonGeometry, IPolygon, WithShapeRecord<WithArea<Multipart>>> {
 public:
  static constexpr const CLSID& kClassID = CLSID_Polygon;
  static constexpr quorGeometryType kType = quorGeometryType::Polygon;

  HRESULT SetRectangle(IEnvelope* envelope) override;
};

// Unlike in a polygon, a spot that two rings of the same direction both wind around counts as
// inside.
class MultipatchGeometry final
    : public GeometryObject<MultipatchGeometry, IGeometry, WithShapeRecord<WithArea<Multipart>>> {
 public:
  static constexpr const CLSID& kClassID = CLSID_Multipatch;
  static constexpr quorGeometryType kType = quorGeometryType::Multipatch;
};

}  // namespace quor::host
