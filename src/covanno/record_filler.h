#pragma once

#include "covanno/coverage_annotation_layer.h"

namespace quor::plotra::covanno {

/// Turns a text element, or a group of them, into a record of the layer's open write. The element is left as it is.
/// After false the record must not be used.
bool FillAnnotationRecord(CoverageAnnotationLayer& layer, IRow* source_row, IUnknown* element,
                          CoverageAnnotationRecord& record);

}  // namespace quor::plotra::covanno
