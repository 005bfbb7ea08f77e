// Paths as the file system takes them, and as the interfaces do.
#pragma once

#include <filesystem>

#include "qvcore/string.h"

namespace quor {

using FileSystemPath = std::filesystem::path;

inline FileSystemPath ToPath(std::wstring_view text) { return ToUtf16(text); }
inline String PathText(const FileSystemPath& path) { return String::FromUtf16(path.u16string()); }

}  // namespace quor
