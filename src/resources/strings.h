// The string table.
#pragma once

#include "qvcore/services.h"

namespace quor::plotra {

enum class StringId : UINT {
  NullValue = 1861,
  FeatureCount = 1881,
};

/// Chooses where resources come from: a translation, or for null the library itself.
void UseResourceModule(const ResourceModule* localized);

/// The translated text if there is one, else the library's own.
String Text(StringId id);

/// A text of the table with its conversions filled in.
template <class... Arguments>
String Text(StringId id, const Arguments&... arguments) {
  return String::Format(Text(id), arguments...);
}

/// Shows a message box.
void ReportError(StringId message, StringId caption, HWND owner = nullptr);

}  // namespace quor::plotra
