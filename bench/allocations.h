#pragma once

#include <cstdint>

namespace quor::bench {

/// How often this thread has called operator new.
uint64_t AllocationCount();

}  // namespace quor::bench
