#pragma once

#include "plotra/host/table.h"
#include "qvcore/object.h"

namespace quor::test {

/// While it lives, an object of the host answers `iid` with `substitute`, or refuses it when that is null.
class Disguise final : IUnknown {
 public:
  Disguise(IUnknown* object, REFIID iid, IUnknown* substitute = nullptr)
      : held_(object), object_(dynamic_cast<Unknown&>(*object)), iid_(iid), substitute_(substitute) {
    object_.SetOuter({this});
  }
  Disguise(const Disguise&) = delete;
  Disguise& operator=(const Disguise&) = delete;
  ~Disguise() { object_.SetOuter({}); }

 private:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (iid != iid_) return object_.InternalQueryInterface(iid, out);
    *out = nullptr;
    return substitute_ ? substitute_->QueryInterface(iid, out) : E_NOINTERFACE;
  }
  // The object goes on counting its own references.
  ULONG AddRef() override { return object_.InternalAddRef(); }
  ULONG Release() override { return object_.InternalRelease(); }

  ComPtr<IUnknown> held_;
  Unknown& object_;
  IID iid_;
  ComPtr<IUnknown> substitute_;
};

/// A dataset that tells nothing: a class disguised with it cannot be bound.
class Nameless final : public Object<Nameless, IDataset> {
 public:
  HRESULT get_Name(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_NameObject(IName**) override { return E_NOTIMPL; }
  HRESULT get_SourceName(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_SourceName(BSTR) override { return E_NOTIMPL; }
  HRESULT get_Type(quorDatasetType*) override { return E_NOTIMPL; }
  HRESULT get_TypeDescription(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_SubsetNames(IEnumName**) override { return E_NOTIMPL; }
  HRESULT get_Workspace(IWorkspace**) override { return E_NOTIMPL; }
  HRESULT get_PropertySet(IPropertySet**) override { return E_NOTIMPL; }
  HRESULT CanRefresh(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT Refresh() override { return E_NOTIMPL; }
  HRESULT CanDelete(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT Delete() override { return E_NOTIMPL; }
  HRESULT CanRename(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT Rename(BSTR) override { return E_NOTIMPL; }
};

}  // namespace quor::test
