#pragma once

#include <fstream>
#include <string_view>

#include "qvcore/file_system_path.h"

namespace quor {

/// A file that is written from its start. A backslash in its path parts folders on every platform.
class File {
 public:
  explicit File(std::wstring_view path) : path_(ToPath(ReplaceAll(path, L"\\", L"/")).make_preferred()) {}

  /// Empties a file that is there.
  HRESULT Create() {
    stream_.open(path_, std::ios::binary | std::ios::trunc);
    return stream_ ? S_OK : STG_E_ACCESSDENIED;
  }

  HRESULT Write(std::string_view bytes) { return stream_ << bytes ? S_OK : STG_E_WRITEFAULT; }

  /// Fails when any of what was written has not arrived.
  HRESULT Close() {
    stream_.close();
    return stream_ ? S_OK : STG_E_WRITEFAULT;
  }

 private:
  FileSystemPath path_;
  std::ofstream stream_;
};

}  // namespace quor
