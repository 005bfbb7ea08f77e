// Creating objects by class ID and by category.
#include <cstring>
#include <map>
#include <mutex>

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

std::vector<CLSID> ReadClassesOf(REFGUID category) {
  const auto information = Create<ICatInformation>(CLSID_StdComponentCategoriesMgr);
  constexpr auto kAnyRequirements = static_cast<ULONG>(-1);
  GUID implemented = category;
  ComPtr<IEnumGUID> classes;
  if (information) information->EnumClassesOfCategories(1, &implemented, kAnyRequirements, nullptr, classes.Put());
  std::vector<CLSID> found;
  for (CLSID class_id{}; classes && classes->Next(1, &class_id, nullptr) == S_OK;) found.push_back(class_id);
  return found;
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
  auto found = cache.classes.find(category);
  if (found == cache.classes.end()) found = cache.classes.emplace(category, ReadClassesOf(category)).first;
  classes_ = found->second;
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
