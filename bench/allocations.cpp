/*
 * Replaces the global operator new and delete with malloc and free, and counts each request to new
 * per thread for AllocationCount.
 */
#include "bench/allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local uint64_t g_allocations = 0;

}  // namespace

uint64_t quor::bench::AllocationCount() { return g_allocations; }

void* operator new(std::size_t size) {
  ++g_allocations;
  // malloc may return null for zero bytes, which would look like a failure here, so one byte is
  // requested.
  if (void* block = std::malloc(size > 0 ? size : 1)) return block;
  throw std::bad_alloc{};
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t /*size*/) noexcept { std::free(block); }
