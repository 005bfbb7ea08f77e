#include "topology/data_source.h"

#include "orlan/dataset_helpers.h"
#include "orlan/name_paths.h"
#include "topology/datasets.h"
#include "topology/topology_layer.h"

namespace quor::plotra::topology {
namespace {

ComPtr<IName> MakeTopologyName(IDatasetName* container, const String& topology) {
  const auto name = Create<ITopologyName>(CLSID_TopologyName);
  if (!container || !name) return nullptr;
  name->putref_FeatureDatasetName(container);
  PassOn(name, &IDatasetName::put_Name, BString{topology});
  return As<IName>(name);
}

}  // namespace

HRESULT DataSource::Connect(IName* name) {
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
  const auto own_dataset = Get(source, &ITopologyName::get_FeatureDatasetName);
  const String name = Get(As<IName>(source), &IName::get_NameString);
  const auto workspace = WorkspaceNameOf(context);
  if (!workspace) return S_OK;
  if (ConnectInside(workspace, own_dataset, name)) return Answer(connected, true);

  const auto context_dataset = ContainerNameOf(context);
  return Answer(connected, context_dataset && ConnectInside(workspace, context_dataset, name));
}
CATCH_RETURN()

bool DataSource::ConnectInside(IWorkspaceName* workspace, IDatasetName* feature_dataset, const String& name) {
  const auto candidate = MakeTopologyName(NamesakeContainerIn(workspace, feature_dataset), name);
  const auto topology = OpenTopology(candidate);
  if (!topology || FAILED(layer_.categories.putref_Topology(topology))) return false;
  name_ = candidate;
  return true;
}

HRESULT DataSource::Disconnect() { return layer_.categories.putref_Topology(nullptr); }

HRESULT DataSource::InWorkspace(IWorkspace* workspace, VARIANT_BOOL* inside) {
  const auto own = WorkspaceOf(layer_.categories.Topology());
  return Answer(inside, own && SameObject(own, workspace));
}

}  // namespace quor::plotra::topology
