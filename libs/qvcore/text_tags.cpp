#include "qvcore/text_tags.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace quor {
namespace {

constexpr std::size_t kNotFound = std::wstring_view::npos;

/// The tags of a text, as views into it, in no particular order.
std::vector<std::wstring_view> FindTags(std::wstring_view text) {
  std::vector<std::wstring_view> tags;
  std::unordered_map<String, std::vector<std::wstring_view>> unclosed;
  for (std::size_t start = text.find(L'<'); start != kNotFound; start = text.find(L'<', start + 1)) {
    const std::size_t end = text.find_first_of(L"<>", start + 1);
    if (end == kNotFound || text[end] != L'>') continue;
    const std::wstring_view tag = text.substr(start, end + 1 - start);
    const bool closes = tag.starts_with(L"</");
    const std::wstring_view inside = tag.substr(closes ? 2 : 1);
    const String name = ToLower(inside.substr(0, inside.find_first_of(L" \t\r\n/>")));
    if (name.empty()) continue;

    std::vector<std::wstring_view>& openers = unclosed[name];
    if (tag.ends_with(L"/>")) {
      tags.push_back(tag);
    } else if (!closes) {
      openers.push_back(tag);
    } else if (!openers.empty()) {
      tags.insert(tags.end(), {openers.back(), tag});
      openers.pop_back();
    }
  }
  return tags;
}

}  // namespace

String WithoutTags(std::wstring_view text) {
  std::vector<std::wstring_view> tags = FindTags(text);
  std::ranges::sort(tags, {}, [](std::wstring_view tag) { return tag.data(); });
  String plain;
  const wchar_t* next = text.data();
  for (const std::wstring_view tag : tags) {
    plain.append(next, tag.data());
    next = tag.data() + tag.size();
  }
  plain.append(next, text.data() + text.size());
  return plain;
}

}  // namespace quor
