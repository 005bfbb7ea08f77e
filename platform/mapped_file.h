/*
 * Maps a file for reading and ties the mapping to the life of one object, with a `Map` and `Unmap`
 * pair for Windows and another for POSIX. `Close` unmaps only where there are bytes, because an
 * empty file counts as open without a mapping. Moving swaps the fields, so a view has one owner
 * that unmaps it, and spans from `Bytes` must not be used after that.
 */
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <utility>

#include "platform/windows_api.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quor {

/// A whole file, mapped read-only into memory.
class MappedFile {
 public:
  MappedFile() = default;
  explicit MappedFile(const std::filesystem::path& path) { Open(path); }
  MappedFile(MappedFile&& other) noexcept { Swap(other); }
  // Taken by value: `other` leaves with the old mapping and unmaps it when it is destroyed. The
  // declared move constructor rules out copies, so only a temporary or a moved object can be
  // assigned.
  MappedFile& operator=(MappedFile other) noexcept {
    Swap(other);
    return *this;
  }
  ~MappedFile() { Close(); }

  /// False when `path` is no readable, regular file. An empty file opens, with no bytes.
  bool Open(const std::filesystem::path& path) {
    Close();
    open_ = Map(path);
    return open_;
  }

  void Close() {
    if (!bytes_.empty()) Unmap();
    bytes_ = {};
    open_ = false;
  }

  bool IsOpen() const { return open_; }
  std::span<const std::byte> Bytes() const { return bytes_; }

 private:
  void Swap(MappedFile& other) noexcept {
    std::swap(bytes_, other.bytes_);
    std::swap(open_, other.open_);
  }

#ifdef _WIN32
  bool Map(const std::filesystem::path& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    const bool sized = GetFileSizeEx(file, &size);
    // An empty file cannot be mapped and fails here; the return below accepts it by its size of 0.
    if (const HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr)) {
      if (const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0)) {
        bytes_ = {static_cast<const std::byte*>(view), static_cast<std::size_t>(size.QuadPart)};
      }
      // The view keeps the mapping alive by itself, so both handles can be closed now.
      CloseHandle(mapping);
    }
    CloseHandle(file);
    return !bytes_.empty() || (sized && size.QuadPart == 0);
  }

  void Unmap() { UnmapViewOfFile(bytes_.data()); }
#else
  bool Map(const std::filesystem::path& path) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return false;
    struct stat status {};
    const bool regular = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    const auto size = static_cast<std::size_t>(status.st_size);
    if (regular && size > 0) {
      const void* view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
      if (view != MAP_FAILED) bytes_ = {static_cast<const std::byte*>(view), size};
    }
    ::close(file);
    // An empty file passes as 0 == 0, while a failed mmap leaves no bytes against a positive size
    // and answers false.
    return regular && bytes_.size() == size;
  }

  void Unmap() { ::munmap(const_cast<std::byte*>(bytes_.data()), bytes_.size()); }
#endif

  std::span<const std::byte> bytes_;
  bool open_ = false;
};

}  // namespace quor
