/*
 * Allocates strings as one block, with a byte count in front of the characters and a null behind
 * them. The caller gets the address of the characters; PrefixOf steps back from it to read the
 * count or to free the block.
 */
#include <cstdlib>
#include <cwchar>
#include <limits>

#include "platform/windows_api.h"

namespace {

/// The number of bytes of text, which stands just before it.
using Prefix = std::uint32_t;

Prefix* PrefixOf(BSTR text) { return reinterpret_cast<Prefix*>(text) - 1; }

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  const std::size_t size = length * sizeof(OLECHAR);
  // The prefix has 32 bits. With characters of four bytes, a length of 2^30 is the first refused.
  if (size > std::numeric_limits<Prefix>::max()) return nullptr;
  auto* prefix = static_cast<Prefix*>(std::malloc(sizeof(Prefix) + size + sizeof(OLECHAR)));
  if (!prefix) return nullptr;
  *prefix = static_cast<Prefix>(size);
  const auto copy = reinterpret_cast<BSTR>(prefix + 1);
  if (text) {
    std::memcpy(copy, text, size);
  } else {
    std::memset(copy, 0, size);
  }
  // Not counted in the prefix, so the length is right even when the text contains nulls.
  copy[length] = L'\0';
  return copy;
}

BSTR SysAllocString(const OLECHAR* text) {
  return text ? SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text))) : nullptr;
}

void SysFreeString(BSTR text) {
  if (text) std::free(PrefixOf(text));
}

UINT SysStringByteLen(BSTR text) { return text ? *PrefixOf(text) : 0; }
UINT SysStringLen(BSTR text) { return text ? *PrefixOf(text) / sizeof(OLECHAR) : 0; }
