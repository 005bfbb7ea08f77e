#pragma once

#include <cstdint>
#include <vector>

#include "qvcore/object.h"
#include "qvcore/stream.h"

namespace quor::test {

using Bytes = std::vector<BYTE>;

/// A stream in memory that carries a document version and can be made to fail.
class TestStream final : public Object<TestStream, IStream, IDocumentStream> {
 public:
  explicit TestStream(Bytes bytes = {}, quorTelvarVersion version = quorTelvarVersionCurrent)
      : bytes_(std::move(bytes)), version_(version) {}

  const Bytes& Content() const { return bytes_; }
  size_t Position() const { return position_; }
  void Rewind() { position_ = 0; }
  /// From now on, reading or writing that byte or a later one fails.
  void FailAt(size_t offset) { fail_at_ = offset; }

  HRESULT get_DocumentVersion(quorTelvarVersion* version) override { return Answer(version, version_); }

  HRESULT Read(void* data, ULONG size, ULONG* done) override;
  HRESULT Write(const void* data, ULONG size, ULONG* done) override;
  HRESULT Seek(LARGE_INTEGER offset, DWORD origin, ULARGE_INTEGER* position) override;

  // Persistence needs none of these.
  HRESULT SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT Commit(DWORD) override { return E_NOTIMPL; }
  HRESULT Revert() override { return E_NOTIMPL; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
  HRESULT Clone(IStream**) override { return E_NOTIMPL; }

 private:
  Bytes bytes_;
  quorTelvarVersion version_;
  size_t position_ = 0;
  size_t fail_at_ = SIZE_MAX;
};

/// What the object's own Save writes. Throws when it fails.
Bytes Save(IUnknown* object, quorTelvarVersion version = quorTelvarVersionCurrent);
HRESULT Load(IUnknown* object, const Bytes& bytes, quorTelvarVersion version = quorTelvarVersionCurrent);

/// A new object of the same class, loaded from what `object` saves. Throws when either step fails.
ComPtr<IUnknown> Reload(IUnknown* object, quorTelvarVersion version = quorTelvarVersionCurrent);

/// A hand-built stream: `BytesOf([](StreamWriter& out) { out.Short(1).Long(7); })`.
template <class Write>
Bytes BytesOf(Write write, quorTelvarVersion version = quorTelvarVersionCurrent) {
  const auto stream = Make<TestStream>(Bytes{}, version);
  StreamWriter out{stream};
  write(out);
  return stream->Content();
}

}  // namespace quor::test
