#pragma once

#include <stdexcept>

#include "qvcore/error_info.h"

namespace quor::test {

/// For the steps that set a test or a benchmark up: a failure throws.
inline void Require(HRESULT result, const char* step = "a step") {
  if (SUCCEEDED(result)) return;
  throw std::runtime_error(step + ToUtf8(String::Format(L" failed with 0x%08X %s", result, TakeErrorDescription())));
}

}  // namespace quor::test
