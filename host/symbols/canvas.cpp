#include "host/symbols/canvas.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "platform/per_thread.h"
#include "plotra/host/spatial_reference.h"
#include "plotra/host/symbol.h"
#include "qvcore/clone.h"

namespace quor::host {
namespace {

/// A transformation holds coordinates within what a device takes, and so bends a shape that reaches this far out.
constexpr LONG kFarOut = 1 << 20;
/// Such a shape is cut to this many times the visible area, so that the cut does not show.
constexpr double kCutArea = 3;

/// Turns shapes into pixels. Its memory serves all the shapes of a thread.
class Tracer {
 public:
  DeviceShape Trace(IDisplayTransformation* transformation, const WKSShape& shape, double offset) {
    used_ = 0;
    part_sizes_.clear();
    reach_ = 0;
    const std::size_t most = static_cast<std::size_t>(shape.point_count) + static_cast<std::size_t>(shape.part_count);
    if (points_.size() < most) points_.resize(most);
    for (LONG index = 0; index < shape.part_count; ++index) {
      const Points part = PartOf(shape, index);
      if (offset != 0) OffsetPath(part, offset, beside_);
      AddPart(transformation, offset != 0 ? Points{beside_} : part, IsArea(shape.type));
    }
    return {{points_.data(), used_}, part_sizes_};
  }

  bool WentFarOut() const { return reach_ >= kFarOut; }

 private:
  void AddPart(IDisplayTransformation* transformation, Points part, bool is_ring) {
    POINT* const first = points_.data() + used_;
    transformation->TransformCoords(part.data(), first, static_cast<LONG>(part.size()),
                                    quorTransformOptions::PositionToDevice);
    POINT* last = first;
    LONG reach = reach_;
    for (const POINT point : std::span{first, part.size()}) {
      reach |= std::abs(point.x) | std::abs(point.y);
      last += Differ(point, *last);
      *last = point;
    }
    if (last == first || (is_ring && Differ(*first, *last))) *++last = *first;
    reach_ = reach;
    part_sizes_.push_back(static_cast<INT>(last + 1 - first));
    used_ += static_cast<std::size_t>(part_sizes_.back());
  }

  static bool Differ(const POINT& a, const POINT& b) { return ((a.x ^ b.x) | (a.y ^ b.y)) != 0; }

  std::vector<POINT> points_;
  std::size_t used_ = 0;
  std::vector<INT> part_sizes_;
  std::vector<WKSPoint> beside_;
  LONG reach_ = 0;  ///< Has the highest bit of any coordinate.
};

ComPtr<IGeometry> CutToView(IGeometry* geometry, IDisplayTransformation* transformation) {
  const auto area = Get(transformation, &IDisplayTransformation::get_VisibleBounds);
  const auto cut = CloneOf(geometry);
  const auto cutter = As<IGeometryOperator>(cut);
  if (!area || !cutter) return nullptr;
  area->putref_SpatialReference(Get(cut, &IGeometry::get_SpatialReference));
  area->Expand(kCutArea, kCutArea, VARIANT_TRUE);
  return SUCCEEDED(cutter->Clip(area)) ? cut : nullptr;
}

}  // namespace

bool IsLineOrArea(quorGeometryType type) {
  return type == quorGeometryType::Polyline || type == quorGeometryType::Segment || IsArea(type);
}

WKSPoint MiddleOf(IGeometry* geometry, const WKSShape& shape) {
  if (const auto anchor = Get(As<IAreaShape>(geometry), &IAreaShape::get_AnchorPoint)) {
    return Get(anchor, &IGeometry::QueryBounds).Center();
  }
  const Points part = PartOf(shape, 0);
  return PoseAlong(part, LengthOf(part) / 2).point;
}

WKSEnvelope Grown(const WKSEnvelope& bounds, double margin) {
  return {bounds.xmin - margin, bounds.ymin - margin, bounds.xmax + margin, bounds.ymax + margin};
}

HRESULT SetBoundary(IPolygon* boundary, const WKSEnvelope& box, const Pose& frame) {
  if (box.IsEmpty()) return boundary->SetEmpty();
  const auto points = As<IPointCollection>(boundary);
  if (!points) return E_NOINTERFACE;
  const auto [lower_left, upper_left, upper_right, lower_right] = CornersOf(box, frame);
  const WKSPoint ring[] = {lower_left, upper_left, upper_right, lower_right, lower_left};
  return points->SetWKSPoints(std::size(ring), ring);
}

double Canvas::ToMap(double points) const { return Get(transformation_, &IDisplayTransformation::FromPoints, points); }

double Canvas::ToPixels(double points) const {
  return ToMap(points) / Get(transformation_, &IDisplayTransformation::get_PixelSize);
}

double Canvas::RotationDegrees() const { return Get(transformation_, &IDisplayTransformation::get_Rotation); }

POINT Canvas::ToDevice(const WKSPoint& point) const {
  POINT pixel{};
  transformation_->TransformCoords(&point, &pixel, 1, quorTransformOptions::PositionToDevice);
  return pixel;
}

DeviceShape Canvas::Trace(IGeometry* geometry, double offset) const {
  static PerThread<Tracer> tracer_of_thread;
  Tracer& tracer = tracer_of_thread.Get();
  const DeviceShape whole = tracer.Trace(transformation_, Get(geometry, &IGeometry::QueryShape), offset);
  if (!tracer.WentFarOut()) return whole;
  const auto cut = CutToView(geometry, transformation_);
  return cut ? tracer.Trace(transformation_, Get(cut, &IGeometry::QueryShape), offset) : whole;
}

HRESULT Canvas::Paint(IUnknown* symbol, IGeometry* shape) const {
  const auto painter = As<ISymbol>(symbol);
  if (!painter) return S_OK;
  RETURN_IF_FAILED(painter->SetupDC(hdc_, transformation_));
  const HRESULT result = painter->Draw(shape);
  painter->ResetDC();
  return result;
}

HRESULT Canvas::AddBounds(IUnknown* symbol, IGeometry* shape, IPolygon* scratch, WKSEnvelope& bounds) const {
  const auto painter = As<ISymbol>(symbol);
  if (!painter) return S_OK;
  RETURN_IF_FAILED(painter->QueryBoundary(hdc_, transformation_, shape, scratch));
  bounds.Union(Get(scratch, &IGeometry::QueryBounds));
  return S_OK;
}

}  // namespace quor::host
