#pragma once

#include "corvel/facet.h"
#include "plotra/host/name.h"

namespace quor::plotra::corvel {

/// The layer as a dataset: the bound class under the layer's name. Without a class, its stored name answers what it
/// can.
class Dataset final : public CorvelFacet<IDataset> {
 public:
  using LayerFacet::LayerFacet;

  /// Empty when it is not known.
  String SourceName() { return Get(this, &IDataset::get_SourceName); }

  HRESULT get_Name(BSTR* name) override;
  HRESULT get_NameObject(IName** name) override;
  HRESULT get_SourceName(BSTR* name) override;
  HRESULT put_SourceName(BSTR /*name*/) override { return E_NOTIMPL; }
  HRESULT get_Type(quorDatasetType* type) override;
  HRESULT get_TypeDescription(BSTR* description) override;
  HRESULT get_SubsetNames(IEnumName** names) override;
  HRESULT get_Workspace(IWorkspace** workspace) override;
  HRESULT get_PropertySet(IPropertySet** properties) override;
  HRESULT CanRefresh(VARIANT_BOOL* can) override { return Answer(can, false); }
  HRESULT Refresh() override { return E_NOTIMPL; }
  HRESULT CanDelete(VARIANT_BOOL* can) override { return Answer(can, false); }
  HRESULT Delete() override { return E_NOTIMPL; }
  HRESULT CanRename(VARIANT_BOOL* can) override { return Answer(can, false); }
  HRESULT Rename(BSTR /*name*/) override { return E_NOTIMPL; }

 private:
  template <class T>
  HRESULT AskClassOrName(HRESULT (IDataset::*of_class)(T*), HRESULT (IDatasetName::*of_name)(T*), T* out) const;
};

}  // namespace quor::plotra::corvel
