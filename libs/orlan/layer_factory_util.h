// What the layer factories have in common.
#pragma once

#include <vector>

#include "plotra/host/name.h"
#include "qvcore/property.h"

namespace quor::LayerFactoryUtil {

/// The names that a source stands for: those that it enumerates, else itself. None when it is neither.
std::vector<ComPtr<IName>> NamesOf(IUnknown* source);

/// The class ID of the workspace factory behind a dataset's name; all zero when it cannot be read.
CLSID FactoryOfName(IDatasetName* name);

/// Whether the dataset, which may be null, lies in a workspace of coverages.
bool IsCoverage(IDataset* dataset);

/// The default name for a layer: the class's alias, else its name. The classes of all coverages are named alike, so
/// theirs follows the coverage's. `container` may be null.
String GetLayerName(IDataset* container, IFeatureClass* feature_class);

}  // namespace quor::LayerFactoryUtil
