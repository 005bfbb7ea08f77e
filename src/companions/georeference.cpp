#include "companions/georeference.h"

#include <algorithm>
#include <vector>

#include "plotra/host/display.h"
#include "plotra/host/geometry.h"
#include "plotra/host/map.h"
#include "plotra/host/spatial_reference.h"
#include "qvcore/property.h"

namespace quor::plotra {
namespace {

using Points = std::vector<WKSPoint>;

constexpr LONG kCornerCount = 4;
constexpr double kDegreesInHalfCircle = 180;

/// A block that cannot be computed is empty.
struct Placement {
  Points frame;
  Points geographic_corners;
  Points device_corners;
  Points device_outline;
};

String WellKnownText(ISpatialReference* reference) {
  const auto source = As<ISpatialReferenceText>(reference);
  const LONG length = Get(source, &ISpatialReferenceText::get_TextLength);
  if (length <= 0) return {};
  const BString text{std::wstring(length, L'\0')};
  return SUCCEEDED(source->ExportText(text)) ? String{static_cast<BSTR>(text)} : String{};
}

ComPtr<IGeometry> ValidArea(ISpatialReference* reference) {
  if (const auto geographic = As<IGeographicCoordinateSystem>(reference)) {
    return Get(geographic, &IGeographicCoordinateSystem::get_ValidArea);
  }
  return Get(As<IProjectedArea>(reference), &IProjectedArea::get_ValidArea);
}

ComPtr<IPolygon> ToPolygon(IGeometry* area) {
  const auto envelope = As<IEnvelope>(area);
  if (!envelope) return As<IPolygon>(area);
  const auto polygon = Create<IPolygon>(CLSID_Polygon);
  return polygon && SUCCEEDED(polygon->SetRectangle(envelope)) ? polygon : nullptr;
}

/// The boundary of the part of `extent` that shows the earth, without its closing point. `extent` may be null.
Points Outline(ISpatialReference* reference, IEnvelope* extent) {
  const auto area = ValidArea(reference);
  const auto polygon = ToPolygon(area ? area.Get() : extent);
  if (const auto shape = As<IGeometryOperator>(polygon); shape && area) {
    shape->Simplify();
    if (extent) shape->Clip(extent);
  }
  const auto collection = As<IPointCollection>(polygon);
  const LONG count = Get(collection, &IPointCollection::get_PointCount) - 1;
  if (count < kCornerCount) return {};
  Points points(count);
  return SUCCEEDED(collection->QueryWKSPoints(0, count, points.data())) ? points : Points{};
}

/// The points nearest to the lower left, upper left, upper right and lower right. The earliest of equals wins.
Points Corners(const Points& outline) {
  const auto sum = [](const WKSPoint& point) { return point.x + point.y; };
  const auto difference = [](const WKSPoint& point) { return point.x - point.y; };
  return {*std::ranges::min_element(outline, {}, sum), *std::ranges::min_element(outline, {}, difference),
          *std::ranges::max_element(outline, {}, sum), *std::ranges::max_element(outline, {}, difference)};
}

Points ToDevice(IDisplayTransformation* transformation, const Points& points) {
  std::vector<POINT> pixels(points.size());
  if (!transformation ||
      FAILED(transformation->TransformCoords(points.data(), pixels.data(), static_cast<LONG>(points.size()),
                                             quorTransformOptions::PositionToDevice))) {
    return {};
  }
  Points result;
  for (const POINT& pixel : pixels) result.push_back({static_cast<double>(pixel.x), static_cast<double>(pixel.y)});
  return result;
}

/// A geographic map whose units are not degrees is laid out as plate carrée.
ComPtr<IProjectedCoordinateSystem> Projection(ISpatialReference* reference) {
  if (auto projected = As<IProjectedCoordinateSystem>(reference)) return projected;
  if (!Is<IGeographicCoordinateSystem>(reference)) return nullptr;
  return Get(Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceFactory),
             &ISpatialReferenceFactory::CreateProjectedCoordinateSystem, kPlateCarreeCode);
}

/// The points stay in map units where there is no projection to undo.
Points ToDegrees(ISpatialReference* reference, Points points) {
  const auto projection = Projection(reference);
  if (!projection) return points;
  if (FAILED(projection->Inverse(static_cast<LONG>(points.size()), points.data()))) return {};
  double half_circle = kDegreesInHalfCircle;
  if (const auto system = Get(projection, &IProjectedCoordinateSystem::get_GeographicCoordinateSystem)) {
    system->QueryCircleFractions(&half_circle, nullptr);
  }
  const double factor = kDegreesInHalfCircle / half_circle;
  for (WKSPoint& point : points) point = {point.x * factor, point.y * factor};
  return points;
}

/// A rotated map's extent is larger than its frame, so the frame is measured upright.
HRESULT QueryDeviceFrame(IDisplayTransformation* transformation, IEnvelope* extent, RECT& frame) {
  const double rotation = Get(transformation, &IDisplayTransformation::get_Rotation);
  const auto area = rotation == 0 ? ComPtr{extent} : Get(transformation, &IDisplayTransformation::get_Bounds);
  if (!transformation || !area) return E_FAIL;
  if (rotation != 0) transformation->put_Rotation(0);
  const HRESULT result = transformation->TransformRect(area, &frame, quorTransformOptions::PositionToDevice);
  if (rotation != 0) transformation->put_Rotation(rotation);
  return result;
}

Points RectangleCorners(double left, double bottom, double right, double top) {
  return {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
}

/// In pixels, or failing that in map units.
Points FrameCorners(IDisplayTransformation* transformation, IEnvelope* extent) {
  if (RECT frame{}; SUCCEEDED(QueryDeviceFrame(transformation, extent, frame))) {
    return RectangleCorners(frame.left, frame.bottom, frame.right, frame.top);
  }
  const WKSEnvelope bounds = Get(extent, &IEnvelope::QueryWKS);
  return bounds.IsEmpty() ? Points{} : RectangleCorners(bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax);
}

/// The corners go to the device before the frame is measured, and the outline last.
Placement Place(IDisplay* display, IDisplayTransformation* transformation, ISpatialReference* reference) {
  auto extent = Get(display, &IDisplay::get_DrawEnvelope);
  if (Get(extent, &IGeometry::get_IsEmpty)) extent.Reset();

  Placement placement;
  const Points outline = Outline(reference, extent);
  if (!outline.empty()) {
    const Points corners = Corners(outline);
    placement.device_corners = ToDevice(transformation, corners);
    const bool in_degrees = Get(transformation, &IDisplayTransformation::get_Units) == quorUnits::Degrees;
    placement.geographic_corners = in_degrees ? corners : ToDegrees(reference, corners);
  }
  placement.frame = FrameCorners(transformation, extent);
  if (outline.empty()) return placement;
  placement.device_outline = ToDevice(transformation, outline);
  placement.device_outline.resize(outline.size());  // An outline that cannot be converted is written as zeros.
  return placement;
}

}  // namespace

ExportRecord MakeGeoreferenceRecord(IDisplay* display, IMapFrame* map) {
  const auto transformation = Get(display, &IDisplay::get_DisplayTransformation);
  const std::u16string name = ToUtf16(Get(map, &IMapFrame::get_Name));
  const auto reference = Get(map, &IMapFrame::get_SpatialReference);
  const std::u16string text = ToUtf16(WellKnownText(reference));
  const Placement placement = reference ? Place(display, transformation, reference) : Placement{};
  const auto blocks = {&placement.frame, &placement.geographic_corners, &placement.device_corners,
                       &placement.device_outline};

  ExportRecord record{ExportRecordType::Georeference};
  record.Count(name.size() + 1).Count(reference ? text.size() + 1 : 0);
  for (const Points* block : blocks) record.Count(block->size());
  record.Terminated(name);
  if (reference) record.Terminated(text);
  for (const Points* block : blocks) {
    for (const WKSPoint& point : *block) record.Double(point.x).Double(point.y);
  }
  return record;
}

}  // namespace quor::plotra
