#pragma once

#include "plotra/host/spatial_reference.h"
#include "qvcore/property.h"

namespace quor {

/// A degree is measured on the equator, and an unknown unit counts as a metre.
constexpr double MetersPer(quorUnits units) {
  constexpr double kMetersPerFoot = 0.3048;
  constexpr double kMetersPerDegree = 111319.49079327357;
  if (units == quorUnits::Degrees) return kMetersPerDegree;
  return units == quorUnits::Feet ? kMetersPerFoot : 1;
}

/// A length stays as it is when either unit is unknown, as coordinates do when they are projected.
constexpr double ConvertUnits(double length, quorUnits from, quorUnits to) {
  if (from == to || from == quorUnits::Unknown || to == quorUnits::Unknown) return length;
  return length * MetersPer(from) / MetersPer(to);
}

/// Unknown for null.
inline quorUnits LookupUnitCode(ISpatialReference* reference) { return Get(reference, &ISpatialReference::get_Units); }

}  // namespace quor
