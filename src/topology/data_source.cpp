/*
 * Finds a topology by name and binds it to the layer. Connect opens the given name itself, while
 * ConnectStoredName composes a new name inside the context's workspace and tries up to two feature
 * datasets. Both bind through putref_Topology of the categories, which in turn stores the
 * topology's name here.
 */
#include "topology/data_source.h"

#include "orlan/dataset_helpers.h"
#include "orlan/name_paths.h"
#include "topology/datasets.h"
#include "topology/topology_layer.h"

namespace quor::plotra::topology {
HRESULT DataSource::Connect(IName* name) {
  // Null clears the stored name only; a bound topology stays bound.
  if (!name) return Store(name_, nullptr);
  const auto topology = OpenTopology(name);
  return topology ? layer_.categories.putref_Topology(topology) : E_FAIL;
}

HRESULT DataSource::get_DataSourceSupported(IName* name, VARIANT_BOOL* supported) {
  RETURN_IF_FAILED(Answer(supported, false));
  RETURN_IF_NULL(name);
  return Answer(supported, OpenTopology(name) != nullptr);
}

HRESULT DataSource::ConnectStoredName(IName* context, VARIANT_BOOL* connected) try {
  RETURN_IF_FAILED(Answer(connected, layer_.categories.IsBound()));
  if (*connected) return S_OK;

  const auto source = As<ITopologyName>(Is<ITopologyName>(context) ? context : name_.Get());
  if (!source) return E_FAIL;
  const String own_dataset = Get(Get(source, &ITopologyName::get_FeatureDatasetName), &IDatasetName::get_Name);
  const String name = Get(As<IName>(source), &IName::get_NameString);
  const auto place = As<IDatasetName>(context);
  // Without a dataset name as context there is no workspace to search: the call succeeds, and
  // `connected` stays false.
  if (!place) return S_OK;

  // One name of a feature dataset and one of a topology serve both tries.
  const auto workspace = Get(place, &IDatasetName::get_WorkspaceName);
  const auto container = Create<IDatasetName>(CLSID_FeatureDatasetName);
  if (!container) return S_OK;
  container->putref_WorkspaceName(workspace);
  container->put_Name(BString{own_dataset});
  const auto candidate = Create<ITopologyName>(CLSID_TopologyName);
  if (!candidate) return S_OK;
  candidate->putref_FeatureDatasetName(container);
  PassOn(candidate, &IDatasetName::put_Name, BString{name});
  // For a topology stored in dataset A and a context in dataset B, this first try looks in A and
  // the second in B, both in the context's workspace.
  if (ConnectTo(candidate, *connected)) return S_OK;

  const auto context_dataset = ContainerNameOf(context);
  if (!context_dataset) return S_OK;
  container->put_Name(BString{Get(context_dataset, &IDatasetName::get_Name)});
  candidate->putref_FeatureDatasetName(container);
  ConnectTo(candidate, *connected);
  return S_OK;
}
CATCH_RETURN()

bool DataSource::ConnectTo(ITopologyName* candidate, VARIANT_BOOL& connected) {
  const auto topology = OpenTopology(candidate);
  if (!topology) return false;
  connected = ToVariantBool(SUCCEEDED(layer_.categories.putref_Topology(topology)));
  // Must follow the binding, which stores a name of its own through SetName; the candidate then
  // replaces it.
  name_ = As<IName>(candidate);
  return true;
}

HRESULT DataSource::Disconnect() { return layer_.categories.putref_Topology(nullptr); }

HRESULT DataSource::InWorkspace(IWorkspace* workspace, VARIANT_BOOL* inside) {
  RETURN_IF_FAILED(Answer(inside, false));
  const auto own = WorkspaceOf(layer_.categories.Topology());
  return Answer(inside, own && SameObject(own, workspace));
}

}  // namespace quor::plotra::topology
