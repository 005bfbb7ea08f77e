/*
 * Implements SAFEARRAYs on the heap, with one block for the descriptor and its bounds and another
 * for the elements. Callers hold a pointer to the SAFEARRAY inside the descriptor, and
 * DescriptorOf steps back from it to the element type and count. Bounds are stored last dimension
 * first, the reverse of what callers pass, and index lookup and bound queries both depend on that
 * order. Elements that own memory are copied through OwnValue and freed through ReleaseValue, the
 * others as plain bytes. A lock count in the array holds off its destruction.
 */
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <span>

#include "platform/posix/automation/value.h"

using namespace quor::posix;

namespace {

// Limits the element data to 2147483647 bytes, whatever the number of dimensions.
constexpr ULONGLONG kLargestData = std::numeric_limits<LONG>::max();

/// What is allocated for an array; further bounds follow it.
struct Descriptor {
  VARTYPE type;
  std::size_t count;
  // Must stay last, because the bounds run on past the end of the structure.
  SAFEARRAY array;
};

// Valid only for arrays that Allocate made; any other SAFEARRAY has no type and count in front of
// it.
Descriptor& DescriptorOf(SAFEARRAY* array) {
  return *reinterpret_cast<Descriptor*>(reinterpret_cast<BYTE*>(array) - offsetof(Descriptor, array));
}

std::span<SAFEARRAYBOUND> BoundsOf(SAFEARRAY* array) {
  return {reinterpret_cast<SAFEARRAYBOUND*>(reinterpret_cast<BYTE*>(array) + offsetof(SAFEARRAY, rgsabound)),
          array->cDims};
}

void* ElementAt(SAFEARRAY* array, std::size_t index) {
  return static_cast<BYTE*>(array->pvData) + index * array->cbElements;
}

// For these types SafeArrayPutElement is given the pointer itself, not the address of one.
bool IsPointer(VARTYPE type) { return type == VT_BSTR || type == VT_UNKNOWN || type == VT_DISPATCH; }
bool OwnsMemory(VARTYPE type) { return IsPointer(type) || type == VT_VARIANT; }

/// An array of zeros, with the bounds in the order given.
SAFEARRAY* Allocate(VARTYPE type, std::span<const SAFEARRAYBOUND> bounds) {
  const std::size_t element_size = SizeOf(type);
  if (element_size == 0) return nullptr;
  std::size_t count = 1;
  for (const SAFEARRAYBOUND& bound : bounds) {
    count *= bound.cElements;
    // Checking at every step keeps count within 31 bits before the next 32-bit factor, so the
    // product cannot wrap in 64 bits.
    if (count > kLargestData / element_size) return nullptr;
  }
  auto* descriptor = static_cast<Descriptor*>(std::malloc(sizeof(Descriptor) + bounds.size_bytes()));
  // An empty array still gets one element's room, since calloc may answer a size of 0 with null,
  // which would look like a failure. The zeros matter too: they are null pointers and empty
  // VARIANTs, which can be released at any time.
  void* data = std::calloc(std::max<std::size_t>(count, 1), element_size);
  if (!descriptor || !data) {
    std::free(descriptor);
    std::free(data);
    return nullptr;
  }
  *descriptor = {type, count, {static_cast<USHORT>(bounds.size()), 0, static_cast<ULONG>(element_size), 0, data, {}}};
  // Has to follow the assignment above, which overwrites the first bound.
  std::ranges::copy(bounds, BoundsOf(&descriptor->array).begin());
  return &descriptor->array;
}

/// Null when an index is out of bounds. The first index varies fastest.
void* FindElement(SAFEARRAY* array, const LONG* indices) {
  std::size_t index = 0;
  // Starts past the last index and walks back, in step with the reversed bounds. For dimensions of
  // 2 and 3 elements from 0, the indices {1, 2} give 2, then 2 * 2 + 1 = 5.
  const LONG* next = indices + array->cDims;
  for (const SAFEARRAYBOUND& bound : BoundsOf(array)) {
    // The subtraction is done in 64 bits because two LONGs can lie further apart than a LONG can
    // hold.
    const LONGLONG offset = LONGLONG{*--next} - bound.lLbound;
    if (offset < 0 || offset >= bound.cElements) return nullptr;
    index = index * bound.cElements + static_cast<std::size_t>(offset);
  }
  return ElementAt(array, index);
}

// Overwrites `target` without releasing it. After the memcpy both sides share one pointer, until
// OwnValue gives the target its own.
HRESULT CopyElement(SAFEARRAY* array, void* target, const void* source) {
  std::memcpy(target, source, array->cbElements);
  return OwnValue(DescriptorOf(array).type, target);
}

template <class Pick>
HRESULT AnswerBound(SAFEARRAY* array, UINT dimension, LONG* out, Pick pick) {
  if (!array || !out) return E_INVALIDARG;
  // Dimensions count from 1. Of two dimensions, the first is found at stored index 2 - 1 = 1.
  if (dimension < 1 || dimension > array->cDims) return DISP_E_BADINDEX;
  *out = pick(BoundsOf(array)[array->cDims - dimension]);
  return S_OK;
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dimensions, SAFEARRAYBOUND* bounds) {
  // cDims is a USHORT, so a larger number of dimensions would be cut off.
  if (!bounds || dimensions == 0 || dimensions > std::numeric_limits<USHORT>::max()) return nullptr;
  SAFEARRAY* array = Allocate(type, {bounds, dimensions});
  if (array) std::ranges::reverse(BoundsOf(array));
  return array;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lower_bound, ULONG count) {
  SAFEARRAYBOUND bound{count, lower_bound};
  return SafeArrayCreate(type, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (!array) return S_OK;
  // A locked array stays whole, and the caller can try again after unlocking it.
  if (array->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  Descriptor& descriptor = DescriptorOf(array);
  if (OwnsMemory(descriptor.type)) {
    for (std::size_t i = 0; i < descriptor.count; ++i) ReleaseValue(descriptor.type, ElementAt(array, i));
  }
  // The data goes first, since its pointer lies in the descriptor's block.
  std::free(array->pvData);
  std::free(&descriptor);
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy) {
  if (!copy) return E_INVALIDARG;
  *copy = nullptr;
  if (!array) return S_OK;
  const Descriptor& descriptor = DescriptorOf(array);
  // These bounds are already in stored order, so nothing is reversed here as it is in
  // SafeArrayCreate.
  SAFEARRAY* made = Allocate(descriptor.type, BoundsOf(array));
  if (!made) return E_OUTOFMEMORY;
  if (OwnsMemory(descriptor.type)) {
    for (std::size_t i = 0; i < descriptor.count; ++i) {
      if (const HRESULT result = CopyElement(array, ElementAt(made, i), ElementAt(array, i)); FAILED(result)) {
        // The failed element owns nothing and the later ones are still zero, so destroying the
        // partial copy frees just what was copied.
        SafeArrayDestroy(made);
        return result;
      }
    }
  } else {
    std::memcpy(made->pvData, array->pvData, descriptor.count * array->cbElements);
  }
  *copy = made;
  return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* array) {
  if (!array) return E_INVALIDARG;
  // Atomic, so that threads locking the same array at once are all counted.
  ++std::atomic_ref{array->cLocks};
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array) {
  if (!array) return E_INVALIDARG;
  const std::atomic_ref locks{array->cLocks};
  if (locks == 0) return E_UNEXPECTED;
  --locks;
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
  if (!array || !data) return E_INVALIDARG;
  *data = array->pvData;
  // The pointer comes with a lock, which SafeArrayUnaccessData has to give back before the array
  // can be destroyed.
  return SafeArrayLock(array);
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) { return SafeArrayUnlock(array); }

UINT SafeArrayGetDim(SAFEARRAY* array) { return array ? array->cDims : 0; }
UINT SafeArrayGetElemsize(SAFEARRAY* array) { return array ? array->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type) {
  if (!array || !type) return E_INVALIDARG;
  *type = DescriptorOf(array).type;
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
  return AnswerBound(array, dimension, bound, [](const SAFEARRAYBOUND& found) { return found.lLbound; });
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
  return AnswerBound(array, dimension, bound, [](const SAFEARRAYBOUND& found) {
    // A lower bound of 1 with 3 elements gives 3; an empty dimension gives one less than its lower
    // bound.
    return static_cast<LONG>(LONGLONG{found.lLbound} + found.cElements - 1);
  });
}

HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* indices, void* value) {
  if (!array || !indices || !value) return E_INVALIDARG;
  const void* element = FindElement(array, indices);
  // The caller owns the copy and must free it. What `value` held before is overwritten, not
  // released.
  return element ? CopyElement(array, value, element) : DISP_E_BADINDEX;
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* indices, void* value) {
  if (!array || !indices) return E_INVALIDARG;
  const VARTYPE type = DescriptorOf(array).type;
  // Null is a value for strings and interfaces and clears the element; other types need something
  // to read from.
  if (!value && !IsPointer(type)) return E_INVALIDARG;
  void* element = FindElement(array, indices);
  if (!element) return DISP_E_BADINDEX;

  // The copy comes first, since the element may be all that keeps `value` alive.
  alignas(VARIANT) BYTE copy[sizeof(VARIANT)];
  // A failure here leaves the old element untouched.
  if (const HRESULT result = CopyElement(array, copy, IsPointer(type) ? &value : value); FAILED(result)) return result;
  ReleaseValue(type, element);
  // Hands ownership from the local copy to the element, so the copy must not be released.
  std::memcpy(element, copy, array->cbElements);
  return S_OK;
}
