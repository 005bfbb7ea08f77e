#pragma once

#include "qvcore/string.h"

namespace quor {

/// Opens a document with the program that the user has for it.
HRESULT QvShellExecute(const String& path);

/// Whether the text begins with a URL scheme. A drive letter is none.
bool QvPathIsURL(std::wstring_view text);

}  // namespace quor
