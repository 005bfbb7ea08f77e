/*
 * Keeps a COM object's identity and lifetime. Requests arriving at the inner unknown go to
 * InternalQueryInterface and InternalRelease without touching the outer object, which an aggregate
 * needs in order to control its inner part. A request for IClassID that the object does not answer
 * itself creates a separately counted tear-off.
 */
#include "qvcore/object.h"

#include <new>

namespace quor {
namespace {

/// The tear-off behind IClassID. It keeps its owner alive, and speaks for the owner even inside an aggregate.
class ClassIDImpl final : public IClassID {
 public:
  explicit ClassIDImpl(Unknown& owner) : owner_(owner), reference_(owner.Inner()) {}

  HRESULT QueryInterface(REFIID iid, void** out) override { return owner_.InternalQueryInterface(iid, out); }
  ULONG AddRef() override { return ++count_; }
  ULONG Release() override {
    const ULONG count = --count_;
    if (count == 0) delete this;
    return count;
  }

  HRESULT GetClassID(CLSID* class_id) override { return owner_.GetClassID(class_id); }

  HRESULT GetProgID(BSTR* prog_id) override {
    RETURN_IF_NULL(prog_id);
    CLSID class_id{};
    if (FAILED(GetClassID(&class_id))) return E_FAIL;
    LPOLESTR text = nullptr;
    RETURN_IF_FAILED(ProgIDFromCLSID(class_id, &text));
    const ScopeExit free{[text] { CoTaskMemFree(text); }};
    return Answer(prog_id, text);
  }

 private:
  Unknown& owner_;
  ComPtr<IUnknown> reference_;
  std::atomic<ULONG> count_{1};
};

}  // namespace

std::atomic<LONG> g_moduleObjectCount{0};

Unknown::Unknown(Outer outer) : outer_(outer.object) { ++g_moduleObjectCount; }

Unknown::~Unknown() { --g_moduleObjectCount; }

HRESULT Unknown::InternalQueryInterface(REFIID iid, void** out) {
  RETURN_IF_NULL(out);
  // IUnknown yields the non-delegating inner unknown. Anything else comes from FindInterface
  // uncounted, so AddRef goes through the found pointer, and for a part of an aggregate that
  // counts on the outer object.
  if (IUnknown* found = iid == IID_IUnknown ? Inner() : FindInterface(iid)) {
    found->AddRef();
    *out = found;
    return S_OK;
  }
  *out = nullptr;
  // The tear-off is born with a count of one, which passes to the caller.
  if (iid != IID_IClassID) return E_NOINTERFACE;
  *out = static_cast<IClassID*>(new (std::nothrow) ClassIDImpl(*this));
  return *out ? S_OK : E_OUTOFMEMORY;
}

ULONG Unknown::InternalRelease() {
  const ULONG count = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (count == 0) {
    // A destructor may hand out its own interfaces; their release must not destroy the object again.
    constexpr ULONG kDying = 1U << 30;
    // The store must come before OnLastRelease: an AddRef and Release on this count then move it
    // from 2^30 to 2^30 + 1 and back, not to zero.
    count_.store(kDying, std::memory_order_relaxed);
    OnLastRelease();
    delete this;
  }
  return count;
}

HRESULT Unknown::IQUORInternalUnknown::QueryInterface(REFIID iid, void** out) {
  return owner_.InternalQueryInterface(iid, out);
}

ULONG Unknown::IQUORInternalUnknown::AddRef() { return owner_.InternalAddRef(); }

ULONG Unknown::IQUORInternalUnknown::Release() { return owner_.InternalRelease(); }

}  // namespace quor
