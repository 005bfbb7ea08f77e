#pragma once

#include "covanno/coverage_annotation_layer.h"

namespace quor::plotra::covanno {

/// Draws the text and the leader of a feature, and lists its level and symbol ID if they are new. False when it has no
/// record or its level is hidden.
bool DrawAnnotation(CoverageAnnotationLayer& layer, IFeature* feature, IDisplay* display);

}  // namespace quor::plotra::covanno
