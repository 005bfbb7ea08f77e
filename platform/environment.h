#pragma once
// The process's own environment, as the system's calls see it.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

/// The arguments that the program was started with, after its own name, in UTF-8. On Windows `argv` holds them in
/// the ANSI code page, which may not spell them: they are read from the command line as the system keeps it.
inline std::vector<std::string> ProgramArguments(int argc, char** argv) {
#ifdef _WIN32
  struct Free {
    void operator()(LPWSTR* words) const { LocalFree(words); }
  };
  int count = 0;
  const std::unique_ptr<LPWSTR[], Free> wide{CommandLineToArgvW(GetCommandLineW(), &count)};
  if (!wide) return {argv + (argc > 0), argv + argc};
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) {
    std::string& argument = arguments.emplace_back();
    // The length counts the terminating null.
    if (const int length = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr); length > 1) {
      argument.resize(static_cast<std::size_t>(length));
      WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, argument.data(), length, nullptr, nullptr);
      argument.pop_back();
    }
  }
  return arguments;
#else
  return {argv + (argc > 0), argv + argc};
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
