#pragma once

#include <string>
#include <string_view>

#include "qvcore/string.h"

namespace quor {

/// What the code page cannot spell becomes its default character.
std::string ToCodePage(std::wstring_view text, UINT code_page);
String FromCodePage(std::string_view bytes, UINT code_page);

namespace String816Helper {

/// The text in the system's own code page.
inline std::string convert(std::wstring_view text) { return ToCodePage(text, CP_ACP); }

}  // namespace String816Helper
}  // namespace quor
