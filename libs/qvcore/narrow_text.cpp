#include "qvcore/narrow_text.h"

namespace quor {

std::string ToCodePage(std::wstring_view text, UINT code_page) {
  constexpr size_t kMostBytesPerCharacter = 4;
  if (text.empty()) return {};
  std::string bytes(text.size() * kMostBytesPerCharacter, '\0');
  bytes.resize(WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                   static_cast<int>(bytes.size()), nullptr, nullptr));
  return bytes;
}

String FromCodePage(std::string_view bytes, UINT code_page) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  std::wstring text(bytes.size(), L'\0');
  text.resize(MultiByteToWideChar(code_page, 0, bytes.data(), size, text.data(), size));
  return text;
}

}  // namespace quor
