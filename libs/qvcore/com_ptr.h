#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

#include "plotra/com.h"

namespace quor {

/// Holds one reference on a COM object. It converts to a plain pointer, so it can be passed as an argument.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  ComPtr(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.object_) {}
  ComPtr(ComPtr&& other) noexcept : object_(other.Detach()) {}
  template <class U>
  requires std::convertible_to<U*, T*> ComPtr(const ComPtr<U>& other) : ComPtr(other.Get()) {}
  ~ComPtr() { Reset(); }

  /// The old object is released last, so its destructor finds this pointer already changed.
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  /// Takes over a reference that the caller owns.
  static ComPtr Adopt(T* object) {
    ComPtr result;
    result.object_ = object;
    return result;
  }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  operator T*() const { return object_; }

  void Reset() {
    if (T* old = Detach()) old->Release();
  }
  [[nodiscard]] T* Detach() { return std::exchange(object_, nullptr); }

  /// Releases the object and gives the place of an out-argument.
  T** Put() {
    Reset();
    return &object_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

 private:
  T* object_ = nullptr;
};

/// `object` as interface `I`; null when it is null or does not answer.
template <class I, class Pointer>
ComPtr<I> As(const Pointer& object) {
  void* result = nullptr;
  if (!object || FAILED(object->QueryInterface(IidOf<I>(), &result))) return nullptr;
  return ComPtr<I>::Adopt(static_cast<I*>(result));
}

/// Whether `object` answers interface `I`.
template <class I, class Pointer>
bool Is(const Pointer& object) {
  return As<I>(object) != nullptr;
}

/// Compares COM identity. Two nulls are the same.
template <class A, class B>
bool SameObject(const A& a, const B& b) {
  return As<IUnknown>(a).Get() == As<IUnknown>(b).Get();
}

inline constexpr DWORD kAnyContext = 23;  // CLSCTX_ALL

/// Creates an object by class ID. On failure `*object` is null.
HRESULT QvCreateInstance(REFCLSID class_id, IUnknown* outer, DWORD context, REFIID iid, void** object);

template <class I>
HRESULT QvCreateInstance(REFCLSID class_id, ComPtr<I>& object) {
  return QvCreateInstance(class_id, nullptr, kAnyContext, IidOf<I>(), object.PutVoid());
}

/// A new object of that class, or null.
template <class I>
ComPtr<I> Create(REFCLSID class_id) {
  ComPtr<I> object;
  QvCreateInstance(class_id, object);
  return object;
}

}  // namespace quor
