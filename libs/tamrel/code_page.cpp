/*
 * Converts text through the one code page that `SetCodePage` chose, and shortens text from its end
 * until its bytes fit the space given.
 */
#include "tamrel/code_page.h"

#include "qvcore/narrow_text.h"

namespace quor {
namespace {

bool IsFirstHalfOfPair(wchar_t unit) { return unit >= 0xD800 && unit < 0xDC00; }

}  // namespace

void CodePage::SetCodePage(Kind kind) {
  code_page_ = kind == Kind::Unicode ? CP_UTF8 : kind == Kind::Oem ? CP_OEMCP : CP_ACP;
}

String CodePage::Source2Native(std::string_view bytes) const { return FromCodePage(bytes, code_page_); }

size_t CodePage::Native2Source(std::wstring_view text, std::span<char> bytes) const {
  for (text = text.substr(0, bytes.size());; text.remove_suffix(1)) {
    // A cut between the halves of a surrogate pair would leave a half that is no character, so
    // that half goes too.
    if (!text.empty() && IsFirstHalfOfPair(text.back())) continue;
    const std::string converted = ToCodePage(text, code_page_);
    if (converted.size() <= bytes.size()) return converted.copy(bytes.data(), bytes.size());
  }
}

}  // namespace quor
