#pragma once

#include "plotra/com.h"
#include "plotra/host/coordinates.h"

struct IEnvelope;
struct ISpatialReference;

/// A plane figure and the spatial reference of its coordinates. A new geometry is empty and has no spatial reference.
///
/// Every geometry also answers `IClone`, `IPersistStream`, `IGeometryRelation`, `IGeometryOperator`,
/// `IProximityOperator`, `IShapeTransform`, `IGeometryZAware` and `IGeometryMAware`. Where a method takes a second
/// geometry in another spatial reference, it works on a projected copy of it.
struct COM_INTERFACE(IGeometry, IUnknown, "1B07790D-38C5-11D0-92D2-00805F7C28B0") {
  virtual HRESULT get_GeometryType(quorGeometryType* type) = 0;
  /// Null when the geometry has none.
  virtual HRESULT get_SpatialReference(ISpatialReference** reference) = 0;
  /// Says what the coordinates mean; moves nothing.
  virtual HRESULT putref_SpatialReference(ISpatialReference* reference) = 0;
  virtual HRESULT get_IsEmpty(VARIANT_BOOL* empty) = 0;
  /// Keeps the spatial reference.
  virtual HRESULT SetEmpty() = 0;
  /// Gives `envelope` the geometry's bounds and spatial reference.
  virtual HRESULT QueryEnvelope(IEnvelope* envelope) = 0;
  /// A new envelope with the geometry's bounds and spatial reference.
  virtual HRESULT get_Envelope(IEnvelope** envelope) = 0;
  /// Moves the coordinates into `reference`, which becomes the geometry's. They stay as they are when the geometry has
  /// no spatial reference or either one is unknown. A null `reference` changes nothing at all.
  virtual HRESULT Project(ISpatialReference* reference) = 0;
  /// The bounds as plain numbers; empty for an empty geometry.
  virtual HRESULT QueryBounds(WKSEnvelope* bounds) = 0;
  /// Lends the parts and points without copying them.
  virtual HRESULT QueryShape(WKSShape* shape) = 0;
};

/// One position. It is empty while a coordinate is not a number.
struct COM_INTERFACE(IPoint, IGeometry, "1B077915-38C5-11D0-92D2-00805F7C28B0") {
  virtual HRESULT QueryCoords(double* x, double* y) = 0;
  virtual HRESULT PutCoords(double x, double y) = 0;
};

COM_CLASS(Point, "00A5CB41-52DA-11D0-A8F2-00608C85EDE5");

/// An upright rectangle. It also answers `IAreaShape`.
struct COM_INTERFACE(IEnvelope, IGeometry, "1B077914-38C5-11D0-92D2-00805F7C28B0") {
  /// 0 when empty.
  virtual HRESULT get_Width(double* width) = 0;
  /// Keeps the left edge. An empty envelope starts from the origin.
  virtual HRESULT put_Width(double width) = 0;
  /// 0 when empty.
  virtual HRESULT get_Height(double* height) = 0;
  /// Keeps the bottom edge. An empty envelope starts from the origin.
  virtual HRESULT put_Height(double height) = 0;
  /// A new point at the lower left corner.
  virtual HRESULT get_Corner(IPoint** corner) = 0;
  /// Grows until it holds `other`. An envelope without a spatial reference takes that of `other`.
  virtual HRESULT Union(IEnvelope* other) = 0;
  /// Shrinks to what it has in common with `other`, which may be nothing.
  virtual HRESULT CombineWith(IEnvelope* other) = 0;
  /// Moves each edge outwards by `dx` or `dy`; with `as_ratio`, scales about the centre by them.
  virtual HRESULT Expand(double dx, double dy, VARIANT_BOOL as_ratio) = 0;
  virtual HRESULT QueryWKS(WKSEnvelope* bounds) = 0;
  virtual HRESULT SetFromWKS(const WKSEnvelope* bounds) = 0;
  /// Swaps a minimum and a maximum that come in the wrong order.
  virtual HRESULT PutCoords(double xmin, double ymin, double xmax, double ymax) = 0;
};

COM_CLASS(Envelope, "30707212-52D5-11D0-A8F2-00608C85EDE5");

/// A line with a direction. A distance along it counts from its start, through all its parts; with `as_ratio` it is a
/// fraction of the length. With `extend`, the line goes straight on beyond both ends. An empty one answers E_FAIL when
/// asked for a point.
struct COM_INTERFACE(ICurve, IGeometry, "1B077916-38C5-11D0-92D2-00805F7C28B0") {
  virtual HRESULT get_Length(double* length) = 0;
  virtual HRESULT QueryFromPoint(IPoint* point) = 0;
  virtual HRESULT QueryToPoint(IPoint* point) = 0;
  /// Moves `point` to the place `distance` along the line.
  virtual HRESULT QueryPoint(VARIANT_BOOL extend, double distance, VARIANT_BOOL as_ratio, IPoint* point) = 0;
  /// Finds the place on the line nearest to `point`, how far along the line and how far from `point` it is, and whether
  /// `point` lies to the right of the line. Each of the four results may be null.
  virtual HRESULT QueryPointAndDistance(VARIANT_BOOL extend, IPoint* point, VARIANT_BOOL as_ratio, IPoint* nearest,
                                        double* distance_along, double* distance_from, VARIANT_BOOL* right_side) = 0;
  virtual HRESULT ReverseOrientation() = 0;
};

/// A straight piece of a line. It also answers `ICurveSegment`.
struct COM_INTERFACE(ILineSegment, ICurve, "FEA4C71C-C5AE-11D0-8307-0000F8034032") {
  /// The direction in radians, anticlockwise from the x axis.
  virtual HRESULT get_Angle(double* radians) = 0;
};

COM_CLASS(LineSegment, "82A8B7A3-2A62-42B8-9989-03344E48F98F");

/// A piece of a line, straight or not.
struct COM_INTERFACE(ICurveSegment, IUnknown, "A9DA7976-4B22-11D1-834C-0000F8775BE9") {
  /// How many points a chain of straight pieces needs to stay within `deviation` of this one.
  virtual HRESULT QueryDensifyPointCount(double deviation, LONG* count) = 0;
};

struct COM_INTERFACE(IEnumSegment, IUnknown, "C67F057E-4547-4067-BA83-A6283EB4F730") {
  /// S_FALSE and null after the last.
  virtual HRESULT Next(ICurve** segment) = 0;
  virtual HRESULT Reset() = 0;
};

/// The pieces between the consecutive points of a polyline's parts. They are handed out as copies.
struct COM_INTERFACE(ISegmentCollection, IUnknown, "B3FE6B20-4FC2-11D1-834E-0000F8775BE9") {
  virtual HRESULT get_SegmentCount(LONG* count) = 0;
  virtual HRESULT get_Segment(LONG index, ICurve** segment) = 0;
  virtual HRESULT EnumSegments(IEnumSegment** segments) = 0;
};

/// A line of any number of parts and points.
struct COM_INTERFACE(IPolycurve, ICurve, "4AFF82E0-F984-11D1-BCA7-0000F875BCCE") {
  /// A new polyline: the stretch between two distances, which are held within the line. It runs backwards when `from`
  /// is the greater, and is empty when they are equal.
  virtual HRESULT GetSubcurve(double from, double to, VARIANT_BOOL as_ratio, ICurve** subcurve) = 0;
  /// Turns curved pieces into straight ones that stray by at most `deviation`, and splits those longer than
  /// `max_length` unless that is 0.
  virtual HRESULT DensifyByDeviation(double max_length, double deviation) = 0;
  /// Drops the points that the line can do without and still stay within `tolerance`. Each part keeps its ends.
  virtual HRESULT Generalize(double tolerance) = 0;
  /// Drops each point that lies within `tolerance` of the one before it. Each part keeps its ends.
  virtual HRESULT ApplyTolerance(double tolerance) = 0;
};

/// It also answers `IPointCollection`, `ISegmentCollection` and `IGeometryCollection`.
struct COM_INTERFACE(IPolyline, IPolycurve, "F2485894-4CBD-11D1-834E-0000F8775BE9") {
  /// Drops repeated points and those that are not finite.
  virtual HRESULT CleanUp() = 0;
};

COM_CLASS(Polyline, "30707210-52D5-11D0-A8F2-00608C85EDE5");

/// An area bounded by rings; a ring inside another is a hole. It also answers `IPointCollection`,
/// `IGeometryCollection` and `IAreaShape`.
struct COM_INTERFACE(IPolygon, IGeometry, "A4C490B8-9441-11D0-82F7-0000F8034032") {
  /// Becomes one ring of five points, clockwise from the lower left corner, in the envelope's spatial reference.
  virtual HRESULT SetRectangle(IEnvelope* envelope) = 0;
};

COM_CLASS(Polygon, "00A5CB42-52DA-11D0-A8F2-00608C85EDE5");

/// These two answer `IPointCollection` and `IGeometryCollection`. A multipatch is held as its footprint on the map, and
/// answers `IAreaShape` too.
COM_CLASS(Multipoint, "7128B672-9309-45E3-B8CB-1AD3602D5BE1");
COM_CLASS(Multipatch, "CF33CB1D-BBFD-464A-9A30-5A26318B1341");

/// Marks a list of geometries of any kinds, which answers `IGeometryCollection` and `IPointCollection`.
struct COM_INTERFACE(IGeometryBag, IGeometry, "032277B2-5704-11D1-8352-0000F8775BE9") {};

COM_CLASS(GeometryBag, "10B5F5C0-3781-11D2-BCC5-0000F875BCCE");

/// The members of a geometry: a bag's own geometries, or copies of a multipoint's points, a polyline's paths (as
/// polylines) or a polygon's rings (as polygons).
struct COM_INTERFACE(IGeometryCollection, IUnknown, "C801565E-99CA-11D0-82F7-0000F8034032") {
  virtual HRESULT get_GeometryCount(LONG* count) = 0;
  virtual HRESULT get_Geometry(LONG index, IGeometry** geometry) = 0;
  /// A bag keeps the object itself; the others copy its parts. It goes before or after the member whose index (VT_I4)
  /// is given, or to the end when both are null or missing (VT_ERROR).
  virtual HRESULT AddGeometry(IGeometry* geometry, const VARIANT* before, const VARIANT* after) = 0;
};

/// The points of a geometry, numbered through all its parts. An index or range outside them is E_INVALIDARG. A bag
/// lists the points of its members and answers E_FAIL when asked to change them.
struct COM_INTERFACE(IPointCollection, IUnknown, "DE08A214-4FC2-11D1-834E-0000F8775BE9") {
  virtual HRESULT get_PointCount(LONG* count) = 0;
  /// A new point, in the geometry's spatial reference.
  virtual HRESULT get_Point(LONG index, IPoint** point) = 0;
  virtual HRESULT QueryPoint(LONG index, IPoint* point) = 0;
  /// These three append to the last part.
  virtual HRESULT AddPoint(IPoint* point) = 0;
  virtual HRESULT AddPoints(LONG count, IPoint* const* points) = 0;
  virtual HRESULT AddWKSPoints(LONG count, const WKSPoint* points) = 0;
  /// Appends a new path or ring.
  virtual HRESULT AddPart(LONG count, const WKSPoint* points) = 0;
  /// Puts all the points of `replacement` in the place of `count` points from `index` on.
  virtual HRESULT ReplacePoints(LONG index, LONG count, IPointCollection* replacement) = 0;
  virtual HRESULT RemovePoints(LONG index, LONG count) = 0;
  virtual HRESULT QueryWKSPoints(LONG index, LONG count, WKSPoint* points) = 0;
  /// Makes the points the geometry's only part, reusing its storage.
  virtual HRESULT SetWKSPoints(LONG count, const WKSPoint* points) = 0;
  /// The same from `count` pairs of x and y.
  virtual HRESULT PutCoordinatePairs(LONG count, const double* pairs) = 0;
  /// The members that hold the points, as `IGeometryCollection` lists them.
  virtual HRESULT get_GeometryCount(LONG* count) = 0;
  virtual HRESULT get_Geometry(LONG index, IGeometry** geometry) = 0;
};

struct COM_INTERFACE(IAreaShape, IUnknown, "6039E192-4CC8-11D1-834E-0000F8775BE9") {
  virtual HRESULT get_Area(double* area) = 0;
  /// A new point at the centre of gravity; an empty one for an empty geometry.
  virtual HRESULT get_AnchorPoint(IPoint** point) = 0;
};

/// Changes a geometry in place. An envelope becomes the bounds of the moved rectangle.
struct COM_INTERFACE(IShapeTransform, IUnknown, "3BE78AD0-886E-11D1-BC78-0000F875BCCE") {
  virtual HRESULT Move(double dx, double dy) = 0;
  virtual HRESULT Scale(IPoint* origin, double x_factor, double y_factor) = 0;
  /// Anticlockwise.
  virtual HRESULT Rotate(IPoint* origin, double radians) = 0;
};

/// How a geometry lies to another. An empty geometry is disjoint from everything.
struct COM_INTERFACE(IGeometryRelation, IUnknown, "1B07790E-38C5-11D0-92D2-00805F7C28B0") {
  /// The two meet, but only at their boundaries.
  virtual HRESULT Touches(IGeometry* other, VARIANT_BOOL* touches) = 0;
  /// No point of `other` lies outside this geometry.
  virtual HRESULT Contains(IGeometry* other, VARIANT_BOOL* contains) = 0;
  virtual HRESULT IsDisjoint(IGeometry* other, VARIANT_BOOL* disjoint) = 0;
  /// The opposite of `IsDisjoint`.
  virtual HRESULT RelationTest(IGeometry* other, VARIANT_BOOL* meets) = 0;
};

struct COM_INTERFACE(IProximityOperator, IUnknown, "1B07790F-38C5-11D0-92D2-00805F7C28B0") {
  /// The shortest distance: 0 when the two meet, infinite when either is empty.
  virtual HRESULT ReturnDistance(IGeometry* other, double* distance) = 0;
};

struct COM_INTERFACE(IGeometryOperator, IUnknown, "1B077911-38C5-11D0-92D2-00805F7C28B0") {
  /// Mends an area in place: closed rings that do not cross, outer ones clockwise and holes anticlockwise.
  virtual HRESULT Simplify() = 0;
  /// A new polygon of everything within `distance` of the geometry.
  virtual HRESULT Buffer(double distance, IGeometry** buffer) = 0;
  /// Cuts away, in place, what lies outside `area`.
  virtual HRESULT Clip(IEnvelope* area) = 0;
};

/// Whether the geometry's source gives its points a height.
struct COM_INTERFACE(IGeometryZAware, IUnknown, "EFEEB8B3-DC23-11D2-9F2E-00C04F6BDF0D") {
  virtual HRESULT get_ZAware(VARIANT_BOOL* aware) = 0;
  virtual HRESULT put_ZAware(VARIANT_BOOL aware) = 0;
};

/// Whether the geometry's source gives its points a measure.
struct COM_INTERFACE(IGeometryMAware, IUnknown, "52C59396-D744-11D2-9F34-00C04F6BDF06") {
  virtual HRESULT get_MAware(VARIANT_BOOL* aware) = 0;
  virtual HRESULT put_MAware(VARIANT_BOOL aware) = 0;
};

/// Makes geometries from shape records. A shape record is the content of a shapefile's record, from its shape type on;
/// it may lie at any address. Heights and measures are not kept, only that there are some.
struct COM_INTERFACE(IShapeImporter, IUnknown, "F71F8C16-EF07-11D0-8327-0000F8775BE9") {
  /// `size` is the record's length on the way in and the number of bytes read on the way out. A null shape gives a null
  /// geometry. A record of unknown type, or one that its counts or part starts overrun, is E_FAIL.
  virtual HRESULT CreateFromShape(LONG* size, const BYTE* record, IGeometry** geometry) = 0;
};

COM_CLASS(ShapeImporter, "11735DAE-816C-11D0-82F5-0000F8034032");

/// A point, multipoint, polyline, polygon or multipatch as a shape record.
struct COM_INTERFACE(IShapeImport, IUnknown, "7B91FF70-53A9-11D0-A8F3-00608C85EDE5") {
  /// The length of the record that `ExportShape` writes.
  virtual HRESULT get_ShapeSize(LONG* size) = 0;
  /// `size` is the room in `record` on the way in (E_INVALIDARG when too little) and the bytes written on the way out.
  /// An empty geometry is written as a null shape.
  virtual HRESULT ExportShape(LONG* size, BYTE* record) = 0;
  /// Refills the geometry, keeping its spatial reference and its storage; `size` is as in `CreateFromShape`. A null
  /// shape empties it. A damaged record, or one of another kind of geometry, empties it and is E_FAIL.
  virtual HRESULT ImportShape(LONG* size, const BYTE* record) = 0;
};
