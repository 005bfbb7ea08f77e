#pragma once

#include "corvel/facet.h"
#include "plotra/host/name.h"
#include "plotra/layer_source.h"

namespace quor::plotra::corvel {

/// The name of the layer's data, and the ways of finding the data again.
class DataSource final : public CorvelFacet<IDataLayer2, ILayerRepair, IWorkspaceEvents> {
 public:
  using LayerFacet::LayerFacet;

  /// May be null. It outlives the binding.
  IName* Name() const { return name_; }
  void SetName(IName* name) { name_ = name; }
  /// Tells ConnectStoredName whether the bound class is what the stored name would open.
  void SetOpened(bool opened) { opened_ = opened; }
  const String& RelativeBasePath() const { return relative_base_path_; }

  /// Opens the stored join name if there is one, else the stored name, repairing it by `context` where need be.
  HRESULT ConnectFeatureClass(IName* context, ComPtr<IUnknown>& object);

  /// Keeps a name that was read from a stream, and binds its class if that can be opened.
  void OpenLoadedName(IName* name);
  /// Before a save: makes the name of a query class ask for the login that its connection lacks.
  void PromptForMissingLogin() const;

  // IDataLayer2
  HRESULT get_DataSourceName(IName** name) override { return Answer(name, name_); }
  HRESULT Connect(IName* name) override;
  HRESULT get_DataSourceSupported(IName* name, VARIANT_BOOL* supported) override;
  HRESULT ConnectStoredName(IName* context, VARIANT_BOOL* connected) override;
  HRESULT get_RelativeBasePath(BSTR* path) override { return Answer(path, relative_base_path_); }
  HRESULT put_RelativeBasePath(BSTR path) override;
  HRESULT Disconnect() override;
  HRESULT InWorkspace(IWorkspace* workspace, VARIANT_BOOL* inside) override;

  // ILayerRepair
  HRESULT get_RepairType(LONG* type) override;

  // IWorkspaceEvents
  HRESULT OnDatasetCreated(IDataset* /*dataset*/) override { return S_OK; }
  HRESULT OnDatasetRenamed(IDataset* dataset, BSTR old_name, BSTR new_name) override;
  HRESULT OnDatasetDeleted(IDataset* /*dataset*/) override { return S_OK; }

 private:
  /// Through the controlling object, which may have its own work to do for a new class.
  HRESULT Bind(IFeatureClass* feature_class);

  ComPtr<IName> name_;
  String relative_base_path_;
  bool opened_ = false;
};

}  // namespace quor::plotra::corvel
