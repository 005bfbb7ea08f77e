#pragma once

#include <span>

#include "plotra/host/system.h"
#include "qvcore/object.h"

namespace quor::host {

/// The mix-in of an object that is also a stream in memory.
class MemoryStream : public Implements<IStream> {
 public:
  HRESULT Read(void* bytes, ULONG count, ULONG* read) override { return stream_->Read(bytes, count, read); }
  HRESULT Write(const void* bytes, ULONG count, ULONG* written) override {
    return stream_->Write(bytes, count, written);
  }
  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
    return stream_->Seek(move, origin, position);
  }
  HRESULT SetSize(ULARGE_INTEGER size) override { return stream_->SetSize(size); }
  HRESULT CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override {
    return stream_->CopyTo(target, count, read, written);
  }
  HRESULT Commit(DWORD flags) override { return stream_->Commit(flags); }
  HRESULT Revert() override { return stream_->Revert(); }
  HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override {
    return stream_->LockRegion(offset, count, type);
  }
  HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override {
    return stream_->UnlockRegion(offset, count, type);
  }
  HRESULT Stat(STATSTG* status, DWORD flags) override { return stream_->Stat(status, flags); }
  HRESULT Clone(IStream** clone) override { return stream_->Clone(clone); }

 protected:
  MemoryStream();

  /// The whole content, until the stream is next changed.
  std::span<const BYTE> Bytes() const;

 private:
  ComPtr<IStream> stream_;
};

class RecordHolder final : public Object<RecordHolder, IRecordHolder, MemoryStream> {
 public:
  static constexpr CLSID kClassID = CLSID_RecordHolder;

  HRESULT ImportFromMemory(const BYTE* bytes, LONG size) override;
  HRESULT GetBuffer(const BYTE** bytes, LONG* size) override;
};

class ObjectStream final : public Object<ObjectStream, IObjectStream> {
 public:
  static constexpr CLSID kClassID = CLSID_ObjectStream;

  HRESULT putref_Stream(IStream* stream) override { return Store(stream_, stream); }
  HRESULT SaveObject(IUnknown* object) override;
  HRESULT LoadObject(REFIID iid, IUnknown* outer, IUnknown** object) override;

 private:
  ComPtr<IStream> stream_;
};

}  // namespace quor::host
