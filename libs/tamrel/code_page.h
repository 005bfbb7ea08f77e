#pragma once

#include <span>
#include <string_view>

#include "qvcore/string.h"

namespace quor {

/// Converts between wide text and the bytes that a data source stores.
class CodePage {
 public:
  enum class Kind { Default = 0, Oem = 1, Ansi = 2, Unicode = 3 };

  void SetCodePage(Kind kind);

  String Source2Native(std::string_view bytes) const;
  /// Stores as many whole characters as fit, and answers the number of their bytes.
  size_t Native2Source(std::wstring_view text, std::span<char> bytes) const;

 private:
  UINT code_page_ = CP_ACP;
};

}  // namespace quor
