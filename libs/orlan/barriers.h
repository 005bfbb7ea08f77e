#pragma once

#include "plotra/host/geometry.h"

namespace quor {

/// Appends an outline that labels should keep clear of.
inline HRESULT AddBarrier(IGeometryCollection* barriers, IGeometry* outline) {
  VARIANT missing{};
  missing.vt = VT_ERROR;
  missing.scode = DISP_E_PARAMNOTFOUND;
  return barriers->AddGeometry(outline, &missing, &missing);
}

}  // namespace quor
