#pragma once
// What names one file or folder, however a path reaches it.

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/windows_api.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace quor {

/// The volume that holds a file, and the file's number on it. Two paths that differ in case, in their separators, by
/// a short name or by a link have the same.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;

  auto operator<=>(const FileIdentity&) const = default;
};

/// Empty where nothing is at `path`.
inline std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
#ifdef _WIN32
  // No access is asked, so that no opening of the file stands in the way; a folder opens only with backup semantics.
  const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(file, &information);
  CloseHandle(file);
  if (!known) return std::nullopt;
  return FileIdentity{information.dwVolumeSerialNumber,
                      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
#else
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
#endif
}

}  // namespace quor
