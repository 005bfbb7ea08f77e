#pragma once

#include <initializer_list>
#include <string_view>

#include "tests/support/streams.h"

namespace quor::test {

/// 32-bit numbers, and then texts, each with its terminator.
inline Bytes Record(std::initializer_list<LONG> numbers, std::initializer_list<std::u16string_view> texts = {}) {
  return BytesOf([&](StreamWriter& out) {
    for (const LONG number : numbers) out.Long(number);
    for (const auto text : texts) out.Bytes(text.data(), text.size() * sizeof(char16_t)).Short(0);
  });
}

}  // namespace quor::test
