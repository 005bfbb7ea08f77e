#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/windows_api.h"

namespace quor {

static_assert(std::endian::native == std::endian::little);

/// The little-endian number at `bytes`, which need not be aligned.
template <class Number>
Number LittleEndian(const BYTE* bytes) {
  Number number;
  std::memcpy(&number, bytes, sizeof number);
  return number;
}

/// The big-endian number at `bytes`, which need not be aligned.
template <class Number>
Number BigEndian(const BYTE* bytes) {
  std::array<BYTE, sizeof(Number)> reversed;
  std::reverse_copy(bytes, bytes + sizeof(Number), reversed.begin());
  return std::bit_cast<Number>(reversed);
}

}  // namespace quor
