#pragma once
// The process's own environment, as the system's calls see it.

#include <filesystem>
#include <string>

#include "platform/windows_api.h"

#ifndef _WIN32
#include <cstdlib>
#endif

namespace quor {

/// True where the system's own API stands behind platform/windows_api.h.
#ifdef _WIN32
inline constexpr bool kOnWindows = true;
#else
inline constexpr bool kOnWindows = false;
#endif

/// Sets a variable of the environment to a UTF-8 text.
inline bool SetEnvironmentText(const char* name, const std::string& value) {
#ifdef _WIN32
  const auto wide = [](std::string_view text) {
    std::wstring converted(text.size(), L'\0');
    converted.resize(static_cast<std::size_t>(MultiByteToWideChar(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), converted.data(), static_cast<int>(converted.size()))));
    return converted;
  };
  return SetEnvironmentVariableW(wide(name).c_str(), wide(value).c_str());
#else
  return setenv(name, value.c_str(), 1) == 0;
#endif
}

/// Where std::filesystem::temp_directory_path() and the system's calls put temporary files from now on.
inline bool SetTempFolder(const std::filesystem::path& folder) {
#ifdef _WIN32
  return SetEnvironmentVariableW(L"TMP", folder.c_str());
#else
  return setenv("TMPDIR", folder.c_str(), 1) == 0;
#endif
}

}  // namespace quor
