#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace quor::test {

/// A path in the temporary folder, whose file is removed at the end.
class ScratchFile {
 public:
  ~ScratchFile() { std::filesystem::remove(path_); }

  const std::filesystem::path& Path() const { return path_; }
  std::wstring Name() const { return path_.wstring(); }

  void Write(const std::string& bytes) const { std::ofstream{path_, std::ios::binary} << bytes; }

  std::string Read() const {
    std::ifstream in{path_, std::ios::binary};
    return {std::istreambuf_iterator<char>{in}, {}};
  }

 private:
  std::filesystem::path path_ =
      std::filesystem::temp_directory_path() / ("plotra-" + std::to_string(std::random_device{}()));
};

}  // namespace quor::test
