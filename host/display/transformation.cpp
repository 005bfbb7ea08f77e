/*
 * Maps map coordinates to device pixels by a turn and a uniform scaling about the centres of the
 * bounds and the frame. Bounds, frame and rotation are the inputs; whenever one is put, Fit
 * derives the pixel size and the projection from them again, and the conversions read just these
 * results. Map scale and symbol size are worked out on demand from the pixel size, the units and
 * the resolutions.
 */
#include "host/display/transformation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/geometry/makers.h"
#include "host/geometry/planar.h"
#include "qvcore/units.h"

namespace quor::host {
namespace {

/// No coordinate goes further out than this, which every device takes.
constexpr LONG kDeviceLimit = 1 << 22;

constexpr double kMetersPerInch = 0.0254;

/// Shifted above 0, a conversion rounds down. What is not a number goes to the lower limit.
LONG NearestPixel(double position) {
  // Halves go up, below 0 as well: -1.5 becomes 4194303 and then -1, while -1.6 becomes 4194302
  // and then -2.
  const double shifted = position + (kDeviceLimit + 0.5);
  // The comparison must stand this way round: it is false for a NaN, which thus becomes 0 before
  // the cast to LONG.
  const double above = shifted > 0 ? shifted : 0;
  return static_cast<LONG>(above < 2.0 * kDeviceLimit ? above : 2.0 * kDeviceLimit) - kDeviceLimit;
}

// Subtracts as double, since the difference of two LONG values can overflow.
double Width(const RECT& frame) { return static_cast<double>(frame.right) - frame.left; }
double Height(const RECT& frame) { return static_cast<double>(frame.bottom) - frame.top; }

}  // namespace

// North is subtracted because device rows count downwards, so a positive rotation turns the map
// counterclockwise. The cosine and sine already contain the division by the pixel size.
POINT DisplayTransformation::Projection::ToDevice(const WKSPoint& point) const {
  const double east = point.x - map_centre.x;
  const double north = point.y - map_centre.y;
  return {NearestPixel(device_centre.x + (east * cosine - north * sine)),
          NearestPixel(device_centre.y - (east * sine + north * cosine))};
}

// A frame is at least one pixel each way, so that Fit never divides by 0. The bounds are derived
// from the frame and rely on it being declared first.
DisplayTransformation::DisplayTransformation(const View& view)
    : device_(*this, view.pixels_per_inch),
      frame_{0, 0, std::max<LONG>(view.width, 1), std::max<LONG>(view.height, 1)},
      bounds_(view.extent.IsEmpty() ? WKSEnvelope{0, 0, Width(frame_), Height(frame_)} : view.extent),
      symbol_resolution_(view.pixels_per_inch) {
  putref_SpatialReference(view.reference);
  Fit();
}

HRESULT DisplayTransformation::put_Bounds(IEnvelope* bounds) {
  RETURN_IF_NULL(bounds);
  const WKSEnvelope area = Get(bounds, &IGeometry::QueryBounds);
  if (area.IsEmpty()) return E_INVALIDARG;
  bounds_ = area;
  Fit();
  return S_OK;
}

// Answers the upright box around the turned frame, which may exceed the bounds that were put. A
// frame of 200 by 100 pixels, turned by 90 degrees at pixel size 1, shows a box 100 wide and 200
// high.
HRESULT DisplayTransformation::get_VisibleBounds(IEnvelope** bounds) {
  const double cosine = std::abs(std::cos(rotation_ * kRadiansPerDegree));
  const double sine = std::abs(std::sin(rotation_ * kRadiansPerDegree));
  const double half_width = (Width(frame_) * cosine + Height(frame_) * sine) * pixel_size_ / 2;
  const double half_height = (Width(frame_) * sine + Height(frame_) * cosine) * pixel_size_ / 2;
  const WKSPoint centre = bounds_.Center();
  WKSEnvelope visible{centre.x - half_width, centre.y - half_height, centre.x + half_width, centre.y + half_height};
  // Rounding must not shave anything off what was asked for.
  if (rotation_ == 0) visible.Union(bounds_);
  return AnswerEnvelope(bounds, visible);
}

HRESULT DisplayTransformation::put_DeviceFrame(const RECT* frame) {
  RETURN_IF_NULL(frame);
  if (Width(*frame) <= 0 || Height(*frame) <= 0) return E_INVALIDARG;
  frame_ = *frame;
  Fit();
  return S_OK;
}

HRESULT DisplayTransformation::put_Rotation(double degrees) {
  // An infinite angle or a NaN would spread through the sine and cosine into every converted
  // point.
  if (!std::isfinite(degrees)) return E_INVALIDARG;
  rotation_ = degrees;
  Fit();
  return S_OK;
}

// Replaces the units too, so put_Units has to come after this to last. The bounds keep their
// numbers and are not projected.
HRESULT DisplayTransformation::putref_SpatialReference(ISpatialReference* reference) {
  reference_ = reference;
  units_ = Get(reference, &ISpatialReference::get_Units);
  return S_OK;
}

HRESULT DisplayTransformation::TransformCoords(const WKSPoint* map_points, POINT* device_points, LONG count,
                                               quorTransformOptions options) {
  if (count < 0 || options != quorTransformOptions::PositionToDevice) return E_INVALIDARG;
  // Null arrays are accepted when there is nothing to convert.
  if (count > 0) RETURN_IF_NULL(map_points, device_points);
  const Projection projection = projection_;  // A copy stays in registers.
  const auto* source = reinterpret_cast<const BYTE*>(map_points);
  for (LONG i = 0; i < count; ++i, source += sizeof(WKSPoint)) {
    WKSPoint point;
    // Copying bytes works even when the caller's points are not aligned for a double.
    std::memcpy(&point, source, sizeof point);
    device_points[i] = projection.ToDevice(point);
  }
  return S_OK;
}

HRESULT DisplayTransformation::TransformRect(IEnvelope* map_rect, RECT* device_rect, quorTransformOptions options) {
  RETURN_IF_NULL(map_rect, device_rect);
  const WKSEnvelope area = Get(map_rect, &IGeometry::QueryBounds);
  if (area.IsEmpty() || options != quorTransformOptions::PositionToDevice) return E_INVALIDARG;
  return Answer(device_rect, ToDevice(area));
}

RECT DisplayTransformation::ToDevice(const WKSEnvelope& area) const {
  // Starts inside out, so that the first corner replaces all four sides. Each corner is needed,
  // since under a rotation any of them can be the outermost.
  RECT around{kDeviceLimit, kDeviceLimit, -kDeviceLimit, -kDeviceLimit};
  for (const double x : {area.xmin, area.xmax}) {
    for (const double y : {area.ymin, area.ymax}) {
      const POINT corner = projection_.ToDevice({x, y});
      around = {std::min(around.left, corner.x), std::min(around.top, corner.y), std::max(around.right, corner.x),
                std::max(around.bottom, corner.y)};
    }
  }
  return around;
}

void DisplayTransformation::Fit() {
  // The larger ratio makes both directions fit: bounds of 360 by 180 in a frame of 800 by 600 give
  // 0.45 and 0.3, so a pixel covers 0.45 units and 270 units show vertically. The rotation is not
  // taken into account.
  const double fitting = std::max(bounds_.Width() / Width(frame_), bounds_.Height() / Height(frame_));
  // Bounds that are a single point would give 0, by which the projection cannot divide.
  pixel_size_ = std::isnormal(fitting) ? fitting : 1;
  projection_ = {.map_centre = bounds_.Center(),
                 .device_centre = {frame_.left + Width(frame_) / 2, frame_.top + Height(frame_) / 2},
                 .cosine = std::cos(rotation_ * kRadiansPerDegree) / pixel_size_,
                 .sine = std::sin(rotation_ * kRadiansPerDegree) / pixel_size_};
}

// Metres on the ground for each metre on the device. A pixel of 10 metres at 96 pixels per inch
// gives 10 * 96 / 0.0254, about 1:37795. The resolution is the one given at construction, which
// put_ScaleValue does not change.
double DisplayTransformation::MapScale() const {
  return pixel_size_ * MetersPer(units_) * device_.Resolution() / kMetersPerInch;
}

double DisplayTransformation::PointSize() const {
  // With a reference scale of 10000, symbols are twice as large at a map scale of 5000. Without
  // one, or with the flag off, they keep their size on the device.
  const double magnification = scales_symbols_ && reference_scale_ > 0 ? reference_scale_ / MapScale() : 1;
  return pixel_size_ * (symbol_resolution_ / kPointsPerInch) * magnification;
}

// Making the envelope can throw, and an exception must not leave a COM method.
HRESULT DisplayTransformation::AnswerEnvelope(IEnvelope** envelope, const WKSEnvelope& area) const try {
  return Answer(envelope, MakeEnvelope(area, reference_));
}
CATCH_RETURN()

}  // namespace quor::host
