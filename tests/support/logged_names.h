// Name enumerators that tell when they are asked.
#pragma once

#include <utility>
#include <vector>

#include "plotra/host/name.h"
#include "qvcore/object.h"
#include "tests/support/test.h"

namespace quor::test {

/// Hands out `names` one at a time, and writes "next" in `log` at every call.
class LoggedNames final : public Object<LoggedNames, IEnumName> {
 public:
  LoggedNames(std::vector<ComPtr<IName>> names, StringArray& log) : names_(std::move(names)), log_(log) {}

  HRESULT Next(IName** name) override {
    log_.push_back(L"next");
    RETURN_IF_NULL(name);
    *name = nullptr;
    return position_ < names_.size() ? Answer(name, names_[position_++]) : S_FALSE;
  }
  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }

 private:
  std::vector<ComPtr<IName>> names_;
  StringArray& log_;
  size_t position_ = 0;
};

}  // namespace quor::test
