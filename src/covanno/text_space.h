#pragma once

#include "plotra/host/display.h"
#include "plotra/host/geometry.h"
#include "qvcore/units.h"

namespace quor::plotra::covanno {

/// Relates the three measures of a text: the coordinates of the data, those of the map, and the points of a symbol.
class TextSpace {
 public:
  ISpatialReference* DataReference() const { return data_reference_; }
  ISpatialReference* MapReference() const { return map_reference_; }
  /// That of the display which the layer was given last, whether to draw, to make elements or to write.
  IDisplayTransformation* Transformation() const { return transformation_; }

  /// It becomes the map's too.
  void SetDataReference(ISpatialReference* reference) {
    data_reference_ = reference;
    data_units_ = LookupUnitCode(reference);
    SetMapReference(reference);
  }
  void SetMapReference(ISpatialReference* reference) {
    map_reference_ = reference;
    map_units_ = LookupUnitCode(reference);
  }
  void MeasureOn(IDisplay* display) { transformation_ = Get(display, &IDisplay::get_DisplayTransformation); }

  double MapToPoints(double length) const { return Get(transformation_, &IDisplayTransformation::ToPoints, length); }
  double PointsToMap(double points) const { return Get(transformation_, &IDisplayTransformation::FromPoints, points); }
  double DataToPoints(double length) const { return MapToPoints(ConvertUnits(length, data_units_, map_units_)); }
  double PointsToData(double points) const { return ConvertUnits(PointsToMap(points), map_units_, data_units_); }

  // These two move a geometry, which may be null, whatever reference it claims to have.
  void DataToMap(IGeometry* geometry) const { Move(geometry, data_reference_, map_reference_); }
  void MapToData(IGeometry* geometry) const { Move(geometry, map_reference_, data_reference_); }

 private:
  static void Move(IGeometry* geometry, ISpatialReference* from, ISpatialReference* to) {
    if (!geometry) return;
    geometry->putref_SpatialReference(from);
    geometry->Project(to);
  }

  ComPtr<ISpatialReference> data_reference_;
  ComPtr<ISpatialReference> map_reference_;
  quorUnits data_units_ = quorUnits::Degrees;
  quorUnits map_units_ = quorUnits::Degrees;
  ComPtr<IDisplayTransformation> transformation_;
};

}  // namespace quor::plotra::covanno
