/*
 * Implements `IStream` over a shared byte vector, along with the `HGLOBAL` calls that hand out
 * such vectors as memory handles. Each stream keeps its own position and mode, while clones and
 * the original share the bytes, so a write or resize through one shows in the others. Growth moves
 * the bytes but not the vector, so a handle stays valid where a pointer from GlobalLock does not.
 * Streams do no locking of their own.
 */
#include "platform/posix/com/memory_stream.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/posix/com/object.h"

using namespace quor::posix;

namespace {

// A private interface identifier by which GetHGlobalFromStream recognises a stream of this class.
constexpr IID kMemoryStreamItself = MakeGuid(0x7C1D52A6, 0x93E4, 0x4B0F, 0x8A27'5F60D1C3B948);
constexpr ULONGLONG kLargestStream = std::numeric_limits<ULONG>::max();

class MemoryStream final : public Object<IStream> {
 public:
  MemoryStream(std::shared_ptr<Bytes> bytes, DWORD mode, ULONGLONG position = 0)
      : bytes_{std::move(bytes)}, mode_{mode}, position_{position} {}

  HGLOBAL Memory() const { return bytes_.get(); }

  HRESULT Read(void* bytes, ULONG count, ULONG* read) override {
    if (!bytes && count > 0) return STG_E_INVALIDPOINTER;
    count = static_cast<ULONG>(std::min<ULONGLONG>(count, Remaining()));
    if (count > 0) std::memcpy(bytes, bytes_->data() + position_, count);
    position_ += count;
    if (read) *read = count;
    return S_OK;
  }

  HRESULT Write(const void* bytes, ULONG count, ULONG* written) override {
    if (written) *written = 0;
    if (mode_ == STGM_READ) return STG_E_ACCESSDENIED;
    if (count == 0) return S_OK;
    if (!bytes) return STG_E_INVALIDPOINTER;
    // Also true when the position lies past the end. With 10 bytes, position 20 and a count of 5,
    // the vector grows to 25 and bytes 10 to 19 become zero. If growing fails, position and
    // content stay as they were.
    if (count > Remaining()) {
      if (const HRESULT result = Resize(position_ + count); FAILED(result)) return result;
    }
    std::memcpy(bytes_->data() + position_, bytes, count);
    position_ += count;
    if (written) *written = count;
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
    const ULONGLONG base = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? position_ : bytes_->size();
    // A move to before the start wraps round to a huge position.
    const ULONGLONG target = base + static_cast<ULONGLONG>(move.QuadPart);
    // From position 5, a move by -6 gives 2^64 - 1 and is refused. A target past the end but
    // within the limit is allowed, and the stream grows only on a later write.
    const bool valid = origin <= STREAM_SEEK_END && target <= kLargestStream;
    if (valid) position_ = target;
    // Filled in on failure too, with the unchanged position.
    if (position) position->QuadPart = position_;
    return valid ? S_OK : STG_E_SEEKERROR;
  }

  HRESULT SetSize(ULARGE_INTEGER size) override {
    return mode_ == STGM_READ ? STG_E_ACCESSDENIED : Resize(size.QuadPart);
  }

  HRESULT CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override {
    if (!target) return STG_E_INVALIDPOINTER;
    // Fixed before the loop, so a target that appends to these same bytes cannot prolong the copy.
    // A total of 10000 goes in pieces of 4096, 4096 and 1808.
    const ULONGLONG total = std::min(count.QuadPart, Remaining());
    ULONGLONG total_read = 0;
    ULONGLONG total_written = 0;
    HRESULT result = S_OK;
    // The target may be a clone, whose growth would move the bytes.
    std::array<BYTE, 4096> buffer;
    while (SUCCEEDED(result) && total_read < total) {
      const auto size = static_cast<ULONG>(std::min<ULONGLONG>(buffer.size(), total - total_read));
      ULONG done = 0;
      Read(buffer.data(), size, nullptr);
      result = target->Write(buffer.data(), size, &done);
      // A piece counts as read even when its write fails, and this stream's position has moved
      // past it.
      total_read += size;
      total_written += done;
    }
    if (read) read->QuadPart = total_read;
    if (written) written->QuadPart = total_written;
    return result;
  }

  // Nothing is transacted, and nothing can be locked.
  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

  HRESULT Stat(STATSTG* status, DWORD) override {
    if (!status) return STG_E_INVALIDPOINTER;
    *status = {};
    status->type = STGTY_STREAM;
    status->cbSize.QuadPart = bytes_->size();
    status->grfMode = mode_;
    return S_OK;
  }

  HRESULT Clone(IStream** clone) override { return Create<MemoryStream>(IID_IStream, clone, bytes_, mode_, position_); }

 private:
  void* Find(REFIID iid) override {
    // The private identifier must answer `this` unconverted, because GetHGlobalFromStream casts
    // the `void*` straight back to `MemoryStream*`.
    return iid == IID_IStream || iid == IID_IUnknown || iid == IID_ISequentialStream || iid == kMemoryStreamItself
               ? this
               : nullptr;
  }

  // Seek and SetSize can leave the position past the end, where a plain subtraction would wrap
  // round.
  ULONGLONG Remaining() const { return position_ < bytes_->size() ? bytes_->size() - position_ : 0; }

  HRESULT Resize(ULONGLONG size) {
    if (size > kLargestStream) return STG_E_MEDIUMFULL;
    return UnlessOutOfMemory(E_OUTOFMEMORY, [&] {
      bytes_->resize(size);
      return S_OK;
    });
  }

  std::shared_ptr<Bytes> bytes_;
  DWORD mode_;
  ULONGLONG position_;
};

}  // namespace

HRESULT quor::posix::CreateStreamOnBytes(std::shared_ptr<Bytes> bytes, DWORD mode, IStream** stream) {
  return Create<MemoryStream>(IID_IStream, stream, std::move(bytes), mode);
}

// The handle is the vector's address, not that of its bytes. The bytes start as zeros, and the
// flags are ignored.
HGLOBAL GlobalAlloc(UINT, SIZE_T size) {
  if (size > kLargestStream) return nullptr;
  return UnlessOutOfMemory(nullptr, [size] { return new Bytes(size); });
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  delete static_cast<Bytes*>(memory);
  return nullptr;
}

SIZE_T GlobalSize(HGLOBAL memory) { return memory ? static_cast<Bytes*>(memory)->size() : 0; }
// Null for an empty block as well as for a null handle. The pointer holds until the block is
// resized or freed.
void* GlobalLock(HGLOBAL memory) { return GlobalSize(memory) > 0 ? static_cast<Bytes*>(memory)->data() : nullptr; }

// Locks are not counted, so the block is never "still locked".
BOOL GlobalUnlock(HGLOBAL) { return FALSE; }

HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL free_on_release, IStream** stream) {
  if (!stream) return E_INVALIDARG;
  return UnlessOutOfMemory(E_OUTOFMEMORY, [&] {
    // Runs when the last stream on the block is gone, clones included. Without `free_on_release`
    // the block outlives them, even one made here for a null `memory`, and the caller has to free
    // it.
    const auto release = [free_on_release](Bytes* bytes) {
      if (free_on_release) GlobalFree(bytes);
    };
    return CreateStreamOnBytes({memory ? static_cast<Bytes*>(memory) : new Bytes, release}, STGM_READWRITE, stream);
  });
}

HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* memory) {
  void* found = nullptr;
  if (!stream || !memory || FAILED(stream->QueryInterface(kMemoryStreamItself, &found))) return E_INVALIDARG;
  // The Reference takes over the count that QueryInterface added and drops it at the end of the
  // statement. The handle is only lent: the streams' shared ownership of the block does not
  // change.
  return Answer(
      memory, Reference<MemoryStream> { static_cast<MemoryStream*>(found) } -> Memory());
}
