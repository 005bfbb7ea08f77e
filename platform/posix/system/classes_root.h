#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows_api.h"

namespace quor::posix {

/// The default value of a key under HKEY_CLASSES_ROOT.
std::optional<std::wstring> ClassesRootText(const std::wstring& path);

/// The names of the subkeys of a key under HKEY_CLASSES_ROOT.
std::vector<std::wstring> ClassesRootSubkeys(const std::wstring& path);

/// Grows with every change to the registry, so that what was read from it can be kept until then.
std::uint64_t RegistryRevision();

}  // namespace quor::posix
