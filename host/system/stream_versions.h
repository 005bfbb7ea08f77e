#pragma once

#include "plotra/com.h"

namespace quor::host {

/// The version table of a class that writes one form in every document.
inline constexpr SHORT kOnlyStreamVersion[] = {1};

}  // namespace quor::host
