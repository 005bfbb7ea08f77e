/*
 * Declares the interfaces for streams, storages and objects that persist themselves, with their
 * flags and the functions that supply them. StgCreateDocfile or StgOpenStorage hands out an
 * IStorage, whose named streams are then created or opened, while CreateStreamOnHGlobal puts a
 * stream over a memory block. An IPersistStream object loads itself from an IStream and saves
 * itself to one, wherever that stream keeps its bytes.
 */
#pragma once
// Streams, persistence, global memory and compound files.

#include "platform/posix/com.h"

inline constexpr IID IID_IStorage = quor::posix::ComGuid(0x0000000B);
inline constexpr IID IID_IStream = quor::posix::ComGuid(0x0000000C);
inline constexpr IID IID_IPersistStream = quor::posix::ComGuid(0x00000109);
inline constexpr IID IID_IPersist = quor::posix::ComGuid(0x0000010C);
inline constexpr IID IID_ISequentialStream = quor::posix::MakeGuid(0x0C733A30, 0x2A1C, 0x11CE, 0xADE5'00AA0044773D);

// The values 0, 1 and 2 are what `IStream::Seek` takes as its origin.
enum STREAM_SEEK { STREAM_SEEK_SET, STREAM_SEEK_CUR, STREAM_SEEK_END };
enum STATFLAG { STATFLAG_DEFAULT, STATFLAG_NONAME };
// Starts at 1, so a zeroed STATSTG names neither kind.
enum STGTY { STGTY_STORAGE = 1, STGTY_STREAM = 2 };
enum STGC { STGC_DEFAULT };

// This and STGM_READ are 0 and cannot be tested with `&`. They hold when STGM_TRANSACTED, or the
// two write bits, are absent.
inline constexpr DWORD STGM_DIRECT = 0;
inline constexpr DWORD STGM_READ = 0;
inline constexpr DWORD STGM_WRITE = 0x1;
inline constexpr DWORD STGM_READWRITE = 0x2;
inline constexpr DWORD STGM_SHARE_EXCLUSIVE = 0x10;
inline constexpr DWORD STGM_SHARE_DENY_WRITE = 0x20;
inline constexpr DWORD STGM_SHARE_DENY_NONE = 0x40;
inline constexpr DWORD STGM_CREATE = 0x1000;
inline constexpr DWORD STGM_TRANSACTED = 0x10000;

inline constexpr UINT GMEM_FIXED = 0;
inline constexpr UINT GMEM_MOVEABLE = 0x2;
inline constexpr UINT GMEM_ZEROINIT = 0x40;
// GMEM_MOVEABLE | GMEM_ZEROINIT.
inline constexpr UINT GHND = 0x42;

struct STATSTG {
  // By COM's rules the caller of `Stat` frees this with the task allocator, and passes
  // STATFLAG_NONAME to go without it.
  LPOLESTR pwcsName;
  DWORD type;
  ULARGE_INTEGER cbSize;
  FILETIME mtime;
  FILETIME ctime;
  FILETIME atime;
  DWORD grfMode;
  DWORD grfLocksSupported;
  CLSID clsid;
  DWORD grfStateBits;
  DWORD reserved;
};

// The order of the virtual methods, here and in the interfaces below, fixes their vtable slots.
// Separately built modules must agree on it, so changing it means rebuilding them together.
struct ISequentialStream : IUnknown {
  // Under the COM contract a short read can still succeed, so go by `read` and not by the result
  // alone.
  virtual HRESULT Read(void* bytes, ULONG count, ULONG* read) = 0;
  virtual HRESULT Write(const void* bytes, ULONG count, ULONG* written) = 0;
};

struct IStream : ISequentialStream {
  // Moving by 0 from STREAM_SEEK_CUR asks for the current position.
  virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) = 0;
  virtual HRESULT SetSize(ULARGE_INTEGER size) = 0;
  virtual HRESULT CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read, ULARGE_INTEGER* written) = 0;
  virtual HRESULT Commit(DWORD flags) = 0;
  virtual HRESULT Revert() = 0;
  virtual HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) = 0;
  virtual HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) = 0;
  virtual HRESULT Stat(STATSTG* status, DWORD flags) = 0;
  // A clone shares the bytes but has its own seek position.
  virtual HRESULT Clone(IStream** clone) = 0;
};

/// The root storage of a compound file, with only the methods in use.
struct IStorage : IUnknown {
  virtual HRESULT CreateStream(LPCOLESTR name, DWORD mode, DWORD reserved1, DWORD reserved2, IStream** stream) = 0;
  virtual HRESULT OpenStream(LPCOLESTR name, void* reserved1, DWORD mode, DWORD reserved2, IStream** stream) = 0;
  virtual HRESULT Commit(DWORD flags) = 0;
};

struct IPersist : IUnknown {
  virtual HRESULT GetClassID(CLSID* clsid) = 0;
};

struct IPersistStream : IPersist {
  // Answers S_OK when there are changes and S_FALSE when there are none. Both pass SUCCEEDED, so
  // compare with S_OK.
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT Load(IStream* stream) = 0;
  virtual HRESULT Save(IStream* stream, BOOL clear_dirty) = 0;
  virtual HRESULT GetSizeMax(ULARGE_INTEGER* size) = 0;
};

extern "C" {

/// The block is always movable and zeroed: reach its bytes through `GlobalLock`.
PLATFORM_API HGLOBAL GlobalAlloc(UINT flags, SIZE_T size);
PLATFORM_API HGLOBAL GlobalFree(HGLOBAL memory);
PLATFORM_API void* GlobalLock(HGLOBAL memory);
PLATFORM_API BOOL GlobalUnlock(HGLOBAL memory);
PLATFORM_API SIZE_T GlobalSize(HGLOBAL memory);

// With `free_on_release` the stream owns the block, and the caller must not free it as well.
PLATFORM_API HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL free_on_release, IStream** stream);
PLATFORM_API HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* memory);

/// The file is written by `IStorage::Commit` and, unless transacted, when the storage is released.
PLATFORM_API HRESULT StgCreateDocfile(LPCOLESTR path, DWORD mode, DWORD reserved, IStorage** storage);
/// Opens for reading only. A file that is no compound file answers STG_E_FILEALREADYEXISTS.
PLATFORM_API HRESULT StgOpenStorage(LPCOLESTR path, IStorage* priority, DWORD mode, LPOLESTR* excluded, DWORD reserved,
                                    IStorage** storage);

}  // extern "C"
