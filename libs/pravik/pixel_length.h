#pragma once

#include "plotra/com.h"

struct IDisplayTransformation;
struct ISpatialReference;

namespace quor {

/// The length that `pixels` pixels cover in the middle of the map, in the units of the data. With either spatial
/// reference missing, the data counts as being in the map's units. 0 without a transformation.
double GetPixelLength(IDisplayTransformation* transformation, ISpatialReference* map_reference,
                      ISpatialReference* data_reference, LONG pixels);

}  // namespace quor
