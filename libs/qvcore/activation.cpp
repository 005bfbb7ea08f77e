// Creating objects by class ID and by category.
#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/classes_watch.h"
#include "qvcore/category.h"
#include "qvcore/result.h"

namespace quor {

HRESULT QvCreateInstance(REFCLSID class_id, IUnknown* outer, DWORD context, REFIID iid, void** object) {
  RETURN_IF_NULL(object);
  *object = nullptr;
  ComPtr<IUnknown> created;
  RETURN_IF_FAILED(CoCreateInstance(class_id, outer, context, IID_IUnknown, created.PutVoid()));
  return created->QueryInterface(iid, object);
}

namespace {

/// The classes that could be read, and whether that is all of them: a walk that failed on the way, or could not
/// begin, as in a thread without an apartment, says nothing of the next walk.
struct CategoryRead {
  std::vector<CLSID> classes;
  bool whole = false;
};

CategoryRead ReadClassesOf(REFGUID category) {
  const auto information = Create<ICatInformation>(CLSID_StdComponentCategoriesMgr);
  constexpr auto kAnyRequirements = static_cast<ULONG>(-1);
  GUID implemented = category;
  ComPtr<IEnumGUID> classes;
  if (information) information->EnumClassesOfCategories(1, &implemented, kAnyRequirements, nullptr, classes.Put());
  CategoryRead read;
  HRESULT next = E_FAIL;
  for (CLSID class_id{}; classes && (next = classes->Next(1, &class_id, nullptr)) == S_OK;) {
    read.classes.push_back(class_id);
  }
  read.whole = next == S_FALSE;
  return read;
}

struct GuidLess {
  bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
};

/// The classes of each category as last read, while the registry's classes stay as they were. The system finds the
/// classes of a category by opening every class that it has registered.
struct CategoryCache {
  std::mutex mutex;
  ClassesWatch watch;
  std::map<GUID, std::vector<CLSID>, GuidLess> classes;
};

CategoryCache& Cache() {
  // Never destroyed, since a static object may look for classes to the very end.
  static auto* const cache = new CategoryCache;
  return *cache;
}

}  // namespace

CategoryMgr::CategoryMgr(REFGUID category) {
  CategoryCache& cache = Cache();
  const std::lock_guard lock{cache.mutex};
  if (cache.watch.Changed()) cache.classes.clear();
  if (const auto found = cache.classes.find(category); found != cache.classes.end()) {
    classes_ = found->second;
    return;
  }
  CategoryRead read = ReadClassesOf(category);
  if (read.whole) cache.classes.emplace(category, read.classes);
  classes_ = std::move(read.classes);
}

HRESULT RegisterImplementedCategory(REFCLSID class_id, GUID category) {
  ComPtr<ICatRegister> manager;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_StdComponentCategoriesMgr, manager));
  return manager->RegisterClassImplCategories(class_id, 1, &category);
}

HRESULT UnregisterImplementedCategory(REFCLSID class_id, GUID category) {
  ComPtr<ICatRegister> manager;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_StdComponentCategoriesMgr, manager));
  return manager->UnRegisterClassImplCategories(class_id, 1, &category);
}

}  // namespace quor
