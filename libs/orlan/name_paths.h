// The forms that the names of datasets take in a document. A name may be null, and may be any of its interfaces.
#pragma once

#include <vector>

#include "plotra/host/relationship.h"
#include "qvcore/property.h"

namespace quor {

// `base` is the folder that holds the document; empty stands for the current directory. The path of a remote
// workspace, and one that has no form relative to `base`, stay as they are.
void ConvertToRelativePath(const String& base, IUnknown* dataset_name);
void ConvertToFullPath(const String& base, IUnknown* dataset_name);
/// Converts the path of every table in the name of a relationship or a join, or that of any other name.
void UpdateRelationshipClassPath(IUnknown* name, const String& base, bool to_relative);

/// Gives each query class in `name` the stand-in that its workspace name offers for documents of version 4.
void DowngradeToVersion10QueryLayer(IUnknown* name);
/// Replaces those stand-ins by the workspace names that they stand for.
HRESULT UpgradeVersion10QueryLayer(IUnknown* name);

/// Null for what is no dataset's name.
ComPtr<IWorkspaceName> WorkspaceNameOf(IUnknown* name);
/// The name of the feature dataset that holds what `name` stands for, or null.
ComPtr<IDatasetName> ContainerNameOf(IUnknown* name);
/// A new name for the feature dataset of `workspace` that is called as `container` is; null when it cannot be made.
ComPtr<IDatasetName> NamesakeContainerIn(IWorkspaceName* workspace, IDatasetName* container);

/// The name of the relationship that a joined table's name holds; that of a relationship itself; else null.
ComPtr<IRelationshipClassName> RelationshipNameOf(IUnknown* name);

/// The upper-case letter of a path that starts with "X:", else 0.
wchar_t DriveLetterOf(std::wstring_view path);

/// Puts a live name into the form in which it is saved, and puts it back on every way out.
class SavedNameForm {
 public:
  /// An empty `base` leaves the paths absolute.
  SavedNameForm(IUnknown* name, const String& base, bool downgrade = false);

 private:
  /// Restores one table's name.
  struct Original {
    ComPtr<IDatasetName> table;
    ComPtr<IWorkspaceName> workspace;
    BString path;

    explicit Original(IDatasetName* table_name);
    Original(Original&&) = default;
    ~Original();
  };

  std::vector<Original> originals_;
};

}  // namespace quor
