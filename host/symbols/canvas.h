#pragma once

#include <span>

#include "host/symbols/path.h"
#include "plotra/host/display.h"
#include "plotra/host/geometry.h"

namespace quor::host {

/// A shape in pixels. Its rings are closed, every part has at least two points, and no other point repeats the one
/// before it.
struct DeviceShape {
  std::span<const POINT> points;
  std::span<const INT> part_sizes;
};

bool IsLineOrArea(quorGeometryType type);

/// The point that stands for a shape that has parts: an area's anchor, or the middle of its first part.
WKSPoint MiddleOf(IGeometry* geometry, const WKSShape& shape);

WKSEnvelope Grown(const WKSEnvelope& bounds, double margin);

/// Makes `boundary` the rectangle `box`, whose x and y count ahead and to the left of `frame`.
HRESULT SetBoundary(IPolygon* boundary, const WKSEnvelope& box, const Pose& frame = {});

/// Where a symbol paints: a device context, and the way from the map to its pixels. It owns neither.
class Canvas {
 public:
  Canvas(OLE_HANDLE hdc, IDisplayTransformation* transformation) : hdc_(hdc), transformation_(transformation) {}

  OLE_HANDLE Handle() const { return hdc_; }
  HDC Dc() const { return FromOleHandle<HDC>(hdc_); }
  IDisplayTransformation* Transformation() const { return transformation_; }

  /// The size on the map, and on the device, of so many points of a symbol.
  double ToMap(double points) const;
  double ToPixels(double points) const;
  /// What turns a direction on the map into one on the device.
  double RotationDegrees() const;

  POINT ToDevice(const WKSPoint& point) const;
  /// The parts of `geometry`, moved `offset` map units to their left. Good until the thread's next call.
  DeviceShape Trace(IGeometry* geometry, double offset = 0) const;

  /// Paints `shape` with a symbol that is part of another. A null symbol paints nothing.
  HRESULT Paint(IUnknown* symbol, IGeometry* shape) const;
  /// Grows `bounds` by what that would paint. `scratch` is overwritten.
  HRESULT AddBounds(IUnknown* symbol, IGeometry* shape, IPolygon* scratch, WKSEnvelope& bounds) const;

 private:
  OLE_HANDLE hdc_;
  IDisplayTransformation* transformation_;
};

}  // namespace quor::host
