#pragma once

#include <cmath>
#include <map>

#include "tests/support/data.h"

namespace quor::bench {

/// A class in memory with `count` points, one at each whole x and y of a square from the origin, and the field NUMBER,
/// which counts them from 0. Each size is built once and kept until the program ends.
inline IFeatureClass* PointGrid(LONG count) {
  static std::map<LONG, ComPtr<IFeatureClass>> grids;
  ComPtr<IFeatureClass>& grid = grids[count];
  if (grid) return grid;
  grid = test::MakeFeatureClass(L"grid", {{L"NUMBER", quorFieldType::Integer}});
  const auto cursor = Get(grid, &IFeatureClass::Insert, VARIANT_TRUE);
  const auto buffer = Get(grid, &IFeatureClass::CreateFeatureBuffer);
  const LONG field = Get(grid, &IClass::FindField, BString{L"NUMBER"});
  const auto side = static_cast<LONG>(std::ceil(std::sqrt(count)));
  for (LONG number = 0; number < count; ++number) {
    const LONG row = number / side;
    buffer->putref_Shape(test::MakePoint(number % side, row));
    buffer->put_Value(field, Variant{number});
    cursor->InsertFeature(buffer, nullptr);
  }
  return grid;
}

}  // namespace quor::bench
