#pragma once

#include "plotra/feature_id_set.h"
#include "plotra/host/display.h"
#include "plotra/host/table.h"

namespace quor::plotra::corvel {

/// Cuts the features out of the clip region of the display's device context, so that later drawing leaves them
/// untouched. `cancel` and `excluded` may be null.
HRESULT DrawMaskPath(IFeatureCursor* cursor, IDisplay* display, ITrackCancel* cancel, IFeatureIDSet* excluded);

}  // namespace quor::plotra::corvel
