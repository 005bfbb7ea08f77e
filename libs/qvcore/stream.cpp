/*
 * Stores values in a COM stream as their bytes in memory and reads them back in the same order.
 * Writer and reader steps return the object itself, so they chain, and the caller asks for the
 * result at the end. A versioned writer puts its version first, and the versioned reader takes it
 * before anything else. Nested objects are written through SaveObject, which uses StrmUtil to go
 * back and fill in their length.
 */
#include "qvcore/stream.h"

#include <algorithm>
#include <bit>

#include "qvcore/property.h"

namespace quor {
namespace {

static_assert(std::endian::native == std::endian::little, "values are written as they lie in memory");

/// The size of a VARIANT's value when that is plain bytes.
std::optional<size_t> PlainSize(VARTYPE type) {
  switch (type) {
    // Zero is a size too: only the type is stored. The empty optional below instead sends the
    // caller on to texts and objects.
    case VT_EMPTY:
    case VT_NULL: return 0;
    case VT_I1:
    case VT_UI1: return sizeof(BYTE);
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return sizeof(SHORT);
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR:
    case VT_R4: return sizeof(LONG);
    case VT_I8:
    case VT_UI8:
    case VT_CY:
    case VT_DATE:
    case VT_R8: return sizeof(LONGLONG);
    default: return std::nullopt;
  }
}

}  // namespace

HRESULT QvStreamRead(IStream* stream, void* data, size_t size) {
  RETURN_IF_NULL(stream);
  if (size == 0) return S_OK;
  ULONG done = 0;
  RETURN_IF_FAILED(stream->Read(data, static_cast<ULONG>(size), &done));
  // A stream may report success at its end with fewer bytes than asked, so a short read is made a
  // failure.
  return done == size ? S_OK : STG_E_READFAULT;
}

HRESULT QvStreamWrite(IStream* stream, const void* data, size_t size) {
  RETURN_IF_NULL(stream);
  if (size == 0) return S_OK;
  ULONG done = 0;
  RETURN_IF_FAILED(stream->Write(data, static_cast<ULONG>(size), &done));
  return done == size ? S_OK : STG_E_MEDIUMFULL;
}

quorTelvarVersion QvStreamGetDocumentVersion(IStream* stream) {
  const auto document = As<IDocumentStream>(stream);
  quorTelvarVersion version{};
  return document && SUCCEEDED(document->get_DocumentVersion(&version)) ? version : quorTelvarVersionCurrent;
}

SHORT QvStreamGetSaveVersion(quorTelvarVersion document_version, std::span<const SHORT> versions) {
  // Versions past either end take the nearest entry: with three entries, document version 7 gives
  // index 2. The table must not be empty, or the upper bound would be -1, below the lower.
  return versions[std::clamp<LONG>(document_version, 0, static_cast<LONG>(versions.size()) - 1)];
}

HRESULT CreateMemoryStream(IStream** stream) { return CreateStreamOnHGlobal(nullptr, TRUE, stream); }

HRESULT ReadAllBytes(IStream* stream, std::vector<BYTE>& bytes) try {
  RETURN_IF_FAILED(StrmUtil::SetCurPos(stream, 0));
  bytes.clear();
  BYTE chunk[4096];
  // A chunk that is not full marks the end: 10000 bytes arrive as 4096, 4096 and 1808, while 8192
  // need a third read that brings none.
  for (ULONG done = sizeof chunk; done == sizeof chunk;) {
    RETURN_IF_FAILED(stream->Read(chunk, sizeof chunk, &done));
    bytes.insert(bytes.end(), chunk, chunk + done);
  }
  return S_OK;
}
CATCH_RETURN()

HRESULT StrmUtil::FindCurPos(IStream* stream, ULONGLONG& position) {
  RETURN_IF_NULL(stream);
  ULARGE_INTEGER current{};
  RETURN_IF_FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &current));
  position = current.QuadPart;
  return S_OK;
}

HRESULT StrmUtil::SetCurPos(IStream* stream, ULONGLONG position) {
  RETURN_IF_NULL(stream);
  LARGE_INTEGER offset{};
  offset.QuadPart = static_cast<LONGLONG>(position);
  return stream->Seek(offset, STREAM_SEEK_SET, nullptr);
}

HRESULT StrmUtil::UpdateValue(IStream* stream, ULONGLONG position, LONG value) {
  ULONGLONG current = 0;
  RETURN_IF_FAILED(FindCurPos(stream, current));
  // For a body that runs from 120 to 150, SaveObject has 30 written at 116, and the stream must
  // return to 150 for what follows.
  RETURN_IF_FAILED(SetCurPos(stream, position));
  RETURN_IF_FAILED(QvStreamWrite(stream, &value, sizeof value));
  return SetCurPos(stream, current);
}

StreamWriter::StreamWriter(IStream* stream, std::span<const SHORT> versions, BOOL clear_dirty)
    : StreamWriter(stream, clear_dirty) {
  version_ = QvStreamGetSaveVersion(DocumentVersion(), versions);
  Short(version_);
}

StreamWriter& StreamWriter::Bytes(const void* data, size_t size) {
  return Then([&] { return QvStreamWrite(Stream(), data, size); });
}

StreamWriter& StreamWriter::Text(const String& text) {
  return Then([&] { return text.Write(Stream()); });
}

StreamWriter& StreamWriter::Value(const VARIANT& value) {
  Bytes(&value.vt, sizeof value.vt);
  // The plain values share the union's start, so the first bytes at llVal are the value: a VT_I2
  // takes two bytes after its type.
  if (const auto size = PlainSize(value.vt)) return Bytes(&value.llVal, *size);
  if (value.vt == VT_BSTR) return Text(value.bstrVal);
  if (value.vt == VT_UNKNOWN) return Object(value.punkVal);
  return Then([] { return DISP_E_BADVARTYPE; });
}

StreamWriter& StreamWriter::Object(IUnknown* object) {
  return Then([&] { return SaveObject(object, Stream(), clear_dirty_); });
}

StreamReader::StreamReader(IStream* stream, std::span<const SHORT> versions) : StreamReader(stream) {
  Short(version_);
  // The last entry is taken as the newest known version; data from a later one is refused.
  if (version_ > versions.back()) Check(E_FAIL);
}

StreamReader& StreamReader::Bytes(void* data, size_t size) {
  return Then([&] { return QvStreamRead(Stream(), data, size); });
}

StreamReader& StreamReader::Bool(bool& value) {
  VARIANT_BOOL read = VARIANT_FALSE;
  if (Bool(read).Ok()) value = read != VARIANT_FALSE;
  return *this;
}

StreamReader& StreamReader::Text(String& text) {
  return Then([&] { return text.Read(Stream()); });
}

StreamReader& StreamReader::Value(VARIANT& value) {
  VARTYPE type = VT_EMPTY;
  Plain(type);
  // Texts and objects are read into their own holders below, so no pointer is taken from the
  // stream's bytes.
  Variant read;
  if (const auto size = PlainSize(type)) {
    read.vt = type;
    Bytes(&read.llVal, *size);
  } else if (type == VT_BSTR) {
    String text;
    Text(text);
    read = Variant{text};
  } else if (type == VT_UNKNOWN) {
    ComPtr<IUnknown> object;
    Object(object);
    read = Variant{object.Get()};
  } else {
    Check(DISP_E_BADVARTYPE);
  }
  // The caller's value changes only after everything was read; on failure it keeps what it had.
  if (Ok()) std::swap(value, static_cast<VARIANT&>(read));
  return *this;
}

}  // namespace quor
