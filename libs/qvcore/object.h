// The base of every COM class. Including this header brings in all the everyday idioms.
#pragma once

#include <atomic>
#include <type_traits>
#include <utility>

#include "plotra/object.h"
#include "qvcore/property.h"

namespace quor {

/// The live objects and server locks of this binary.
extern std::atomic<LONG> g_moduleObjectCount;

/// The aggregating object, for a class that needs it while it is being constructed.
struct Outer {
  IUnknown* object = nullptr;
};

/// An object's reference count, identity and place in an aggregate. Classes derive from it through Object.
class Unknown {
 public:
  Unknown(const Unknown&) = delete;
  Unknown& operator=(const Unknown&) = delete;

  /// Answers IUnknown, IClassID and whatever FindInterface finds. Override it to pass requests on to an inner object.
  virtual HRESULT InternalQueryInterface(REFIID iid, void** out);
  ULONG InternalAddRef() { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }
  ULONG InternalRelease();
  ULONG ReferenceCount() const { return count_; }

  virtual const wchar_t* GetClassName() const { return L"Unknown"; }
  /// A class without a class ID writes nothing.
  virtual HRESULT GetClassID(CLSID* /*class_id*/) { return S_OK; }

  /// The non-delegating unknown.
  IUnknown* Inner() { return &inner_; }
  /// The outer object when aggregated, else the object itself. Not counted.
  IUnknown* Controlling() { return outer_ ? outer_ : &inner_; }
  /// For the class factory, before any interface has been handed out.
  void SetOuter(Outer outer) { outer_ = outer.object; }

  // What every interface of the object does for its three IUnknown methods.
  HRESULT QueryInterfaceForward(REFIID iid, void** out) {
    return outer_ ? outer_->QueryInterface(iid, out) : InternalQueryInterface(iid, out);
  }
  ULONG AddRefForward() { return outer_ ? outer_->AddRef() : InternalAddRef(); }
  ULONG ReleaseForward() { return outer_ ? outer_->Release() : InternalRelease(); }

 protected:
  explicit Unknown(Outer outer = {});
  virtual ~Unknown();

  /// The interface with that IID, without a reference, or null.
  virtual IUnknown* FindInterface(REFIID iid) = 0;
  /// Runs before the destructors, while the object is still whole.
  virtual void OnLastRelease() {}

 private:
  class IQUORInternalUnknown final : public IUnknown {
   public:
    explicit IQUORInternalUnknown(Unknown& owner) : owner_(owner) {}
    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;

   private:
    Unknown& owner_;
  };

  IQUORInternalUnknown inner_{*this};
  IUnknown* outer_;
  std::atomic<ULONG> count_{1};
};

namespace detail {

template <class I>
bool IsInterfaceOrParent(REFIID iid) {
  if constexpr (std::is_same_v<I, IUnknown>) {
    return false;
  } else {
    using Parent = std::remove_pointer_t<decltype(InterfaceParent(InterfaceTag<I>{}))>;
    return iid == IidOf<I>() || IsInterfaceOrParent<Parent>(iid);
  }
}

template <class Part>
IUnknown* FindInPart(Part& part, REFIID iid) {
  if constexpr (ComInterface<Part>) {
    return IsInterfaceOrParent<Part>(iid) ? &part : nullptr;
  } else {
    return part.FindOwnInterface(iid);
  }
}

}  // namespace detail

/// The first of `parts` (facets, say) to have that interface, or null.
template <class... Parts>
IUnknown* FindInterfaceIn(REFIID iid, Parts&... parts) {
  IUnknown* found = nullptr;
  static_cast<void>(((found = detail::FindInPart(parts, iid)) || ...));
  return found;
}

/// The base of a mix-in: a reusable implementation of some interfaces, which an Object or a Facet lists among its own.
/// Each part is an interface, which brings its parents along, or another mix-in.
///
///     class QVClone : public Implements<IClone, IPersistStream> { ... };
template <class... Parts>
class Implements : public Parts... {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override = 0;
  ULONG AddRef() override = 0;
  ULONG Release() override = 0;

  IUnknown* FindOwnInterface(REFIID iid) { return FindInterfaceIn(iid, static_cast<Parts&>(*this)...); }

 protected:
  Implements() = default;
  ~Implements() = default;
};

/// A COM class that answers `Parts`, which are interfaces and mix-ins. `Self` names itself in `kClassName` and, when
/// it is creatable, in `kClassID`, which also serves IPersist. It is born with one reference: see Make.
template <class Self, class... Parts>
class Object : public Unknown, public Implements<Parts...> {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) final { return QueryInterfaceForward(iid, out); }
  ULONG AddRef() final { return AddRefForward(); }
  ULONG Release() final { return ReleaseForward(); }

  const wchar_t* GetClassName() const override {
    if constexpr (requires { Self::kClassName; }) return Self::kClassName;
    return Unknown::GetClassName();
  }
  HRESULT GetClassID(CLSID* class_id) override {
    if constexpr (requires { Self::kClassID; }) return Answer(class_id, Self::kClassID);
    return Unknown::GetClassID(class_id);
  }

 protected:
  explicit Object(Outer outer = {}) : Unknown(outer) {}

  /// A class with facets overrides this with FindInterfaceIn over them.
  IUnknown* FindInterface(REFIID iid) override { return this->FindOwnInterface(iid); }
};

/// One concern of a large class, held as a member: it implements `Parts` and shares its owner's IUnknown.
template <class... Parts>
class Facet : public Implements<Parts...> {
 public:
  explicit Facet(Unknown& owner) : owner_(owner) {}
  Facet(const Facet&) = delete;
  Facet& operator=(const Facet&) = delete;

  HRESULT QueryInterface(REFIID iid, void** out) final { return owner_.QueryInterfaceForward(iid, out); }
  ULONG AddRef() final { return owner_.AddRefForward(); }
  ULONG Release() final { return owner_.ReleaseForward(); }

 private:
  Unknown& owner_;
};

/// Constructs an object directly.
template <class T, class... Arguments>
ComPtr<T> Make(Arguments&&... arguments) {
  return ComPtr<T>::Adopt(new T(std::forward<Arguments>(arguments)...));
}

}  // namespace quor
