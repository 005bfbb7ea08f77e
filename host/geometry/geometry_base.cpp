#include "host/geometry/geometry_base.h"

#include <algorithm>
#include <iterator>

#include "host/geometry/geometry_engine.h"
#include "host/geometry/makers.h"
#include "host/geometry/relations.h"

namespace quor::host {
namespace {

constexpr SHORT kStreamVersions[] = {1};

/// The parts that an operation of the engine yields.
template <class Operation>
HRESULT RunEngine(Operation operation, Figure& result) {
  ComPtr<IGeometryEngine> engine;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_GeometryEngine, engine));
  const ComPtr<IPolyline> parts = MakePolyline({});
  RETURN_IF_FAILED(operation(engine, As<IPointCollection>(parts)));
  result = Figure{ShapeOf(parts)};
  return S_OK;
}

}  // namespace

HRESULT GeometryBase::Touches(IGeometry* other, VARIANT_BOOL* touches) try {
  RETURN_IF_NULL(other);
  return Answer(touches, Touch(Shapes{AsGeometry()}, Shapes{other, reference_}));
}
CATCH_RETURN()

HRESULT GeometryBase::Contains(IGeometry* other, VARIANT_BOOL* contains) try {
  RETURN_IF_NULL(other);
  return Answer(contains, Cover(Shapes{AsGeometry()}, Shapes{other, reference_}));
}
CATCH_RETURN()

HRESULT GeometryBase::IsDisjoint(IGeometry* other, VARIANT_BOOL* disjoint) {
  RETURN_IF_FAILED(RelationTest(other, disjoint));
  return Answer(disjoint, *disjoint == VARIANT_FALSE);
}

HRESULT GeometryBase::RelationTest(IGeometry* other, VARIANT_BOOL* meets) try {
  RETURN_IF_NULL(other);
  return Answer(meets, Meet(Shapes{AsGeometry()}, Shapes{other, reference_}));
}
CATCH_RETURN()

HRESULT GeometryBase::ReturnDistance(IGeometry* other, double* distance) try {
  RETURN_IF_NULL(other);
  return Answer(distance, DistanceBetween(Shapes{AsGeometry()}, Shapes{other, reference_}));
}
CATCH_RETURN()

HRESULT GeometryBase::Simplify() try {
  const WKSShape shape = Shape();
  if (shape.point_count == 0 || !IsArea(shape.type) || shape.type == quorGeometryType::Envelope) return S_OK;
  return RunEngine([&](IGeometryEngine* engine, IPointCollection* result) { return engine->Simplify(&shape, result); },
                   figure_);
}
CATCH_RETURN()

HRESULT GeometryBase::Buffer(double distance, IGeometry** buffer) try {
  RETURN_IF_NULL(buffer);
  *buffer = nullptr;
  if (!std::isfinite(distance)) return E_INVALIDARG;

  ComPtr<IGeometryEngine> engine;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_GeometryEngine, engine));
  const Shapes shapes{AsGeometry()};
  const ComPtr<IPolygon> polygon = MakePolygon({}, reference_);
  RETURN_IF_FAILED(engine->Buffer(shapes.Count(), shapes.begin(), distance, As<IPointCollection>(polygon)));
  return Answer(buffer, polygon);
}
CATCH_RETURN()

HRESULT GeometryBase::Clip(IEnvelope* area) try {
  RETURN_IF_NULL(area);
  const WKSEnvelope box = BoundsIn(area, reference_);
  const WKSShape shape = Shape();
  const WKSEnvelope bounds = BoundsOf(PointsOf(shape));
  if (box.Contains(bounds)) return S_OK;
  if (!box.Intersects(bounds)) return AsGeometry()->SetEmpty();
  if (IsPoints(shape.type)) return ClipPoints(box);

  const ComPtr<IEnvelope> frame = MakeEnvelope(box);
  const WKSShape frame_shape = ShapeOf(frame);
  RETURN_IF_FAILED(RunEngine(
      [&](IGeometryEngine* engine, IPointCollection* result) { return engine->Clip(&shape, &frame_shape, result); },
      figure_));
  Normalize();
  return S_OK;
}
CATCH_RETURN()

HRESULT GeometryBase::ClipPoints(const WKSEnvelope& area) {
  std::vector<WKSPoint> inside;
  std::ranges::copy_if(PointsOf(Shape()), std::back_inserter(inside),
                       [&](const WKSPoint& point) { return area.Contains(point); });
  figure_.SetPoints(inside);
  return S_OK;
}

template <class Transform>
HRESULT GeometryBase::TransformPoints(Transform transform) try {
  for (WKSPoint& point : figure_.MutablePoints()) point = transform(point);
  Normalize();
  return S_OK;
}
CATCH_RETURN()

HRESULT GeometryBase::Move(double dx, double dy) {
  return TransformPoints([&](const WKSPoint& point) { return WKSPoint{point.x + dx, point.y + dy}; });
}

HRESULT GeometryBase::Scale(IPoint* origin, double x_factor, double y_factor) {
  RETURN_IF_NULL(origin);
  const WKSPoint center = PositionIn(origin, reference_);
  return TransformPoints([&](const WKSPoint& point) {
    return WKSPoint{center.x + (point.x - center.x) * x_factor, center.y + (point.y - center.y) * y_factor};
  });
}

HRESULT GeometryBase::Rotate(IPoint* origin, double radians) {
  RETURN_IF_NULL(origin);
  const WKSPoint center = PositionIn(origin, reference_);
  const double cos = std::cos(radians);
  const double sin = std::sin(radians);
  return TransformPoints([&](const WKSPoint& point) {
    const double dx = point.x - center.x;
    const double dy = point.y - center.y;
    return WKSPoint{center.x + dx * cos - dy * sin, center.y + dx * sin + dy * cos};
  });
}

HRESULT GeometryBase::Save(IStream* stream, BOOL clear_dirty) {
  const WKSShape shape = Shape();
  StreamWriter out{stream, kStreamVersions, clear_dirty};
  out.Object(reference_).Bool(has_z_).Bool(has_m_).Long(shape.part_count);
  for (LONG part = 0; part < shape.part_count; ++part) {
    const Points points = PartOf(shape, part);
    out.Count(points.size()).Bytes(points.data(), points.size_bytes());
  }
  return out.Result();
}

HRESULT GeometryBase::Load(IStream* stream) try {
  Figure figure;
  StreamReader in{stream, kStreamVersions};
  in.Object(reference_).Bool(has_z_).Bool(has_m_).List([&] {
    std::vector<WKSPoint> part;
    in.List([&] { in.Bytes(&part.emplace_back(), sizeof(WKSPoint)); });
    figure.AddPart(part);
  });
  return in.Ok() ? SetFigure(std::move(figure)) : in.Result();
}
CATCH_RETURN()

HRESULT GeometryBase::SetFigure(Figure figure) {
  figure_ = std::move(figure);
  Normalize();
  return S_OK;
}

HRESULT GeometryBase::ProjectTo(ISpatialReference* reference) try {
  if (!reference || reference == reference_) return S_OK;
  RETURN_IF_FAILED(ProjectPoints(figure_.MutablePoints(), reference_, reference));
  reference_ = reference;
  Normalize();
  return S_OK;
}
CATCH_RETURN()

HRESULT GeometryBase::Reverse() {
  figure_.Reverse();
  return S_OK;
}

Mass GeometryBase::Weigh() const {
  const WKSShape shape = Shape();
  if (shape.type != quorGeometryType::Multipatch || shape.part_count < 2) return MassOf(shape);

  // Patches overlap, so they are merged first.
  Figure merged;
  const HRESULT result = RunEngine(
      [&](IGeometryEngine* engine, IPointCollection* parts) { return engine->Simplify(&shape, parts); }, merged);
  return MassOf(SUCCEEDED(result) ? merged.View(shape.type) : shape);
}

HRESULT GeometryBase::AnswerPoint(IPoint** point, const WKSPoint& position) const try {
  return Answer(point, MakePoint(position.x, position.y, reference_));
}
CATCH_RETURN()

HRESULT Place(IPoint* point, const WKSPoint& position, ISpatialReference* reference) {
  RETURN_IF_NULL(point);
  RETURN_IF_FAILED(point->putref_SpatialReference(reference));
  return point->PutCoords(position.x, position.y);
}

HRESULT CopyBounds(IGeometry* geometry, IEnvelope* envelope) {
  RETURN_IF_NULL(envelope);
  const WKSEnvelope bounds = Get(geometry, &IGeometry::QueryBounds);
  RETURN_IF_FAILED(envelope->putref_SpatialReference(Get(geometry, &IGeometry::get_SpatialReference)));
  return envelope->SetFromWKS(&bounds);
}

HRESULT AnswerBounds(IEnvelope** envelope, IGeometry* geometry) try {
  return Answer(envelope,
                MakeEnvelope(Get(geometry, &IGeometry::QueryBounds), Get(geometry, &IGeometry::get_SpatialReference)));
}
CATCH_RETURN()

}  // namespace quor::host
