#pragma once

#include "plotra/layer_source.h"
#include "plotra/topology.h"
#include "topology/facet.h"

namespace quor::plotra::topology {

/// The name of the topology, which outlives the binding, and the ways to find the topology again.
class DataSource final : public TopologyFacet<IDataLayer2, IDataLayerBackground> {
 public:
  using LayerFacet::LayerFacet;

  IName* Name() const { return name_; }
  void SetName(IName* name) { name_ = name; }
  const String& BasePath() const { return base_path_; }

  // IDataLayer2
  HRESULT get_DataSourceName(IName** name) override { return Answer(name, name_); }
  HRESULT Connect(IName* name) override;
  HRESULT get_DataSourceSupported(IName* name, VARIANT_BOOL* supported) override;
  /// Looks only in the workspace of `context`. A context that names a topology takes the place of the stored name, and
  /// with neither the answer is E_FAIL.
  HRESULT ConnectStoredName(IName* context, VARIANT_BOOL* connected) override;
  HRESULT get_RelativeBasePath(BSTR* path) override { return Answer(path, base_path_); }
  HRESULT put_RelativeBasePath(BSTR path) override { return Store(base_path_, path); }
  HRESULT Disconnect() override;
  HRESULT InWorkspace(IWorkspace* workspace, VARIANT_BOOL* inside) override;

  // IDataLayerBackground
  HRESULT get_Background(VARIANT_BOOL* background) override { return Answer(background, background_); }
  HRESULT put_Background(VARIANT_BOOL background) override { return Store(background_, background); }

 private:
  /// False when `candidate` opens to no topology. Else it is the name from now on, and `connected` tells whether the
  /// topology could be bound.
  bool ConnectTo(ITopologyName* candidate, VARIANT_BOOL& connected);

  ComPtr<IName> name_;
  String base_path_;
  VARIANT_BOOL background_ = VARIANT_FALSE;
};

}  // namespace quor::plotra::topology
