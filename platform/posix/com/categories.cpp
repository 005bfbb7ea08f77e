/*
 * Records which categories a COM class implements and answers queries about them, with the
 * `Implemented Categories` subkeys of the registry as the store. Registering and unregistering
 * work on those keys directly and leave the cache alone. A search over the classes goes through
 * one shared, locked catalogue that reloads once the registry's revision has moved, while a
 * question about a single class reads just that class's key. Lists go out as enumerators that own
 * a copy, so later registrations do not show in one already handed out.
 */
#include <algorithm>
#include <mutex>
#include <span>
#include <vector>

#include "platform/posix/com/classes.h"
#include "platform/posix/com/object.h"
#include "platform/posix/system/classes_root.h"

namespace quor::posix {
namespace {

constexpr auto kAnyCategory = static_cast<ULONG>(-1);

std::wstring CategoriesKey(REFCLSID clsid) { return ClassKey(clsid) + L"\\Implemented Categories"; }
std::wstring CategoryKey(REFCLSID clsid, REFCATID category) {
  return CategoriesKey(clsid) + L'\\' + GuidText(category);
}

// A subkey whose name does not parse as a GUID is passed over, not reported.
std::vector<GUID> GuidSubkeys(const std::wstring& path) {
  std::vector<GUID> guids;
  for (const std::wstring& name : ClassesRootSubkeys(path)) {
    if (GUID guid; SUCCEEDED(IIDFromString(name.c_str(), &guid))) guids.push_back(guid);
  }
  return guids;
}

struct Class {
  // One match is enough: a class with categories A and B passes when B and C are wanted. A count
  // of 0 passes no class. `kAnyCategory` has to be tested first, since `wanted` may be null then
  // and must not become a span.
  bool Implements(ULONG count, const CATID* wanted) const {
    return count == kAnyCategory ||
           std::ranges::find_first_of(categories, std::span{wanted, count}) != categories.end();
  }

  CLSID clsid;
  std::vector<CATID> categories;
};

/// Every class's categories, read anew only after the registry changed: layers ask each time they bind.
class Catalogue {
 public:
  std::vector<CLSID> ClassesOf(ULONG count, const CATID* categories) {
    const std::lock_guard lock{mutex_};
    // The revision is taken before the keys are read, so a change during the reading makes the
    // next call read again.
    if (const std::uint64_t revision = RegistryRevision(); std::exchange(revision_, revision) != revision) {
      classes_.clear();
      for (const CLSID& clsid : GuidSubkeys(L"CLSID")) classes_.push_back({clsid, GuidSubkeys(CategoriesKey(clsid))});
    }
    std::vector<CLSID> members;
    for (const Class& candidate : classes_) {
      if (candidate.Implements(count, categories)) members.push_back(candidate.clsid);
    }
    return members;
  }

 private:
  std::mutex mutex_;
  std::vector<Class> classes_;
  std::uint64_t revision_ = 0;
};

class GuidEnumerator final : public Object<IEnumGUID> {
 public:
  explicit GuidEnumerator(std::vector<GUID> guids, std::size_t position = 0)
      : guids_{std::move(guids)}, position_{position} {}

  HRESULT Next(ULONG count, GUID* guids, ULONG* fetched) override {
    if (!guids) return E_POINTER;
    const std::size_t first = position_;
    // Skip moves the position and picks the result; the copy then covers the stretch that was
    // passed over. With 5 GUIDs, position 3 and a count of 4, two are copied and the answer is
    // S_FALSE.
    const HRESULT result = Skip(count);
    std::copy(guids_.data() + first, guids_.data() + position_, guids);
    if (fetched) *fetched = static_cast<ULONG>(position_ - first);
    return result;
  }

  HRESULT Skip(ULONG count) override {
    const std::size_t wanted = position_ + count;
    position_ = std::min(wanted, guids_.size());
    return position_ == wanted ? S_OK : S_FALSE;
  }

  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }

  // The clone gets its own list and starts at the current position; from there the two advance
  // separately.
  HRESULT Clone(IEnumGUID** clone) override { return Create<GuidEnumerator>(IID_IEnumGUID, clone, guids_, position_); }

 private:
  void* Find(REFIID iid) override { return iid == IID_IUnknown || iid == IID_IEnumGUID ? this : nullptr; }

  std::vector<GUID> guids_;
  std::size_t position_;
};

class CategoriesManager final : public Object<ICatRegister, ICatInformation> {
 public:
  HRESULT RegisterClassImplCategories(REFCLSID clsid, ULONG count, CATID* categories) override {
    if (!categories && count > 0) return E_POINTER;
    for (const CATID& category : std::span{categories, count}) {
      HKEY key = nullptr;
      const LSTATUS status = RegCreateKeyExW(HKEY_CLASSES_ROOT, CategoryKey(clsid, category).c_str(), 0, nullptr,
                                             REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr);
      // Stops at the first failure, and the keys made for earlier categories stay.
      if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
      RegCloseKey(key);
    }
    return S_OK;
  }

  HRESULT UnRegisterClassImplCategories(REFCLSID clsid, ULONG count, CATID* categories) override {
    if (!categories && count > 0) return E_POINTER;
    for (const CATID& category : std::span{categories, count})
      RegDeleteKeyW(HKEY_CLASSES_ROOT, CategoryKey(clsid, category).c_str());
    return S_OK;
  }

  HRESULT EnumClassesOfCategories(ULONG count, const CATID* implemented, ULONG, const CATID*,
                                  IEnumGUID** classes) override {
    if (!implemented && count != kAnyCategory) return E_POINTER;
    return Create<GuidEnumerator>(IID_IEnumGUID, classes, Shared<Catalogue>().ClassesOf(count, implemented));
  }

  HRESULT IsClassOfCategories(REFCLSID clsid, ULONG count, const CATID* implemented, ULONG, const CATID*) override {
    if (!implemented && count != kAnyCategory) return E_POINTER;
    return Class{clsid, GuidSubkeys(CategoriesKey(clsid))}.Implements(count, implemented) ? S_OK : S_FALSE;
  }

  HRESULT EnumImplCategoriesOfClass(REFCLSID clsid, IEnumGUID** categories) override {
    return Create<GuidEnumerator>(IID_IEnumGUID, categories, GuidSubkeys(CategoriesKey(clsid)));
  }

 private:
  void* Find(REFIID iid) override {
    // Each base has its own `IUnknown` part, so the cast picks the right address before it turns
    // into `void*`. `IUnknown` goes through the same base each time, because COM compares those
    // pointers to tell objects apart.
    if (iid == IID_IUnknown || iid == IID_ICatRegister) return static_cast<ICatRegister*>(this);
    return iid == IID_ICatInformation ? static_cast<ICatInformation*>(this) : nullptr;
  }
};

}  // namespace

HRESULT CreateCategoriesManager(REFIID iid, void** object) { return Create<CategoriesManager>(iid, object); }

}  // namespace quor::posix
