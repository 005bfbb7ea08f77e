// Paths as the file system takes them, and as the interfaces do.
#pragma once

#include <filesystem>
#include <type_traits>

#include "qvcore/string.h"

namespace quor {

using FileSystemPath = std::filesystem::path;

/// A path's own characters stand for the text as they are, where they are wide, and are its UTF-8 elsewhere. No
/// conversion between UTF-16 and UTF-8 that could throw comes between: a name on Linux may be bytes that spell no text,
/// and one on Windows a lone surrogate.
template <class Native = FileSystemPath::string_type>
FileSystemPath ToPath(std::wstring_view text) {
  if constexpr (std::is_same_v<Native, std::wstring>) {
    return FileSystemPath{std::wstring{text}};
  } else {
    return FileSystemPath{ToUtf8(text)};
  }
}

template <class Native = FileSystemPath::string_type>
String PathText(const FileSystemPath& path) {
  const Native& native = path.native();
  if constexpr (std::is_same_v<Native, std::wstring>) {
    return String{native};
  } else {
    return String::FromUtf8(native);
  }
}

}  // namespace quor
