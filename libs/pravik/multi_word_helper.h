#pragma once

#include <string_view>

#include "qvcore/text_tags.h"

namespace quor::MultiWordHelper {

/// The text of a label expression as it is shown where there is no formatting: in tips, titles and links.
inline String GetTaglessText(std::wstring_view text) { return WithoutTags(text); }

}  // namespace quor::MultiWordHelper
