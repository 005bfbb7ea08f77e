#pragma once

#include "plotra/host/geometry.h"

/// The hard part of plane geometry, which the geometries reach by class ID so that they link without it. Shapes are
/// neither empty nor bags. A result is appended to `result`, part by part; outer rings run clockwise.
struct COM_INTERFACE(IGeometryEngine, IUnknown, "EDED85DC-049E-4B60-9C8D-6FA2971D0BF0") {
  virtual HRESULT Intersects(const WKSShape* a, const WKSShape* b, VARIANT_BOOL* intersects) = 0;
  virtual HRESULT Touches(const WKSShape* a, const WKSShape* b, VARIANT_BOOL* touches) = 0;
  virtual HRESULT Covers(const WKSShape* outer, const WKSShape* inner, VARIANT_BOOL* covers) = 0;
  virtual HRESULT Distance(const WKSShape* a, const WKSShape* b, double* distance) = 0;
  /// One buffer around all the shapes.
  virtual HRESULT Buffer(LONG count, const WKSShape* shapes, double distance, IPointCollection* result) = 0;
  /// What a line or an area has in common with `area`, leaving out where they only touch.
  virtual HRESULT Clip(const WKSShape* shape, const WKSShape* area, IPointCollection* result) = 0;
  virtual HRESULT Simplify(const WKSShape* area, IPointCollection* result) = 0;
};

COM_CLASS(GeometryEngine, "638353E9-15AB-4CF0-8FD1-5B654FA5613D");
