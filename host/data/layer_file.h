#pragma once

#include "plotra/layer.h"
#include "qvcore/string.h"

namespace quor::host {

/// Stores `layer` as a layer file, which the layer factory opens again. After a failure an existing file is as it was.
HRESULT SaveLayerFile(ILayer* layer, const String& path);

}  // namespace quor::host
