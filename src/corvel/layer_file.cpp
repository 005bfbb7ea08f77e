/*
 * Gets a layer out of a compound file. LoadLayerFile opens the storage, and the file's folder is
 * the current directory while the stream is read. When the document goes out of scope, that
 * directory is put back by its destructor.
 */
#include "corvel/layer_file.h"

#include "plotra/host/system.h"
#include "plotra/layer_file.h"
#include "qvcore/property.h"
#include "resources/strings.h"

namespace quor::plotra::corvel {
namespace {

HRESULT ReadLayer(IStorage* storage, ILayer** layer) {
  ComPtr<IObjectStream> objects;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_ObjectStream, objects));
  ComPtr<IStream> stream;
  if (FAILED(storage->OpenStream(kLayerStreamName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Put()))) {
    return S_OK;
  }
  RETURN_IF_FAILED(objects->putref_Stream(stream));
  ComPtr<IUnknown> object;
  RETURN_IF_FAILED(objects->LoadObject(IID_ILayer, nullptr, object.Put()));
  return Answer(layer, As<ILayer>(object));
}

}  // namespace

bool CSwitchDir::Switch(const FileSystemPath& file) {
  // Goes back first. Otherwise the folder saved below would be that of the earlier file, and the
  // one the process started from would be lost.
  Restore();
  std::error_code error;
  FileSystemPath before = std::filesystem::current_path(error);
  if (!error) std::filesystem::current_path(file.parent_path(), error);
  if (!error) saved_ = std::move(before);
  return !error;
}

void CSwitchDir::Restore() {
  std::error_code ignored;
  if (!saved_.empty()) std::filesystem::current_path(saved_, ignored);
  saved_.clear();
}

HRESULT CLYRDocument::Open(const String& path) {
  Close();
  RETURN_IF_FAILED(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_TRANSACTED, nullptr, 0, storage_.Put()));
  // The result is passed over on purpose of the flow: a file whose folder cannot be entered still
  // opens, with the current directory as it was.
  directory_.Switch(ToPath(path));
  return S_OK;
}

void CLYRDocument::Close() {
  storage_.Reset();
  directory_.Restore();
}

HRESULT LoadLayerFile(const wchar_t* path, ILayer** layer) {
  if (!path || !layer) return E_FAIL;
  *layer = nullptr;
  CLYRDocument document;
  RETURN_IF_FAILED(document.Open(path));
  const HRESULT result = ReadLayer(document.GetStorage(), layer);
  if (!*layer) ReportError(StringId::LayerFileFailed, StringId::AddLayerFailed);
  return result;
}

}  // namespace quor::plotra::corvel
