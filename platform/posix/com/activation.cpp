#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <shared_mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/posix/com/classes.h"
#include "platform/posix/com/object.h"
#include "platform/posix/system/classes_root.h"

using namespace quor::posix;

namespace {

struct GuidHash {
  std::size_t operator()(REFGUID guid) const noexcept { return guid.Data1; }
};

struct Apartment {
  DWORD model = COINIT_APARTMENTTHREADED;
  int entries = 0;
};

thread_local Apartment apartment;
std::atomic<int> threads_in_the_multithreaded_apartment = 0;
/// Held while a thread joins or leaves the multithreaded apartment, so that one that joins as the last one leaves keeps
/// what it registers.
std::mutex multithreaded_apartment_changes;

/// A single-threaded apartment is its thread's; the multithreaded one is no thread's.
using ApartmentId = std::thread::id;

/// The apartment of the calling thread. A thread that entered none is in the multithreaded one while another thread
/// is, as on Windows; otherwise it is in none, and COM creates nothing for it.
std::optional<ApartmentId> CurrentApartment() {
  if (apartment.entries > 0 && apartment.model == COINIT_APARTMENTTHREADED) return std::this_thread::get_id();
  if (apartment.entries > 0 || threads_in_the_multithreaded_apartment > 0) return ApartmentId{};
  return std::nullopt;
}

/// The class objects that the program itself has registered. As on Windows, each is found only in the apartment that
/// registered it.
class ClassObjects {
 public:
  DWORD Add(REFCLSID clsid, IUnknown* factory, ApartmentId apartment) {
    const std::lock_guard lock{mutex_};
    classes_[clsid].push_back({++last_cookie_, Share(factory), apartment});
    return last_cookie_;
  }

  /// Only the apartment that registered it can. Hands the class object over, so that it is released outside the lock.
  HRESULT Remove(DWORD cookie, ApartmentId apartment, Reference<IUnknown>& factory) {
    const std::lock_guard lock{mutex_};
    for (auto& [clsid, entries] : classes_) {
      const auto entry = std::ranges::find(entries, cookie, &Entry::cookie);
      if (entry == entries.end()) continue;
      if (entry->apartment != apartment) return RPC_E_WRONG_THREAD;
      factory = std::move(entry->factory);
      entries.erase(entry);
      return S_OK;
    }
    return E_INVALIDARG;
  }

  /// Revokes every class object that `apartment` registered, as it ends, and hands them over, so that they are released
  /// outside the lock. Short of memory, they stay registered.
  std::vector<Reference<IUnknown>> RemoveAll(ApartmentId apartment) noexcept try {
    const std::lock_guard lock{mutex_};
    std::vector<Reference<IUnknown>> ended;
    for (const auto& [clsid, entries] : classes_) {
      ended.reserve(ended.size() + static_cast<std::size_t>(std::ranges::count(entries, apartment, &Entry::apartment)));
    }
    for (auto& [clsid, entries] : classes_) {
      for (Entry& entry : entries) {
        if (entry.apartment == apartment) ended.push_back(std::move(entry.factory));
      }
      std::erase_if(entries, [&](const Entry& entry) { return entry.apartment == apartment; });
    }
    return ended;
  } catch (const std::bad_alloc&) {
    return {};
  }

  /// The one that `apartment` registered last.
  Reference<IUnknown> Find(REFCLSID clsid, ApartmentId apartment) {
    const std::shared_lock lock{mutex_};
    const auto found = classes_.find(clsid);
    if (found == classes_.end()) return nullptr;
    const auto& entries = found->second;
    const auto entry =
        std::find_if(entries.rbegin(), entries.rend(), [&](const Entry& e) { return e.apartment == apartment; });
    return entry == entries.rend() ? nullptr : Share(entry->factory.get());
  }

 private:
  struct Entry {
    DWORD cookie;
    Reference<IUnknown> factory;
    ApartmentId apartment;
  };

  std::shared_mutex mutex_;
  std::unordered_map<CLSID, std::vector<Entry>, GuidHash> classes_;
  DWORD last_cookie_ = 0;
};

/// A library loaded for its classes.
struct Server {
  explicit Server(HMODULE loaded) : module{loaded} {}
  Server(const Server&) = delete;
  ~Server() { FreeLibrary(module); }

  template <class Function>
  Function* Export(const char* name) const {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  }

  const HMODULE module;
  HRESULT(*const get_class_object)
  (REFCLSID, REFIID, void**) = Export<HRESULT(REFCLSID, REFIID, void**)>("DllGetClassObject");
  HRESULT (*const can_unload_now)() = Export<HRESULT()>("DllCanUnloadNow");
  // Until they are equal again, an activation may be about to make the library's first object.
  std::atomic<std::uint64_t> activations_begun = 0;
  std::atomic<std::uint64_t> activations_ended = 0;
};

/// The libraries that InprocServer32 keys name. Their code is never called under the lock.
class Servers {
 public:
  /// Runs `use` while the class's library cannot be unloaded.
  template <class Use>
  HRESULT Activate(REFCLSID clsid, Use use) {
    std::shared_ptr<Server> server = BeginKnown(clsid);
    if (const HRESULT result = server ? S_OK : BeginNew(clsid, server); FAILED(result)) return result;
    const HRESULT result = use(*server);
    ++server->activations_ended;
    return result;
  }

  void FreeUnused() {
    for (const auto& loaded : Loaded()) {
      Server& server = *loaded.second;
      const std::uint64_t ended = server.activations_ended;
      if (!server.can_unload_now || server.can_unload_now() != S_OK) continue;
      const std::lock_guard lock{mutex_};
      if (server.activations_begun != ended) continue;
      const auto is_this = [&](const auto& entry) { return entry.second == loaded.second; };
      std::erase_if(by_module_, is_this);
      std::erase_if(by_class_, is_this);
    }
  }

 private:
  using ByModule = std::map<HMODULE, std::shared_ptr<Server>>;

  ByModule Loaded() {
    const std::shared_lock lock{mutex_};
    return by_module_;
  }

  std::shared_ptr<Server> BeginKnown(REFCLSID clsid) {
    const std::shared_lock lock{mutex_};
    const auto found = by_class_.find(clsid);
    if (found == by_class_.end() || revision_ != RegistryRevision()) return nullptr;
    ++found->second->activations_begun;
    return found->second;
  }

  HRESULT BeginNew(REFCLSID clsid, std::shared_ptr<Server>& server) {
    const std::uint64_t revision = RegistryRevision();
    const auto path = ClassesRootText(ClassKey(clsid) + L"\\InprocServer32");
    if (!path) return REGDB_E_CLASSNOTREG;
    const HMODULE module = LoadLibraryW(path->c_str());
    if (!module) return CO_E_DLLNOTFOUND;
    const auto loaded = std::make_shared<Server>(module);
    if (!loaded->get_class_object) return CO_E_ERRORINDLL;

    const std::lock_guard lock{mutex_};
    if (std::exchange(revision_, revision) != revision) by_class_.clear();
    server = by_class_[clsid] = by_module_.try_emplace(module, loaded).first->second;
    ++server->activations_begun;
    return S_OK;
  }

  std::shared_mutex mutex_;
  ByModule by_module_;
  std::unordered_map<CLSID, std::shared_ptr<Server>, GuidHash> by_class_;  // As of the registry's `revision_`.
  std::uint64_t revision_ = 0;
};

/// Gets the interface `iid` of a class object and passes it, with its reference, to `use`.
template <class Use>
HRESULT WithClassObject(REFCLSID clsid, DWORD context, REFIID iid, Use use) {
  const auto apartment = CurrentApartment();
  if (!apartment) return CO_E_NOTINITIALIZED;
  if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
  void* factory = nullptr;
  if (const auto registered = Shared<ClassObjects>().Find(clsid, *apartment)) {
    const HRESULT result = registered->QueryInterface(iid, &factory);
    return FAILED(result) ? result : use(factory);
  }
  return Shared<Servers>().Activate(clsid, [&](const Server& server) {
    const HRESULT result = server.get_class_object(clsid, iid, &factory);
    return FAILED(result) ? result : use(factory);
  });
}

}  // namespace

HRESULT CoInitialize(void* reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

HRESULT CoInitializeEx(void*, DWORD model) {
  model &= COINIT_APARTMENTTHREADED;
  if (apartment.entries > 0 && apartment.model != model) return RPC_E_CHANGED_MODE;
  apartment.model = model;
  if (++apartment.entries > 1) return S_FALSE;
  if (model != COINIT_APARTMENTTHREADED) {
    const std::lock_guard lock{multithreaded_apartment_changes};
    ++threads_in_the_multithreaded_apartment;
  }
  return S_OK;
}

void CoUninitialize() {
  if (apartment.entries == 0 || --apartment.entries > 0) return;
  // As on Windows, an apartment that ends revokes the class objects that were registered in it. They are released
  // last, when no lock is held.
  std::vector<Reference<IUnknown>> revoked;
  if (apartment.model == COINIT_APARTMENTTHREADED) {
    revoked = Shared<ClassObjects>().RemoveAll(std::this_thread::get_id());
  } else {
    const std::lock_guard lock{multithreaded_apartment_changes};
    if (--threads_in_the_multithreaded_apartment == 0) revoked = Shared<ClassObjects>().RemoveAll(ApartmentId{});
  }
  SetErrorInfo(0, nullptr);
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID iid, void** object) {
  if (!object) return E_INVALIDARG;
  *object = nullptr;
  return WithClassObject(clsid, context, iid, [&](void* factory) { return Answer(object, factory); });
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!CurrentApartment()) return CO_E_NOTINITIALIZED;
  if (clsid == CLSID_StdComponentCategoriesMgr)
    return outer ? CLASS_E_NOAGGREGATION : CreateCategoriesManager(iid, object);
  if (clsid == CLSID_StdFont) return outer ? CLASS_E_NOAGGREGATION : OleCreateFontIndirect(nullptr, iid, object);
  return WithClassObject(clsid, context, IID_IClassFactory, [&](void* factory) {
    return Reference<IClassFactory> { static_cast<IClassFactory*>(factory) } -> CreateInstance(outer, iid, object);
  });
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD, DWORD, DWORD* cookie) {
  if (!factory || !cookie) return E_INVALIDARG;
  const auto apartment = CurrentApartment();
  if (!apartment) return CO_E_NOTINITIALIZED;
  return UnlessOutOfMemory(E_OUTOFMEMORY,
                           [&] { return Answer(cookie, Shared<ClassObjects>().Add(clsid, factory, *apartment)); });
}

HRESULT CoRevokeClassObject(DWORD cookie) {
  const auto apartment = CurrentApartment();
  if (!apartment) return CO_E_NOTINITIALIZED;
  Reference<IUnknown> factory;
  return Shared<ClassObjects>().Remove(cookie, *apartment, factory);
}

void CoFreeUnusedLibraries() { Shared<Servers>().FreeUnused(); }

void* CoTaskMemAlloc(SIZE_T size) { return std::malloc(size); }
void* CoTaskMemRealloc(void* memory, SIZE_T size) { return std::realloc(memory, size); }
void CoTaskMemFree(void* memory) { std::free(memory); }
