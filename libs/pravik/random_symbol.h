#pragma once

#include "plotra/host/coordinates.h"

struct IColor;
struct ISymbol;

namespace quor {

/// A plain symbol for features of `type`, in `color` or, for null, in one unlike those made just before. A type that
/// no feature class holds gives E_INVALIDARG and null.
HRESULT CreateRandomSymbol(quorGeometryType type, ISymbol** symbol, IColor* color = nullptr);

}  // namespace quor
