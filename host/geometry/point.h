/*
 * Keeps a position as a figure of one point, or of none when empty, and SetPosition upholds that
 * for PutCoords and Normalize alike.
 */
#pragma once

#include "host/geometry/shape_import.h"

namespace quor::host {

class PointGeometry final : public GeometryObject<PointGeometry, IPoint, WithShapeRecord<GeometryBase>> {
 public:
  static constexpr const CLSID& kClassID = CLSID_Point;
  static constexpr quorGeometryType kType = quorGeometryType::Point;

  HRESULT QueryCoords(double* x, double* y) override {
    RETURN_IF_NULL(x, y);
    *x = Position().x;
    *y = Position().y;
    return S_OK;
  }

  HRESULT PutCoords(double x, double y) override try {
    SetPosition({x, y});
    return S_OK;
  }
  CATCH_RETURN()

 private:
  // Cuts longer contents down to their first point.
  void Normalize() override { SetPosition(Position()); }

  WKSPoint Position() const { return figure_.PointCount() > 0 ? Shape().points[0] : kNoPoint; }

  void SetPosition(WKSPoint position) {
    figure_.Clear();
    // NaN in either coordinate empties the point, while infinite values stay.
    if (!std::isnan(position.x) && !std::isnan(position.y)) figure_.NewPart(1).front() = position;
  }
};

}  // namespace quor::host
