#pragma once

#include "plotra/host/geometry.h"

namespace quor {

/// Appends a geometry at the end of a collection, both of its positions missing.
inline HRESULT AppendGeometry(IGeometryCollection* collection, IGeometry* geometry) {
  VARIANT missing{};
  missing.vt = VT_ERROR;
  missing.scode = DISP_E_PARAMNOTFOUND;
  return collection->AddGeometry(geometry, &missing, &missing);
}

/// Appends an outline that labels should keep clear of.
inline HRESULT AddBarrier(IGeometryCollection* barriers, IGeometry* outline) {
  return AppendGeometry(barriers, outline);
}

}  // namespace quor
