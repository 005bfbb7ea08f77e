#pragma once

#include <functional>

#include "qvcore/category.h"
#include "qvcore/class_factory.h"
#include "tests/support/test.h"

namespace quor::test {

/// While it lives, COM creates the objects of a class by calling `make`, and lists the class in `category`, if any.
/// It stands in for a class of the host, too.
class RegisteredClass {
 public:
  using Maker = std::function<ComPtr<IUnknown>()>;

  RegisteredClass(REFCLSID class_id, Maker make, const GUID* category = nullptr)
      : class_id_(class_id), category_(category), withdrawn_(Library().Classes().Withdraw(class_id)) {
    EXPECT_OK(CoRegisterClassObject(class_id, Make<Factory>(std::move(make)), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                    &cookie_));
    if (category) {
      EXPECT_OK(RegisterImplementedCategory(class_id, *category));
    }
  }
  RegisteredClass(const RegisteredClass&) = delete;
  RegisteredClass& operator=(const RegisteredClass&) = delete;
  ~RegisteredClass() {
    if (category_) UnregisterImplementedCategory(class_id_, *category_);
    CoRevokeClassObject(cookie_);
    if (withdrawn_) Library().Classes().Restore(class_id_);
  }

 private:
  class Factory final : public ClassObject<> {
   public:
    explicit Factory(Maker make) : make_(std::move(make)) {}
    HRESULT CreateInstance(IUnknown*, REFIID iid, void** out) override { return make_()->QueryInterface(iid, out); }

   private:
    Maker make_;
  };

  CLSID class_id_;
  const GUID* category_;
  bool withdrawn_;  // the host's own class, which would stand in the way on Windows
  DWORD cookie_ = 0;
};

}  // namespace quor::test
