#pragma once

#include "corvel/facet.h"
#include "plotra/host/display.h"

namespace quor::plotra::corvel {

/// Draws, or counts, the geography of a shapefile with one symbol straight from its file. `drawn` is false for a layer
/// that needs a cursor after all. `area` and `cancel` may be null.
HRESULT DrawShapefileFast(Corvel& layer, IEnvelope* area, IDisplay* display, ITrackCancel* cancel, bool& drawn);

}  // namespace quor::plotra::corvel
