#pragma once

#include "corvel/facet.h"
#include "plotra/host/display.h"
#include "plotra/host/table.h"

namespace quor::plotra::corvel {

/// Draws the selected features that pass `filter`: through the renderer if it can, else one by one in the selection
/// symbol or colour. `cancel` may be null.
HRESULT DrawSelection(Corvel& layer, ITrackCancel* cancel, IDisplay* display, ISpatialQueryFilter* filter,
                      IFeatureClass* queried_class);

}  // namespace quor::plotra::corvel
