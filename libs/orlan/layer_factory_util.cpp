/*
 * Follows a dataset's name to its workspace and factory, and builds the default layer name from
 * the names of class and container.
 */
#include "orlan/layer_factory_util.h"

#include "orlan/dataset_helpers.h"
#include "qvcore/enumerator.h"

namespace quor::LayerFactoryUtil {

CLSID FactoryOfName(IDatasetName* name) {
  return FactoryClassID(Get(Get(name, &IDatasetName::get_WorkspaceName), &IWorkspaceName::get_WorkspaceFactory));
}

bool IsCoverage(IDataset* dataset) { return Is<ICoverageWorkspace>(WorkspaceOf(dataset)); }

String GetLayerName(IDataset* container, IFeatureClass* feature_class) {
  const String name = DatasetName(feature_class);
  // Class "arc" in coverage "roads" becomes "roads arc"; the alias is not consulted here.
  if (IsCoverage(container)) return DatasetName(container) + L" " + name;
  const String alias = Get(feature_class, &IFeatureClass::get_AliasName);
  return alias.empty() ? name : alias;
}

}  // namespace quor::LayerFactoryUtil
