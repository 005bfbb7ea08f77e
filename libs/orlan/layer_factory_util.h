// What the layer factories have in common.
#pragma once

#include <utility>

#include "plotra/host/name.h"
#include "qvcore/enumerator.h"
#include "qvcore/property.h"

namespace quor::LayerFactoryUtil {

/// Calls `visit` with each name that a source stands for: those that it enumerates, each as it comes, else itself.
/// Nothing happens when it is neither.
template <class Visit>
void ForEachName(IUnknown* source, Visit visit) {
  if (const auto names = As<IEnumName>(source)) return ForEachItem(names, std::move(visit));
  if (const auto name = As<IName>(source)) visit(name.Get());
}

/// The class ID of the workspace factory behind a dataset's name; all zero when it cannot be read.
CLSID FactoryOfName(IDatasetName* name);

/// Whether the dataset, which may be null, lies in a workspace of coverages.
bool IsCoverage(IDataset* dataset);

/// The default name for a layer: the class's alias, else its name. The classes of all coverages are named alike, so
/// theirs follows the coverage's. `container` may be null.
String GetLayerName(IDataset* container, IFeatureClass* feature_class);

}  // namespace quor::LayerFactoryUtil
