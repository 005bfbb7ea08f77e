#pragma once

#include <string_view>

#include "qvcore/string.h"

namespace quor {

/// `text` without its formatting tags: each `<name ...>` with its `</name>`, and each `<name .../>`. What only looks
/// like a tag stays, as "<Null>" and "a < b > c" do.
String WithoutTags(std::wstring_view text);

}  // namespace quor
