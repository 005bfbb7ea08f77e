#pragma once

#include "corvel/facet.h"
#include "plotra/host/display.h"
#include "plotra/host/table.h"

namespace quor::plotra::corvel {

/// Replaces `cursor` by a recycling one over the features of `queried_class` that pass `filter` and the layer's
/// restriction. In the geography phase they come in descending order where the renderer asks for that.
HRESULT OpenSortedDrawCursor(Corvel& layer, IQueryFilter* filter, ComPtr<IFeatureCursor>& cursor,
                             IFeatureClass* queried_class, quorDrawPhase phase, ITrackCancel* cancel);

}  // namespace quor::plotra::corvel
