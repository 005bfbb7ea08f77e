#pragma once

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

}  // namespace quor::test
