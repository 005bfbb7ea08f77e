// Writes the library's classes under HKEY_CLASSES_ROOT, and removes them. Both stop at the first failure.
#pragma once

#include "plotra/com.h"

namespace quor::plotra {

HRESULT RegisterClasses(HMODULE library);
HRESULT UnregisterClasses();

}  // namespace quor::plotra
