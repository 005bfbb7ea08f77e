// Layer files: compound files whose stream "Layer" holds one persisted layer.
#pragma once

#include "plotra/layer.h"
#include "qvcore/com_ptr.h"
#include "qvcore/file_system_path.h"

namespace quor::plotra::corvel {

/// A change of the process's current directory, which is undone on destruction.
class CSwitchDir {
 public:
  CSwitchDir() = default;
  CSwitchDir(const CSwitchDir&) = delete;
  CSwitchDir& operator=(const CSwitchDir&) = delete;
  ~CSwitchDir() { Restore(); }

  /// Undoes an earlier switch, then enters the folder of `file`. False, with nothing to undo, when it cannot.
  bool Switch(const FileSystemPath& file);
  void Restore();

 private:
  FileSystemPath saved_;
};

/// An open layer file. Its folder is the current directory meanwhile, so that the relative paths in it resolve.
class CLYRDocument {
 public:
  HRESULT Open(const String& path);
  /// Null while the document is closed.
  ComPtr<IStorage> GetStorage() const { return storage_; }
  void Close();

 private:
  CSwitchDir directory_;
  ComPtr<IStorage> storage_;
};

/// A file that is no compound file fails silently. When one opens but gives no layer the user is told, and the answer
/// is the loader's failure, or S_OK with null.
HRESULT LoadLayerFile(const wchar_t* path, ILayer** layer);

}  // namespace quor::plotra::corvel
