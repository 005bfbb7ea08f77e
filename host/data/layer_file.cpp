#include "host/data/layer_file.h"

#include <random>

#include "plotra/host/system.h"
#include "plotra/layer_file.h"
#include "qvcore/error_info.h"
#include "qvcore/file_system_path.h"
#include "qvcore/property.h"

namespace quor::host {
namespace {

constexpr DWORD kExclusiveWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

HRESULT WriteLayer(ILayer* layer, IStorage* storage) {
  ComPtr<IStream> stream;
  ComPtr<IObjectStream> objects;
  RETURN_IF_FAILED(storage->CreateStream(kLayerStreamName, kExclusiveWrite, 0, 0, stream.Put()));
  RETURN_IF_FAILED(QvCreateInstance(CLSID_ObjectStream, objects));
  RETURN_IF_FAILED(objects->putref_Stream(stream));
  RETURN_IF_FAILED(objects->SaveObject(layer));
  return storage->Commit(STGC_DEFAULT);
}

}  // namespace

HRESULT SaveLayerFile(ILayer* layer, const String& path) try {
  RETURN_IF_NULL(layer);
  // The draft lies beside the file, since a rename cannot leave its file system.
  const String draft = String::Format(L"%s.%08X.tmp", path, std::random_device{}());
  ComPtr<IStorage> storage;
  RETURN_IF_FAILED(StgCreateDocfile(draft.c_str(), kExclusiveWrite | STGM_TRANSACTED, 0, storage.Put()));
  const ScopeExit discard{[draft_file = ToPath(draft)] {
    std::error_code ignored;
    std::filesystem::remove(draft_file, ignored);
  }};
  const HRESULT written = WriteLayer(layer, storage);
  storage.Reset();
  RETURN_IF_FAILED(written);

  std::error_code error;
  std::filesystem::rename(ToPath(draft), ToPath(path), error);
  return error ? FailWith(STG_E_ACCESSDENIED, String::FromUtf8(error.message())) : S_OK;
}
CATCH_RETURN()

}  // namespace quor::host
