#pragma once

#include "corvel/facet.h"
#include "plotra/host/name.h"
#include "plotra/layer_source.h"

namespace quor::plotra::corvel {

/// The name of the layer's data, and the ways of finding the data again.
class DataSource final : public CorvelFacet<IUnknown> {  // PENDING corvel-store
 public:
  using CorvelFacet::CorvelFacet;

  /// May be null. It outlives the binding.
  IName* Name() const { return name_; }
  void SetName(IName* name) { name_ = name; }
  /// Tells ConnectStoredName whether the bound class is what the stored name would open.
  void SetOpened(bool opened) { opened_ = opened; }
  const String& RelativeBasePath() const { return relative_base_path_; }

  /// Opens the stored join name if there is one, else the stored name, repairing it by `context` where need be.
  HRESULT ConnectFeatureClass(IName*, ComPtr<IUnknown>&) { return E_FAIL; }  // PENDING corvel-store

 private:
  friend Persistence;

  ComPtr<IName> name_;
  String relative_base_path_;
  bool opened_ = false;
};

}  // namespace quor::plotra::corvel
