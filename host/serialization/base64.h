#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plotra/com.h"

namespace quor::host {

std::string ToBase64(std::span<const BYTE> bytes);

/// Passes over white space. Nothing when `text` holds any other character that is not of the alphabet.
std::optional<std::vector<BYTE>> FromBase64(std::string_view text);

}  // namespace quor::host
