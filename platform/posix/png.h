#pragma once

#include <filesystem>

#include "platform/posix/gdi.h"

namespace quor {

/// Writes a bitmap as an opaque PNG file, favouring speed over size. On failure no file is left.
PLATFORM_API bool WritePng(HBITMAP bitmap, const std::filesystem::path& path);

}  // namespace quor
