#pragma once

#include <algorithm>
#include <optional>

#include "tests/support/streams.h"

namespace quor::test {

/// Where `part` first stands in `bytes`.
inline std::optional<size_t> FindBytes(const Bytes& bytes, const Bytes& part) {
  const auto found = std::search(bytes.begin(), bytes.end(), part.begin(), part.end());
  return found == bytes.end() ? std::nullopt : std::optional<size_t>{found - bytes.begin()};
}

}  // namespace quor::test
