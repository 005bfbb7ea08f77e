// The functions that the library exports.
#include "module/object_map.h"
#include "module/registration.h"
#include "resources/strings.h"

using namespace quor;
using namespace quor::plotra;

namespace {

HMODULE g_moduleInstance = nullptr;

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    g_moduleInstance = instance;
    UseResourceModule(QUORLocale::LoadLocalizedRes(instance));
  }
  return TRUE;
}

HRESULT WINAPI DllGetClassObject(REFCLSID class_id, REFIID iid, void** out) try {
  return FindClassObject(class_id, iid, out);
}
CATCH_RETURN()

HRESULT WINAPI DllCanUnloadNow() try {
  for (const ObjectMapEntry& entry : ObjectMap()) {
    if (const auto singleton = As<ISingleton>(entry.factory)) singleton->ReleaseSingleton();
  }
  return g_moduleObjectCount > 0 ? S_FALSE : S_OK;
}
CATCH_RETURN()

// The standard pair does nothing on purpose: installers call the pair below.
HRESULT WINAPI DllRegisterServer() { return S_OK; }
HRESULT WINAPI DllUnregisterServer() { return S_OK; }

HRESULT WINAPI quorDllRegisterServer() try { return RegisterClasses(g_moduleInstance); }
CATCH_RETURN()

HRESULT WINAPI quorDllUnregisterServer() try { return UnregisterClasses(); }
CATCH_RETURN()

}  // extern "C"
