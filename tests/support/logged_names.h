// Name enumerators that tell when they are asked.
#pragma once

#include <vector>

#include "plotra/host/name.h"
#include "qvcore/enumerator.h"
#include "qvcore/object.h"
#include "tests/support/test.h"

namespace quor::test {

/// Hands out `names` one at a time, and writes "next" in `log` at every call.
class LoggedNames final : public Object<LoggedNames, IEnumName> {
 public:
  LoggedNames(const std::vector<ComPtr<IName>>& names, StringArray& log)
      : names_(Make<SimpleEnumerator<IEnumName, IName>>(names)), log_(log) {}

  HRESULT Next(IName** name) override {
    log_.push_back(L"next");
    return names_->Next(name);
  }
  HRESULT Reset() override { return names_->Reset(); }

 private:
  ComPtr<IEnumName> names_;
  StringArray& log_;
};

}  // namespace quor::test
