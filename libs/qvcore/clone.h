// Persistence mix-ins, and copies of objects.
#pragma once

#include <vector>

#include "qvcore/object.h"
#include "qvcore/stream.h"

namespace quor {

/// IPersistStream for a class that keeps no dirty flag and gives no size. The class adds Load and Save.
class AlwaysDirty : public Implements<IPersistStream> {
 public:
  HRESULT IsDirty() override { return S_OK; }
  HRESULT GetSizeMax(ULARGE_INTEGER* /*size*/) override { return S_OK; }
};

/// IPersistStream with a dirty flag. The class adds Load and Save, and moves the flag.
class QVCloneBase : public Implements<IPersistStream> {
 public:
  HRESULT IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
  HRESULT GetSizeMax(ULARGE_INTEGER* /*size*/) override { return E_NOTIMPL; }

 protected:
  void SetDirty(bool dirty = true) { dirty_ = dirty; }

 private:
  bool dirty_ = false;
};

/// IClone by way of the object's own Save and Load.
class QVClone : public Implements<QVCloneBase, IClone> {
 public:
  HRESULT Clone(IClone** copy) override;
  HRESULT Assign(IClone* source) override;
  HRESULT IsEqual(IClone* other, VARIANT_BOOL* equal) override;
  HRESULT IsIdentical(IClone* other, VARIANT_BOOL* identical) override;
};

/// IDocumentVersionSupport or IDocumentVersionSupportGEN for a class that exists from document version `kFirst` on,
/// and writes no substitute.
template <class I, quorTelvarVersion kFirst = quorTelvarVersion0>
class SupportedFrom : public Implements<I> {
 public:
  HRESULT IsSupportedAtVersion(quorTelvarVersion version, VARIANT_BOOL* supported) override {
    return Answer(supported, kFirst == quorTelvarVersion0 || version >= kFirst);
  }
  HRESULT ConvertToSupportedObject(quorTelvarVersion /*version*/, IUnknown** substitute) override {
    return substitute || std::is_same_v<I, IDocumentVersionSupportGEN> ? S_OK : E_POINTER;
  }
};

/// Whether two objects save the same bytes. False when either cannot be saved.
bool SaveAlike(IUnknown* a, IUnknown* b, bool clear_dirty = false);

/// A copy made by saving and loading, which clears the original's dirty flag unless `clear_dirty` is FALSE.
/// E_INVALIDARG unless it is persistent.
HRESULT CloneThroughStream(IUnknown* object, IUnknown** copy, BOOL clear_dirty = TRUE);

/// A copy made through IClone. Null gives null, with S_OK; an object without IClone, E_NOINTERFACE.
template <class I>
HRESULT CloneAsInterface(IUnknown* object, I** copy) {
  RETURN_IF_NULL(copy);
  *copy = nullptr;
  if (!object) return S_OK;
  const auto original = As<IClone>(object);
  if (!original) return E_NOINTERFACE;
  ComPtr<IClone> clone;
  RETURN_IF_FAILED(original->Clone(clone.Put()));
  return clone ? AnswerAs(copy, clone) : E_FAIL;
}

inline bool CloneToUnknown(IUnknown* object, IUnknown** copy) {
  return SUCCEEDED(CloneAsInterface(object, copy)) && *copy;
}

/// A copy made through IClone, or null.
template <class I>
ComPtr<I> CloneOf(I* object) {
  ComPtr<I> copy;
  CloneAsInterface(object, copy.Put());
  return copy;
}

template <class I>
ComPtr<I> CloneOf(const ComPtr<I>& object) {
  return CloneOf(object.Get());
}

}  // namespace quor
