// The field that names the features of a layer.
#pragma once

#include "plotra/corvel.h"
#include "qvcore/property.h"

namespace quor::ExpressionHelper {

/// Empty when `layer` is null or has none.
inline String GetDisplayField(ICorvel* layer) { return Get(layer, &ICorvel::get_DisplayField); }

}  // namespace quor::ExpressionHelper
