#pragma once

#include <string>

#include "platform/windows_api.h"

namespace quor::posix {

/// In braces and capitals, as the registry holds it.
std::wstring GuidText(REFGUID guid);

/// The path of a class's key under HKEY_CLASSES_ROOT.
inline std::wstring ClassKey(REFCLSID clsid) { return L"CLSID\\" + GuidText(clsid); }

HRESULT CreateCategoriesManager(REFIID iid, void** object);

}  // namespace quor::posix
