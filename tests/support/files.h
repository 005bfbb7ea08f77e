#pragma once

#include <filesystem>
#include <fstream>
#include <span>

#include "tests/support/streams.h"

namespace quor::test {

/// Nothing when there is no such file.
inline Bytes BytesOfFile(const std::filesystem::path& path) {
  std::ifstream file{path, std::ios::binary};
  return {std::istreambuf_iterator<char>{file}, {}};
}

inline void WriteBytes(const std::filesystem::path& path, std::span<const BYTE> bytes) {
  std::ofstream{path, std::ios::binary}.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
}

}  // namespace quor::test
