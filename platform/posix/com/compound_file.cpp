// Compound files. Their streams are held in memory, and libgsf turns them into a file's bytes and back.

#include <fcntl.h>
#include <gsf/gsf.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <mutex>
#include <span>

#include "platform/mapped_file.h"
#include "platform/posix/com/memory_stream.h"
#include "platform/posix/com/object.h"
#include "platform/posix/system/text.h"

using namespace quor::posix;

namespace {

constexpr std::array<BYTE, 8> kSignature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// STGM_READ is 0 and cannot be tested as a bit, so a mode counts as reading when neither of these
// is set.
constexpr DWORD kWriteAccess = STGM_WRITE | STGM_READWRITE;

/// A damaged stream is null.
using Streams = std::map<std::wstring, std::shared_ptr<Bytes>, LessIgnoringCase>;

struct Unreference {
  void operator()(void* object) const { g_object_unref(object); }
};

template <class T>
using Owned = std::unique_ptr<T, Unreference>;

/// libgsf promises no thread safety, and complains on the standard error stream of what we report as an HRESULT.
struct Gsf {
  // Runs once, on the first `Shared<Gsf>()`. Parse and Store both start there, so the handlers are
  // in place before either calls into libgsf.
  Gsf() {
    for (const char* domain : {"libgsf", "libgsf:msole"}) {
      g_log_set_handler(
          domain, G_LOG_LEVEL_MASK, [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    }
  }

  std::mutex mutex;
};

/// Null for a damaged child. `gsf_infile_child_by_index` would warn of it in the program's own log domain.
GsfInput* OpenChild(GsfInfile* parent, int index) {
  return reinterpret_cast<GsfInfileClass*>(G_OBJECT_GET_CLASS(parent))->child_by_index(parent, index, nullptr);
}

/// `budget` is how many of the file's bytes no other stream has claimed.
std::shared_ptr<Bytes> ReadStream(GsfInput* input, std::size_t& budget) {
  const auto size = static_cast<std::size_t>(gsf_input_size(input));
  // The size comes from the file's own directory, so it is checked before memory is allocated for
  // it. In a file of 1000 bytes, a stream of 600 leaves 400, and a second one that claims 600
  // counts as damaged.
  if (size > budget) return nullptr;
  budget -= size;
  auto bytes = std::make_shared<Bytes>(size);
  return size == 0 || gsf_input_read(input, size, bytes->data()) ? bytes : nullptr;
}

HRESULT Parse(std::span<const std::byte> file, Streams& streams) {
  // The length test comes first and keeps `memcmp` inside a short or empty file. For a file that
  // exists but is no compound file, COM's answer is STG_E_FILEALREADYEXISTS.
  if (file.size() < kSignature.size() || std::memcmp(file.data(), kSignature.data(), kSignature.size()) != 0)
    return STG_E_FILEALREADYEXISTS;
  const std::lock_guard lock{Shared<Gsf>().mutex};
  // FALSE leaves the bytes with the caller: libgsf reads them in place and does not free them.
  // They must outlive `input`, and ReadStream copies what is kept.
  const Owned<GsfInput> input{
      gsf_input_memory_new(reinterpret_cast<const guint8*>(file.data()), std::ssize(file), FALSE)};
  const Owned<GsfInfile> root{gsf_infile_msole_new(input.get(), nullptr)};
  if (!root) return STG_E_DOCFILECORRUPT;

  std::size_t budget = file.size();
  for (int i = 0; i < gsf_infile_num_children(root.get()); ++i) {
    const char* name = gsf_infile_name_by_index(root.get(), i);
    const Owned<GsfInput> child{OpenChild(root.get(), i)};
    // libgsf answers -1 children for a plain stream and 0 or more for a storage. Nested storages
    // are left out; a damaged child is kept as null, so that opening it reports corruption and not
    // a missing name.
    const bool is_storage = child && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0;
    if (name && !is_storage) streams[FromUtf8(name)] = child ? ReadStream(child.get(), budget) : nullptr;
  }
  return S_OK;
}

bool Overwrite(int file, std::span<const guint8> bytes) {
  // `pwrite` may take only part of the bytes, so the loop goes on from where it stopped.
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t count = pwrite(file, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (count <= 0) return false;
    done += static_cast<std::size_t>(count);
  }
  // Cuts off the tail of an earlier, longer version. It comes last, once the new bytes are in
  // place.
  return ftruncate(file, std::ssize(bytes)) == 0;
}

HRESULT Store(const Streams& streams, int file) {
  const std::lock_guard lock{Shared<Gsf>().mutex};
  const Owned<GsfOutput> memory{gsf_output_memory_new()};
  const Owned<GsfOutfile> root{gsf_outfile_msole_new(memory.get())};
  bool good = true;
  // The pointers are dereferenced unchecked. That holds because null entries come only from Parse,
  // and a storage filled by Parse has no file to write to.
  for (const auto& [name, bytes] : streams) {
    const Owned<GsfOutput> child{gsf_outfile_new_child(root.get(), ToUtf8(name).c_str(), FALSE)};
    good &= bytes->empty() || gsf_output_write(child.get(), bytes->size(), bytes->data());
    // `&=` does not short-circuit, so each child is closed even after an earlier write has failed.
    good &= gsf_output_close(child.get()) != FALSE;
  }
  // Closing the root completes the compound file in `memory`, so its bytes may be fetched only
  // afterwards. The close stands before `!good` so that it runs in either case.
  if (!gsf_output_close(GSF_OUTPUT(root.get())) || !good) return STG_E_WRITEFAULT;
  const std::span bytes{gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get())),
                        static_cast<std::size_t>(gsf_output_size(memory.get()))};
  if (Overwrite(file, bytes)) return S_OK;
  return errno == ENOSPC ? STG_E_MEDIUMFULL : STG_E_WRITEFAULT;
}

/// A name has up to 31 UTF-16 units.
bool IsValidName(std::wstring_view name) {
  constexpr std::size_t kLongestName = 31;
  constexpr wchar_t kLastSingleUnit = 0xFFFF;
  // `wchar_t` holds a whole code point here, and one above 0xFFFF takes two UTF-16 units. Thirty
  // letters and one emoji make 31 + 1 = 32 units, which is too long.
  const std::size_t units = name.size() + std::ranges::count_if(name, [](wchar_t c) { return c > kLastSingleUnit; });
  return units > 0 && units <= kLongestName;
}

HRESULT OpenFailure(int error) {
  switch (error) {
    case EEXIST: return STG_E_FILEALREADYEXISTS;
    case ENOENT:
    // As the file is opened with O_CREAT, ENOENT points to a missing directory on the way, not to
    // the file itself.
    case ENOTDIR: return STG_E_PATHNOTFOUND;
    default: return STG_E_ACCESSDENIED;
  }
}

class Storage final : public Object<IStorage> {
 public:
  /// For reading.
  explicit Storage(Streams streams) : streams_{std::move(streams)} {}
  /// For writing to `file`, which it closes.
  Storage(int file, DWORD mode) : file_{file}, transacted_{(mode & STGM_TRANSACTED) != 0} {}

  // A direct storage is saved here, where a failure can no longer be reported; a caller who needs
  // the result calls Commit first. A transacted one drops whatever was not committed.
  ~Storage() override {
    if (!IsWritable()) return;
    if (!transacted_) Commit(STGC_DEFAULT);
    close(file_);
  }

  HRESULT CreateStream(LPCOLESTR name, DWORD mode, DWORD, DWORD, IStream** stream) override {
    if (!stream) return STG_E_INVALIDPOINTER;
    *stream = nullptr;
    if (!IsValidName(View(name))) return STG_E_INVALIDNAME;
    if (!IsWritable()) return STG_E_ACCESSDENIED;
    if (streams_.contains(name) && !(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
    return UnlessOutOfMemory(STG_E_INSUFFICIENTMEMORY, [&] {
      // The map and the stream share one block, so later writes reach the next Commit without a
      // flush. The block is made before `streams_[name]` adds its entry, so running out of memory
      // leaves no null entry behind. Replacing a stream detaches those already open on the old
      // block.
      return CreateStreamOnBytes(streams_[name] = std::make_shared<Bytes>(), STGM_READWRITE, stream);
    });
  }

  HRESULT OpenStream(LPCOLESTR name, void*, DWORD mode, DWORD, IStream** stream) override {
    if (!stream) return STG_E_INVALIDPOINTER;
    *stream = nullptr;
    if ((mode & kWriteAccess) && !IsWritable()) return STG_E_ACCESSDENIED;
    const auto found = streams_.find(View(name));
    if (found == streams_.end()) return STG_E_FILENOTFOUND;
    // Damage surfaces only here, so the file's other streams stay readable.
    if (!found->second) return STG_E_DOCFILECORRUPT;
    return CreateStreamOnBytes(found->second, mode & kWriteAccess ? STGM_READWRITE : STGM_READ, stream);
  }

  HRESULT Commit(DWORD) override {
    // Writes the whole set of streams afresh each time. For a storage opened for reading it does
    // nothing and succeeds.
    return IsWritable() ? UnlessOutOfMemory(STG_E_INSUFFICIENTMEMORY, [this] { return Store(streams_, file_); }) : S_OK;
  }

 private:
  void* Find(REFIID iid) override { return iid == IID_IUnknown || iid == IID_IStorage ? this : nullptr; }

  bool IsWritable() const { return file_ >= 0; }

  Streams streams_;
  int file_ = -1;
  bool transacted_ = false;
};

}  // namespace

HRESULT StgCreateDocfile(LPCOLESTR path, DWORD mode, DWORD, IStorage** storage) {
  constexpr mode_t kReadAndWriteForAll = 0666;
  if (!storage) return STG_E_INVALIDPOINTER;
  *storage = nullptr;
  if (!path) return STG_E_INVALIDNAME;
  if (!(mode & kWriteAccess)) return STG_E_INVALIDFLAG;
  // Without STGM_CREATE, O_EXCL makes an existing file fail with EEXIST; with it, the old content
  // is dropped at once.
  const int file = open(ToUtf8(path).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (mode & STGM_CREATE ? O_TRUNC : O_EXCL),
                        kReadAndWriteForAll);
  if (file < 0) return OpenFailure(errno);
  // The file is a valid, empty compound file from the start, even if nothing is ever committed.
  HRESULT result = Store({}, file);
  if (SUCCEEDED(result)) result = Create<Storage>(IID_IStorage, storage, file, mode);
  // On success the Storage owns the descriptor. Create can fail here only before a Storage exists,
  // so the descriptor is not closed twice.
  if (FAILED(result)) close(file);
  return result;
}

HRESULT StgOpenStorage(LPCOLESTR path, IStorage*, DWORD mode, LPOLESTR*, DWORD, IStorage** storage) {
  if (!storage) return STG_E_INVALIDPOINTER;
  *storage = nullptr;
  if (!path) return STG_E_INVALIDNAME;
  if (mode & kWriteAccess) return STG_E_ACCESSDENIED;
  return UnlessOutOfMemory(STG_E_INSUFFICIENTMEMORY, [&] {
    const std::string name = ToUtf8(path);
    const quor::MappedFile file{name};
    if (!file.IsOpen()) return access(name.c_str(), F_OK) == 0 ? STG_E_ACCESSDENIED : STG_E_FILENOTFOUND;
    Streams streams;
    // Parse copies the streams out, so the mapping may end with this call while the storage lives
    // on.
    const HRESULT result = Parse(file.Bytes(), streams);
    return FAILED(result) ? result : Create<Storage>(IID_IStorage, storage, std::move(streams));
  });
}
