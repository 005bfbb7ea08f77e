#pragma once

#include <vector>

#include "plotra/host/name.h"
#include "qvcore/object.h"

namespace quor::host::data {

class Workspace;

/// What a workspace knows of a dataset without opening it.
struct CatalogEntry {
  String name{};
  quorDatasetType type = quorDatasetType::Table;
  quorFeatureKind kind = quorFeatureKind::Simple;
  /// The feature dataset that holds it, if any.
  String container{};
  LONG id = -1;
};

/// What IDataset::get_TypeDescription and IDatasetName::get_Category answer.
String DescribeDataset(quorWorkspaceType workspace, quorDatasetType type);

/// IDataset. A dataset that its workspace has opened is stored there and can be renamed and deleted; others, such as
/// joins, only have a workspace.
class Dataset : public Implements<IDataset> {
 public:
  const CatalogEntry& Entry() const { return entry_; }
  virtual Workspace& Home() = 0;

  HRESULT get_Name(BSTR* name) override { return Answer(name, entry_.name); }
  HRESULT get_NameObject(IName** name) override;
  HRESULT get_SourceName(BSTR* name) override {
    return Answer(name, source_name_.empty() ? entry_.name : source_name_);
  }
  HRESULT put_SourceName(BSTR name) override { return Store(source_name_, name); }
  HRESULT get_Type(quorDatasetType* type) override { return Answer(type, entry_.type); }
  HRESULT get_TypeDescription(BSTR* description) override;
  HRESULT get_SubsetNames(IEnumName** names) override;
  HRESULT get_Workspace(IWorkspace** workspace) override;
  HRESULT get_PropertySet(IPropertySet** properties) override;
  HRESULT CanRefresh(VARIANT_BOOL* can) override { return Answer(can, IsStored()); }
  HRESULT Refresh() override;
  HRESULT CanDelete(VARIANT_BOOL* can) override { return Answer(can, IsStored()); }
  HRESULT Delete() override;
  HRESULT CanRename(VARIANT_BOOL* can) override { return Answer(can, IsStored()); }
  HRESULT Rename(BSTR name) override;

 protected:
  Dataset();
  ~Dataset();

  /// Reads again whatever the dataset keeps of its stored form.
  virtual HRESULT Reload() { return S_OK; }
  /// Lets go of whatever the dataset, its cursors and its rows hold open of its stored form, which is about to go.
  virtual void LetGo() {}
  /// A new name object for the dataset.
  virtual HRESULT MakeName(ComPtr<IName>& name);

  CatalogEntry entry_;
  String source_name_;

 private:
  friend class Workspace;

  bool IsStored() const { return keeper_ != nullptr; }

  /// The workspace that lists this dataset as open.
  ComPtr<Workspace> keeper_;
  ComPtr<IPropertySet> properties_;
};

/// IFeatureClassContainer over a list of catalog entries.
class ClassContainer : public Implements<IFeatureClassContainer> {
 public:
  HRESULT get_Class(LONG index, IFeatureClass** feature_class) override;
  HRESULT get_ClassByName(BSTR name, IFeatureClass** feature_class) override;
  HRESULT get_ClassByID(LONG id, IFeatureClass** feature_class) override;
  HRESULT get_ClassCount(LONG* count) override;

 protected:
  /// The datasets inside; those that are no feature classes are passed over.
  virtual HRESULT ListMembers(std::vector<CatalogEntry>& members) = 0;
  virtual HRESULT OpenMember(const CatalogEntry& member, IFeatureClass** feature_class) = 0;

  /// A new envelope around all the classes.
  HRESULT AnswerExtent(ISpatialReference* reference, IEnvelope** extent);

 private:
  HRESULT ListClasses(std::vector<CatalogEntry>& classes);
  template <class Predicate>
  HRESULT OpenFirst(Predicate wanted, IFeatureClass** feature_class);
};

/// Hands out a class ID as a new UID.
HRESULT AnswerUid(IUID** out, REFCLSID class_id) noexcept;

}  // namespace quor::host::data
