#include "host/system/streams.h"

#include <new>

#include "qvcore/stream.h"

namespace quor::host {

MemoryStream::MemoryStream() {
  if (FAILED(CreateMemoryStream(stream_.Put()))) throw std::bad_alloc{};
}

std::span<const BYTE> MemoryStream::Bytes() const {
  STATSTG status{};
  HGLOBAL memory = nullptr;
  if (FAILED(stream_->Stat(&status, STATFLAG_NONAME)) || FAILED(GetHGlobalFromStream(stream_, &memory))) return {};
  // A block moves only when it is resized, so its address outlasts the lock.
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(memory));
  if (!bytes) return {};
  GlobalUnlock(memory);
  return {bytes, static_cast<size_t>(status.cbSize.QuadPart)};
}

HRESULT RecordHolder::ImportFromMemory(const BYTE* bytes, LONG size) {
  if (size < 0) return E_INVALIDARG;
  if (size > 0) RETURN_IF_NULL(bytes);
  RETURN_IF_FAILED(SetSize(ULARGE_INTEGER{}));
  RETURN_IF_FAILED(StrmUtil::SetCurPos(this, 0));
  RETURN_IF_FAILED(QvStreamWrite(this, bytes, size));
  return StrmUtil::SetCurPos(this, 0);
}

HRESULT RecordHolder::GetBuffer(const BYTE** bytes, LONG* size) {
  RETURN_IF_NULL(bytes, size);
  const std::span<const BYTE> content = Bytes();
  *bytes = content.data();
  return Answer(size, content.size());
}

HRESULT ObjectStream::SaveObject(IUnknown* object) {
  return stream_ ? quor::SaveObject(object, stream_, TRUE) : E_UNEXPECTED;
}

HRESULT ObjectStream::LoadObject(REFIID iid, IUnknown* outer, IUnknown** object) {
  return stream_ ? quor::LoadObject(reinterpret_cast<void**>(object), iid, stream_, outer) : E_UNEXPECTED;
}

}  // namespace quor::host
