/*
 * Loads shared objects with dlopen and gives them the DllMain calls that Windows makes.
 * LoadLibraryW and FreeLibrary keep a load count per handle in the shared Loader, so that a
 * library hears of its first load and its last release and of none between. Both hold the loader's
 * mutex throughout, DllMain included.
 */
#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/posix/com/object.h"
#include "platform/posix/system/text.h"

using namespace quor::posix;

namespace {

struct Loader {
  std::recursive_mutex mutex;  // A DllMain may load other libraries.
  std::map<HMODULE, int> load_counts;
};

bool Notify(HMODULE module, DWORD reason) {
  const auto entry = reinterpret_cast<BOOL (*)(HINSTANCE, DWORD, void*)>(dlsym(module, "DllMain"));
  // A library without a DllMain counts as one that accepted the call.
  return !entry || entry(module, reason, nullptr);
}

std::filesystem::path PathOf(HMODULE module) {
  const char* name = "/proc/self/exe";
  if (module) {
    link_map* map = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0) return {};
    // The dynamic linker's own record of the path, which PathOf then resolves through any symbolic
    // links.
    name = map->l_name;
  }
  std::error_code error;
  return std::filesystem::canonical(name, error);
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR path) {
  auto& loader = Shared<Loader>();
  const std::lock_guard lock{loader.mutex};
  // The code stays mapped for good: another thread may still be returning from the last object's Release.
  const auto module =
      View(path).empty() ? nullptr : static_cast<HMODULE>(dlopen(ToUtf8(path).c_str(), RTLD_NOW | RTLD_NODELETE));
  if (!module) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // dlopen answers the same handle for a library that is already open, so a second load raises its
  // count to 2 and skips DllMain.
  if (++loader.load_counts[module] > 1 || Notify(module, DLL_PROCESS_ATTACH)) return module;
  // Takes back the count and the dlopen, and sends DLL_PROCESS_DETACH. The error is set
  // afterwards, since these calls may set one of their own.
  FreeLibrary(module);
  SetLastError(ERROR_DLL_INIT_FAILED);
  return nullptr;
}

BOOL FreeLibrary(HMODULE module) {
  auto& loader = Shared<Loader>();
  const std::lock_guard lock{loader.mutex};
  const auto loaded = loader.load_counts.find(module);
  if (loaded == loader.load_counts.end()) return Fail(ERROR_MOD_NOT_FOUND);
  if (--loaded->second == 0) {
    // The entry goes before DllMain runs, so a DllMain that frees its own module again finds no
    // count to lower.
    loader.load_counts.erase(loaded);
    Notify(module, DLL_PROCESS_DETACH);
  }
  return dlclose(module) == 0;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  void* address = module && name ? dlsym(module, name) : nullptr;
  if (!address) SetLastError(ERROR_PROC_NOT_FOUND);
  return reinterpret_cast<FARPROC>(address);
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR path, DWORD capacity) {
  const std::wstring name = FromUtf8(PathOf(module).native());
  if (name.empty()) return Fail(ERROR_MOD_NOT_FOUND);
  if (CopyText(name, path, capacity)) return static_cast<DWORD>(name.size());
  CopyText(name.substr(0, capacity - 1), path, capacity);
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return capacity;
}

// Libraries never hear of threads here in the first place.
BOOL DisableThreadLibraryCalls(HMODULE module) { return module != nullptr; }
