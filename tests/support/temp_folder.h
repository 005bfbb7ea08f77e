#pragma once

#include <filesystem>
#include <random>

#include "qvcore/file_system_path.h"
#include "qvcore/string.h"

namespace quor::test {

/// A new, empty folder, which goes with all its content when this object does.
class TempFolder {
 public:
  TempFolder() {
    do {
      path_ = std::filesystem::temp_directory_path() / ("plotra-" + std::to_string(std::random_device{}()));
    } while (!create_directory(path_));
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    remove_all(path_, ignored);
  }

  const std::filesystem::path& Path() const { return path_; }
  /// The path of something inside, as the interfaces take it, with the platform's own separators.
  String operator/(std::wstring_view name) const { return PathText((path_ / ToPath(name)).make_preferred()); }

 private:
  std::filesystem::path path_;
};

}  // namespace quor::test
