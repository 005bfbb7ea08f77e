// Enumerations that XML spells out.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quor {

template <class Enum>
struct XmlKeyword {
  Enum value;
  std::wstring_view text;
};

/// Nothing for a value that is not listed.
template <class Enum, size_t kCount>
std::optional<std::wstring_view> KeywordFor(const XmlKeyword<Enum> (&keywords)[kCount], Enum value) {
  for (const auto& keyword : keywords) {
    if (keyword.value == value) return keyword.text;
  }
  return std::nullopt;
}

/// Nothing for a text that is not exactly one of the keywords.
template <class Enum, size_t kCount>
std::optional<Enum> ParseKeyword(const XmlKeyword<Enum> (&keywords)[kCount], std::wstring_view text) {
  for (const auto& keyword : keywords) {
    if (keyword.text == text) return keyword.value;
  }
  return std::nullopt;
}

}  // namespace quor
