/*
 * Copies and compares objects by way of their saved form. SaveToMemory gives a rewound stream,
 * which SaveAndLoad turns into a new object, Assign loads into the existing one, and SaveToBytes
 * reads out for comparison.
 */
#include "qvcore/clone.h"

namespace quor {
namespace {

/// The framework's other form of persistence. SaveObject cannot write it, so only its presence is tested.
struct COM_INTERFACE(IAlternatePersist, IUnknown, "67A4D651-69E0-11D2-8500-0000F875B9C6") {};

/// Saves `object` into a new memory stream, and rewinds that.
HRESULT SaveToMemory(IUnknown* object, BOOL clear_dirty, ComPtr<IStream>& stream) {
  RETURN_IF_FAILED(CreateMemoryStream(stream.Put()));
  RETURN_IF_FAILED(SaveObject(object, stream, clear_dirty));
  // Saving leaves the position after the data, where a load would find nothing.
  return StrmUtil::SetCurPos(stream, 0);
}

template <class I>
HRESULT SaveAndLoad(IUnknown* object, BOOL clear_dirty, I** copy) {
  *copy = nullptr;
  ComPtr<IStream> stream;
  RETURN_IF_FAILED(SaveToMemory(object, clear_dirty, stream));
  return LoadObject(reinterpret_cast<void**>(copy), IidOf<I>(), stream);
}

bool SaveToBytes(IUnknown* object, BOOL clear_dirty, std::vector<BYTE>& bytes) {
  ComPtr<IStream> stream;
  return SUCCEEDED(SaveToMemory(object, clear_dirty, stream)) && SUCCEEDED(ReadAllBytes(stream, bytes));
}

}  // namespace

HRESULT QVClone::Clone(IClone** copy) {
  // FALSE leaves the original's dirty flag as it was.
  return copy ? SaveAndLoad(static_cast<IClone*>(this), FALSE, copy) : E_INVALIDARG;
}

HRESULT QVClone::Assign(IClone* source) {
  if (!source) return E_INVALIDARG;
  ComPtr<IStream> stream;
  RETURN_IF_FAILED(SaveToMemory(source, FALSE, stream));
  CLSID source_class{};
  LONG length = 0;
  // Load expects the object's own data, so the class ID and length ahead of it must be read off
  // first.
  RETURN_IF_FAILED(StreamReader{stream}.Guid(source_class).Long(length).Result());
  CLSID own_class{};
  RETURN_IF_FAILED(GetClassID(&own_class));
  // Checked before Load, so a source of another class leaves this object unchanged.
  if (source_class != own_class) return E_FAIL;
  RETURN_IF_FAILED(Load(stream));
  return S_OK;
}

HRESULT QVClone::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  // A null `other` compares as unequal, without saving anything.
  return Answer(equal, other && SaveAlike(static_cast<IClone*>(this), other));
}

HRESULT QVClone::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  const bool same = SameObject(this, other);
  RETURN_IF_FAILED(Answer(identical, same));
  // The answer is given twice, in the flag and as S_OK or S_FALSE, so SUCCEEDED alone does not
  // tell them apart.
  return same ? S_OK : S_FALSE;
}

bool SaveAlike(IUnknown* a, IUnknown* b, bool clear_dirty) {
  std::vector<BYTE> first;
  std::vector<BYTE> second;
  return SaveToBytes(a, clear_dirty, first) && SaveToBytes(b, clear_dirty, second) && first == second;
}

HRESULT CloneThroughStream(IUnknown* object, IUnknown** copy, BOOL clear_dirty) {
  RETURN_IF_NULL(copy);
  // A null object answers neither interface and is refused here too.
  if (!Is<IPersistStream>(object) && !Is<IAlternatePersist>(object)) return E_INVALIDARG;
  return SaveAndLoad(object, clear_dirty, copy);
}

}  // namespace quor
