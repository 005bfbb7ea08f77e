/*
 * Declares the geometry engine that GEOS backs, found under CLSID_GeometryEngine. It has no fields
 * of its own: each call converts the shapes it is given, then answers through a pointer or adds
 * parts to an IPointCollection.
 */
#pragma once

#include "host/geometry/geometry_engine.h"
#include "qvcore/object.h"

namespace quor::host {

class GeosEngine final : public Object<GeosEngine, IGeometryEngine> {
 public:
  static constexpr const CLSID& kClassID = CLSID_GeometryEngine;

  HRESULT Intersects(const WKSShape* a, const WKSShape* b, VARIANT_BOOL* intersects) override;
  HRESULT Touches(const WKSShape* a, const WKSShape* b, VARIANT_BOOL* touches) override;
  HRESULT Covers(const WKSShape* outer, const WKSShape* inner, VARIANT_BOOL* covers) override;
  HRESULT Distance(const WKSShape* a, const WKSShape* b, double* distance) override;
  HRESULT Buffer(LONG count, const WKSShape* shapes, double distance, IPointCollection* result) override;
  HRESULT Clip(const WKSShape* shape, const WKSShape* area, IPointCollection* result) override;
  HRESULT Simplify(const WKSShape* area, IPointCollection* result) override;
};

}  // namespace quor::host
