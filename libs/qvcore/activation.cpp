// Creating objects by class ID and by category.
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

CategoryMgr::CategoryMgr(REFGUID category) {
  const auto information = Create<ICatInformation>(CLSID_StdComponentCategoriesMgr);
  constexpr auto kAnyRequirements = static_cast<ULONG>(-1);
  GUID implemented = category;
  ComPtr<IEnumGUID> classes;
  if (information) information->EnumClassesOfCategories(1, &implemented, kAnyRequirements, nullptr, classes.Put());
  for (CLSID class_id{}; classes && classes->Next(1, &class_id, nullptr) == S_OK;) classes_.push_back(class_id);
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
