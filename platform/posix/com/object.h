#pragma once
// What the platform's own COM objects and calls are built from.

#include <atomic>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/windows_api.h"

namespace quor::posix {

/// The process's one `T`. It is never destroyed, since other libraries' static destructors still call the platform.
template <class T>
T& Shared() {
  static T& instance = *new T;
  return instance;
}

/// Runs `action`; answers `failure` when memory runs out.
template <class Action>
auto UnlessOutOfMemory(std::invoke_result_t<Action> failure, Action action) {
  try {
    return action();
  } catch (const std::bad_alloc&) {
    return failure;
  }
}

struct Releaser {
  void operator()(IUnknown* object) const { object->Release(); }
};

/// One reference to a COM object.
template <class Interface>
using Reference = std::unique_ptr<Interface, Releaser>;

template <class Interface>
Reference<Interface> Share(Interface* object) {
  if (object) object->AddRef();
  return Reference<Interface>{object};
}

/// Gives `IUnknown` to a class that implements `Interfaces`.
template <class... Interfaces>
class Object : public Interfaces... {
 public:
  Object() = default;
  Object(const Object&) = delete;
  virtual ~Object() = default;

  HRESULT QueryInterface(REFIID iid, void** object) final {
    if (!object) return E_POINTER;
    *object = Find(iid);
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  ULONG AddRef() final { return ++references_; }

  ULONG Release() final {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  /// The interface `iid`, which may be `IUnknown`, without a new reference; or null.
  virtual void* Find(REFIID iid) = 0;

 private:
  std::atomic<ULONG> references_{1};
};

/// Makes a `T` and answers its interface `iid`.
template <class T, class Interface, class... Arguments>
HRESULT Create(REFIID iid, Interface** object, Arguments&&... arguments) {
  if (!object) return E_POINTER;
  *object = nullptr;
  return UnlessOutOfMemory(E_OUTOFMEMORY, [&] {
    T* made = new T(std::forward<Arguments>(arguments)...);
    const HRESULT result = made->QueryInterface(iid, reinterpret_cast<void**>(object));
    made->Release();
    return result;
  });
}

template <class T>
HRESULT Answer(T* out, const std::type_identity_t<T>& value) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

}  // namespace quor::posix
