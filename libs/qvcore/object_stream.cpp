// Objects inside streams: SaveObject, LoadObject and their skipping forms.
#include <algorithm>

#include "qvcore/result.h"
#include "qvcore/stream.h"

namespace quor {
namespace {

/// An object that this thread is saving or loading. The frames form a stack that follows the nesting.
class Frame {
 public:
  Frame(const void* subject, ULONGLONG end) : subject_(subject), end_(end), depth_(top_ ? top_->depth_ + 1 : 1) {
    top_ = this;
  }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  ~Frame() { top_ = parent_; }

  bool TooDeep() const { return depth_ > kMaximumDepth; }
  ULONGLONG End() const { return end_; }

  /// The nearest outer frame with the same subject, or null.
  const Frame* Enclosing() const {
    const Frame* frame = parent_;
    while (frame && frame->subject_ != subject_) frame = frame->parent_;
    return frame;
  }

 private:
  static constexpr int kMaximumDepth = 64;
  static inline thread_local Frame* top_ = nullptr;

  Frame* parent_ = top_;
  const void* subject_;  // the object being saved, or the stream being loaded
  ULONGLONG end_;
  int depth_;
};

HRESULT WriteHeader(IStream* stream, REFCLSID class_id) {
  return StreamWriter{stream}.Guid(class_id).Count(0).Result();
}

/// Moves on by reading, since a seek would pass the end of a truncated stream unnoticed.
HRESULT ReadOver(IStream* stream, ULONGLONG size) {
  BYTE chunk[1024];
  while (size > 0) {
    const size_t step = std::min<ULONGLONG>(size, sizeof chunk);
    RETURN_IF_FAILED(QvStreamRead(stream, chunk, step));
    size -= step;
  }
  return S_OK;
}

/// Whether the object says that it does not exist at the stream's document version.
bool AbsentAtVersion(IUnknown* object, IStream* stream) {
  const quorTelvarVersion version = QvStreamGetDocumentVersion(stream);
  VARIANT_BOOL supported = VARIANT_TRUE;
  if (const auto support = As<IDocumentVersionSupport>(object)) {
    return SUCCEEDED(support->IsSupportedAtVersion(version, &supported)) && !supported;
  }
  const auto support = As<IDocumentVersionSupportGEN>(object);
  return support && SUCCEEDED(support->IsSupportedAtVersion(version, &supported)) && !supported;
}

HRESULT LoadBody(REFCLSID class_id, IUnknown* outer, IStream* stream, ULONGLONG start, ULONGLONG end,
                 ComPtr<IUnknown>& object) {
  RETURN_IF_FAILED(QvCreateInstance(class_id, outer, kAnyContext, IID_IUnknown, object.PutVoid()));
  const auto persist = As<IPersistStream>(object);
  if (!persist) return E_NOINTERFACE;
  // An empty body has nothing to load, and a class that wrote nothing at an old version would read past it.
  if (end == start) return S_OK;
  RETURN_IF_FAILED(persist->Load(stream));
  ULONGLONG position = 0;
  RETURN_IF_FAILED(StrmUtil::FindCurPos(stream, position));
  return position <= end ? ReadOver(stream, end - position) : E_FAIL;
}

/// `skipped` tells that the object failed but the stream is sound, and now stands behind it.
HRESULT ReadObject(void** out, REFIID iid, IStream* stream, IUnknown* outer, bool& skipped) {
  RETURN_IF_NULL(out);
  *out = nullptr;
  CLSID class_id{};
  ULONG length = 0;
  RETURN_IF_FAILED(StreamReader{stream}.Guid(class_id).Long(length).Result());
  ULONGLONG start = 0;
  RETURN_IF_FAILED(StrmUtil::FindCurPos(stream, start));

  const Frame frame{stream, start + length};
  const Frame* enclosing = frame.Enclosing();
  if (frame.TooDeep() || (enclosing && frame.End() > enclosing->End())) return E_FAIL;
  if (class_id == CLSID{}) return length == 0 ? S_OK : E_FAIL;

  ComPtr<IUnknown> object;
  HRESULT result = LoadBody(class_id, outer, stream, start, frame.End(), object);
  if (SUCCEEDED(result)) result = object->QueryInterface(iid, out);
  if (SUCCEEDED(result)) return S_OK;
  skipped =
      result != E_OUTOFMEMORY && SUCCEEDED(StrmUtil::SetCurPos(stream, start)) && SUCCEEDED(ReadOver(stream, length));
  return result;
}

}  // namespace

HRESULT SaveObject(IUnknown* object, IStream* stream, BOOL clear_dirty) {
  if (!object) return WriteHeader(stream, CLSID{});
  const auto persist = As<IPersistStream>(object);
  if (!persist) return E_NOINTERFACE;
  const Frame frame{persist, 0};
  if (frame.TooDeep() || frame.Enclosing()) return E_FAIL;

  CLSID class_id{};
  ULONGLONG start = 0;
  ULONGLONG end = 0;
  RETURN_IF_FAILED(persist->GetClassID(&class_id));
  RETURN_IF_FAILED(WriteHeader(stream, class_id));
  RETURN_IF_FAILED(StrmUtil::FindCurPos(stream, start));
  RETURN_IF_FAILED(persist->Save(stream, clear_dirty));
  RETURN_IF_FAILED(StrmUtil::FindCurPos(stream, end));
  if (end > start) return StrmUtil::UpdateValue(stream, start - sizeof(LONG), static_cast<LONG>(end - start));
  if (!AbsentAtVersion(object, stream)) return S_OK;  // a class without state comes back as it is made

  // A document of a version that lacks the class holds nothing of it.
  RETURN_IF_FAILED(StrmUtil::SetCurPos(stream, start - sizeof(CLSID) - sizeof(LONG)));
  return WriteHeader(stream, CLSID{});
}

HRESULT LoadObject(void** object, REFIID iid, IStream* stream, IUnknown* outer) {
  bool skipped = false;
  return ReadObject(object, iid, stream, outer, skipped);
}

HRESULT ExtraSafeWriteObject(IUnknown* object, IStream* stream, BOOL clear_dirty) {
  return SaveObject(object, stream, clear_dirty);  // every object is framed by its length
}

HRESULT ExtraSafeReadObject(void** object, REFIID iid, IStream* stream) {
  bool skipped = false;
  const HRESULT result = ReadObject(object, iid, stream, nullptr, skipped);
  return skipped ? S_FALSE : result;
}

}  // namespace quor
