// The files that pop-ups refer to.
#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>

#include "qvcore/file_system_path.h"

namespace quor::HTMLPopupInfoHelper {

/// Keeps files under names of its own, in a folder that only the user can enter. They go when it does.
class TempFileHelper {
 public:
  TempFileHelper() = default;
  TempFileHelper(const TempFileHelper&) = delete;
  TempFileHelper& operator=(const TempFileHelper&) = delete;
  ~TempFileHelper() { ClearTempFiles(); }

  /// The URL of a file with that content, which is written unless there is one already; nothing when that fails. All
  /// that could mean something to XML is percent-encoded.
  std::optional<String> AddFile(std::string_view content, std::string_view extension);
  void ClearTempFiles();

 private:
  bool EnsureFolder();

  FileSystemPath folder_;
  std::unordered_multimap<size_t, FileSystemPath> files_by_hash_;
};

}  // namespace quor::HTMLPopupInfoHelper
