#pragma once

#include "covanno/coverage_annotation_layer.h"
#include "plotra/host/element.h"

namespace quor::plotra::covanno {

/// A new text element for a feature, sized for the layer's current display. Null when the feature has no record or
/// nothing to show, its level is hidden, or its text cannot be measured. Unlike drawing, it leaves the tables alone.
ComPtr<IElement> BuildTextElement(CoverageAnnotationLayer& layer, IFeature* feature);

}  // namespace quor::plotra::covanno
