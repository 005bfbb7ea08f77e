#pragma once

#include "resources/strings.h"

namespace quor::plotra {

/// Writes the line with which a layer or renderer of that class ends its drawing.
inline void LogFeatureCount(const wchar_t* class_name, LONG count) {
  constexpr LONG kFeatureCountCode = 103019;
  ServerLogger{}.LogMessage(ServerLogger::kDrawLevel, String::Format(L"%s.Draw", class_name), kFeatureCountCode,
                            Text(StringId::FeatureCount, count));
}

}  // namespace quor::plotra
