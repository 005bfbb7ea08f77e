// The data on which the renderers are measured.
#pragma once

#include <benchmark/benchmark.h>

#include "plotra/host/table.h"
#include "plotra/renderer.h"
#include "qvcore/com_ptr.h"

namespace quor::bench {

/// 1,000,000, or a tenth of that while instructions are counted.
LONG ThematicFeatures();

/// Points whose integer fields "V10" and "V100000" each take all values from 0 to below that number, in no order.
IFeatureClass* ThematicPoints();

/// A filter that fetches the shape and one field.
ComPtr<IQueryFilter> ThematicFilter(const wchar_t* field);

/// Times the renderer's draw of those points on a display that discards them. The cursor also fetches `field`.
void DrawThematicPoints(benchmark::State& state, IUnknown* renderer, const wchar_t* field);

}  // namespace quor::bench
