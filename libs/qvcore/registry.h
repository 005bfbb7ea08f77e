#pragma once

#include <optional>

#include "qvcore/string.h"

namespace quor {

/// An open registry key. Every operation on one that could not be opened fails.
class CRegKey {
 public:
  static CRegKey Create(HKEY parent, const String& path);
  static CRegKey Open(HKEY parent, const String& path, REGSAM access = KEY_READ);

  CRegKey(const CRegKey&) = delete;
  CRegKey& operator=(const CRegKey&) = delete;
  ~CRegKey();

  /// Null when the key is not open.
  operator HKEY() const { return key_; }

  /// A null name means the key's default value.
  bool SetText(const wchar_t* name, const String& text) const;
  bool SetNumber(const wchar_t* name, DWORD number) const;
  std::optional<String> Text(const wchar_t* name) const;
  std::optional<DWORD> Number(const wchar_t* name) const;

 private:
  explicit CRegKey(HKEY key) : key_(key) {}

  HKEY key_;
};

/// Deletes a key with all its subkeys. False when it does not exist.
bool DeleteKeyTree(HKEY parent, const String& path);

}  // namespace quor
