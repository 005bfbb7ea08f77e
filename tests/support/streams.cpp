/*
 * Implements an in-memory stream for persistence tests and wraps saving and loading into calls on
 * byte vectors. Reads, writes and seeks share one position, and a read or write that would pass
 * the failure offset is refused whole, leaving bytes and position as they were. Save and Reload
 * throw on failure, while Load returns the result, so that tests can expect an error.
 */
#include "tests/support/streams.h"

#include <algorithm>
#include "tests/support/require.h"

namespace quor::test {

HRESULT TestStream::Read(void* data, ULONG size, ULONG* done) {
  if (position_ + size > fail_at_) return STG_E_READFAULT;
  // A seek may have left the position past the end; the inner min then gives 0 bytes instead of
  // letting the unsigned subtraction wrap. A short read still answers S_OK, and only `done` tells.
  const size_t count = std::min<size_t>(size, bytes_.size() - std::min(position_, bytes_.size()));
  if (count > 0) std::copy_n(&bytes_[position_], count, static_cast<BYTE*>(data));
  position_ += count;
  Answer(done, count);
  return S_OK;
}

HRESULT TestStream::Write(const void* data, ULONG size, ULONG* done) {
  if (position_ + size > fail_at_) return STG_E_MEDIUMFULL;
  // The max keeps the tail when bytes in the middle are overwritten. A gap left by a seek past the
  // end is filled with zeros.
  bytes_.resize(std::max(bytes_.size(), position_ + size));
  std::copy_n(static_cast<const BYTE*>(data), size, bytes_.data() + position_);
  position_ += size;
  Answer(done, size);
  return S_OK;
}

HRESULT TestStream::Seek(LARGE_INTEGER offset, DWORD origin, ULARGE_INTEGER* position) {
  const size_t base = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? position_ : bytes_.size();
  const LONGLONG target = static_cast<LONGLONG>(base) + offset.QuadPart;
  if (target < 0) return STG_E_INVALIDFUNCTION;
  position_ = static_cast<size_t>(target);
  if (position) position->QuadPart = position_;
  return S_OK;
}

Bytes Save(IUnknown* object, quorTelvarVersion version) {
  const auto stream = Make<TestStream>(Bytes{}, version);
  const auto persist = As<IPersistStream>(object);
  Require(persist ? persist->Save(stream, FALSE) : E_NOINTERFACE, "Save");
  return stream->Content();
}

HRESULT Load(IUnknown* object, const Bytes& bytes, quorTelvarVersion version) {
  const auto persist = As<IPersistStream>(object);
  return persist ? persist->Load(Make<TestStream>(bytes, version)) : E_NOINTERFACE;
}

ComPtr<IUnknown> Reload(IUnknown* object, quorTelvarVersion version) {
  auto copy = Create<IUnknown>(Get(As<IPersist>(object), &IPersist::GetClassID));
  Require(Load(copy, Save(object, version), version), "Load");
  return copy;
}

}  // namespace quor::test
