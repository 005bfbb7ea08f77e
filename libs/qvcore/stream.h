// Versioned binary streams. All numbers are little-endian.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <vector>

#include "plotra/object.h"
#include "qvcore/com_ptr.h"
#include "qvcore/result.h"
#include "qvcore/string.h"

namespace quor {

/// All the bytes, or a failure: the end of the stream is STG_E_READFAULT.
HRESULT QvStreamRead(IStream* stream, void* data, size_t size);
HRESULT QvStreamWrite(IStream* stream, const void* data, size_t size);

quorTelvarVersion QvStreamGetDocumentVersion(IStream* stream);

/// The entry of a version table for a document version at which the class does not exist.
inline constexpr SHORT kNotAtThisVersion = -1;

/// A class's stream version for a document version. The last entry serves all newer documents.
SHORT QvStreamGetSaveVersion(quorTelvarVersion document_version, std::span<const SHORT> versions);

/// Writes the class ID, the 32-bit length of the body, and the body. Null, and an object that saves no bytes because
/// it does not exist at the stream's document version, are written as zeros. Fails on an object that contains itself.
HRESULT SaveObject(IUnknown* object, IStream* stream, BOOL clear_dirty);

/// Reads what SaveObject wrote; null reads as null, with S_OK. An empty body gives the object as its class makes it.
HRESULT LoadObject(void** object, REFIID iid, IStream* stream, IUnknown* outer = nullptr);

/// The same pair for an object that a reader can do without. One that is all there but cannot be created or loaded is
/// passed over, with S_FALSE and null. A stream that ends or fails is still an error.
HRESULT ExtraSafeWriteObject(IUnknown* object, IStream* stream, BOOL clear_dirty);
HRESULT ExtraSafeReadObject(void** object, REFIID iid, IStream* stream);

/// An empty stream in memory, at the current document version.
HRESULT CreateMemoryStream(IStream** stream);

/// The whole content of a stream; its position is then at the end.
HRESULT ReadAllBytes(IStream* stream, std::vector<BYTE>& bytes);

namespace StrmUtil {

HRESULT FindCurPos(IStream* stream, ULONGLONG& position);
HRESULT SetCurPos(IStream* stream, ULONGLONG position);
/// Overwrites the value written earlier at `position`, and returns to where the stream was.
HRESULT UpdateValue(IStream* stream, ULONGLONG position, LONG value);

}  // namespace StrmUtil

/// A 32-bit integer or enumeration.
template <class T>
concept Stream32 = sizeof(T) == sizeof(LONG) && (std::is_integral_v<T> || std::is_enum_v<T>);

/// What StreamWriter and StreamReader share: after the first failure, every further step does nothing.
class StreamState : public FirstFailure {
 public:
  IStream* Stream() const { return stream_; }
  SHORT Version() const { return version_; }
  quorTelvarVersion DocumentVersion() const { return QvStreamGetDocumentVersion(stream_); }

 protected:
  explicit StreamState(IStream* stream) : FirstFailure(stream), stream_(stream) {}

  SHORT version_ = 0;

 private:
  IStream* stream_;
};

/// Lets a Save read as its format:
///
///     StreamWriter out{stream, kStreamVersions, clear_dirty};
///     out.Text(name_).Bool(visible_).Object(renderer_);
///     return out.Result();
class StreamWriter : public StreamState {
 public:
  /// Writes no version.
  explicit StreamWriter(IStream* stream, BOOL clear_dirty = FALSE) : StreamState(stream), clear_dirty_(clear_dirty) {}
  /// Writes the 16-bit version that `versions` gives for the stream's document. When that is kNotAtThisVersion,
  /// nothing at all is written.
  StreamWriter(IStream* stream, std::span<const SHORT> versions, BOOL clear_dirty = FALSE);

  BOOL ClearsDirty() const { return clear_dirty_; }

  StreamWriter& Bytes(const void* data, size_t size);
  StreamWriter& Byte(BYTE value) { return Bytes(&value, sizeof value); }
  StreamWriter& Short(SHORT value) { return Bytes(&value, sizeof value); }
  /// 16 bits. A VARIANT_BOOL is written as it is.
  StreamWriter& Bool(VARIANT_BOOL value) { return Short(value); }
  StreamWriter& Bool(bool value) { return Short(value ? VARIANT_TRUE : VARIANT_FALSE); }
  template <Stream32 T>
  StreamWriter& Long(T value) {
    return Bytes(&value, sizeof value);
  }
  /// The size of a container, in 32 bits.
  StreamWriter& Count(size_t count) { return Long(static_cast<LONG>(count)); }
  StreamWriter& LongLong(LONGLONG value) { return Bytes(&value, sizeof value); }
  StreamWriter& Float(float value) { return Bytes(&value, sizeof value); }
  StreamWriter& Double(double value) { return Bytes(&value, sizeof value); }
  StreamWriter& Guid(REFGUID value) { return Bytes(&value, sizeof value); }
  StreamWriter& Text(const String& text);
  /// The 16-bit type, then the value: empty, null, a number, a date, a text or an object. Other types fail.
  StreamWriter& Value(const VARIANT& value);
  StreamWriter& Object(IUnknown* object);

  /// Runs `step`, which answers an HRESULT, unless an earlier step failed.
  template <class Step>
  StreamWriter& Then(Step step) {
    if (Writing()) Check(step());
    return *this;
  }

 private:
  bool Writing() const { return Ok() && version_ != kNotAtThisVersion; }

  BOOL clear_dirty_;
};

/// The counterpart of StreamWriter. A step that fails leaves its target as it was. A loop over a count from the stream
/// must test Ok(), and must not reserve room for the count.
class StreamReader : public StreamState {
 public:
  /// Reads no version.
  explicit StreamReader(IStream* stream) : StreamState(stream) {}
  /// Reads the 16-bit version. One above the last of `versions` is E_FAIL.
  StreamReader(IStream* stream, std::span<const SHORT> versions);

  StreamReader& Bytes(void* data, size_t size);
  StreamReader& Byte(BYTE& value) { return Plain(value); }
  StreamReader& Short(SHORT& value) { return Plain(value); }
  StreamReader& Bool(VARIANT_BOOL& value) { return Plain(value); }
  StreamReader& Bool(bool& value);
  template <Stream32 T>
  StreamReader& Long(T& value) {
    return Plain(value);
  }
  StreamReader& LongLong(LONGLONG& value) { return Plain(value); }
  StreamReader& Float(float& value) { return Plain(value); }
  StreamReader& Double(double& value) { return Plain(value); }
  StreamReader& Guid(GUID& value) { return Plain(value); }
  StreamReader& Text(String& text);
  /// `value` must be initialised; what it held is cleared.
  StreamReader& Value(VARIANT& value);

  template <class I>
  StreamReader& Object(ComPtr<I>& object) {
    ComPtr<I> loaded;
    if (Ok()) Check(LoadObject(loaded.PutVoid(), IidOf<I>(), Stream()));
    if (Ok()) object = std::move(loaded);
    return *this;
  }

  /// As Object, but one that cannot be loaded reads as null: see ExtraSafeReadObject.
  template <class I>
  StreamReader& SkippableObject(ComPtr<I>& object) {
    ComPtr<I> loaded;
    if (Ok()) Check(ExtraSafeReadObject(loaded.PutVoid(), IidOf<I>(), Stream()));
    if (Ok()) object = std::move(loaded);
    return *this;
  }

  /// Reads a 32-bit count and calls `read_item` that often, or until a step fails. Each call must read something.
  template <class ReadItem>
  StreamReader& List(ReadItem read_item) {
    LONG count = 0;
    for (Long(count); count > 0 && Ok(); --count) read_item();
    return *this;
  }

  /// Runs `step`, which answers an HRESULT, unless an earlier step failed.
  template <class Step>
  StreamReader& Then(Step step) {
    if (Ok()) Check(step());
    return *this;
  }

 private:
  template <class T>
  StreamReader& Plain(T& value) {
    T read{};
    if (Bytes(&read, sizeof read).Ok()) value = read;
    return *this;
  }
};

}  // namespace quor
