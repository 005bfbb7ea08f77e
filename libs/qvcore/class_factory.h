#pragma once

#include <atomic>
#include <mutex>
#include <type_traits>
#include <unordered_map>

#include "qvcore/object.h"

namespace quor {

/// What all class objects share. They do not count as objects of the module.
template <class... Parts>
class ClassObject : public Implements<IClassFactory, Parts...> {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) final {
    IUnknown* found = this->FindOwnInterface(iid == IID_IUnknown ? IID_IClassFactory : iid);
    RETURN_IF_FAILED(Answer(reinterpret_cast<IUnknown**>(out), found));
    return found ? S_OK : E_NOINTERFACE;
  }
  ULONG AddRef() final { return ++count_; }
  ULONG Release() final {
    const ULONG count = --count_;
    if (count == 0) delete this;
    return count;
  }

  HRESULT LockServer(BOOL lock) final {
    g_moduleObjectCount += lock ? 1 : -1;
    return S_OK;
  }

 protected:
  virtual ~ClassObject() = default;

 private:
  std::atomic<ULONG> count_{1};
};

/// Creates `T` with its constructor from Outer if it has one, else with its default constructor.
template <class T>
class ClassFactory final : public ClassObject<> {
 public:
  /// Without an outer object, a null `out` is refused by the new object itself, which is then let go.
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override try {
    if (outer) {
      RETURN_IF_NULL(out);
      *out = nullptr;
      if (iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
    } else if (out) {
      *out = nullptr;
    }
    return ComPtr<IUnknown>::Adopt(Construct(Outer{outer})->Inner())->QueryInterface(iid, out);
  }
  CATCH_RETURN()

 private:
  static Unknown* Construct(Outer outer) {
    if constexpr (std::is_constructible_v<T, Outer>) {
      return new T(outer);
    } else {
      Unknown* object = new T;
      object->SetOuter(outer);
      return object;
    }
  }
};

/// Keeps one `T` for each thread.
template <class T>
class SingletonClassFactory final : public ClassObject<ISingleton> {
 public:
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override try {
    RETURN_IF_NULL(out);
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    ComPtr<T> created;  // declared before the lock: an instance never dies under it
    const std::lock_guard lock{mutex_};
    const auto found = instances_.find(GetCurrentThreadId());
    if (found != instances_.end()) return found->second->QueryInterface(iid, out);
    created = Make<T>();
    ComPtr<IUnknown> wanted;
    RETURN_IF_FAILED(created->QueryInterface(iid, wanted.PutVoid()));
    instances_[GetCurrentThreadId()] = created.Get();
    static_cast<void>(created.Detach());
    *out = wanted.Detach();
    return S_OK;
  }
  CATCH_RETURN()

  HRESULT ReleaseSingleton() override {
    ComPtr<T> released;
    const std::lock_guard lock{mutex_};
    const auto found = instances_.find(GetCurrentThreadId());
    if (found != instances_.end() && found->second->ReferenceCount() == 1) {
      released = ComPtr<T>::Adopt(found->second);
      instances_.erase(found);
    }
    return S_OK;
  }

 private:
  // The instances of other threads are left alone: they may not be touched from here.
  ~SingletonClassFactory() override { ReleaseSingleton(); }

  std::recursive_mutex mutex_;
  std::unordered_map<DWORD, T*> instances_;  // each holds one reference
};

/// One creatable class of a server.
struct ObjectMapEntry {
  CLSID class_id;
  const wchar_t* name;
  ComPtr<IClassFactory> factory;
  const GUID* category = nullptr;

  template <class T, template <class> class Factory = ClassFactory>
  static ObjectMapEntry For(const GUID* category = nullptr) {
    const wchar_t* name = L"";
    if constexpr (requires { T::kClassName; }) name = T::kClassName;
    if constexpr (requires { T::kRegisteredName; }) name = T::kRegisteredName;
    return {T::kClassID, name, Make<Factory<T>>(), category};
  }
};

}  // namespace quor
