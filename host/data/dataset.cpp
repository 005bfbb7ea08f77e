/*
 * Answers the questions common to datasets and to containers of feature classes. A dataset speaks
 * from its catalog entry and turns to Home(), its workspace, for names, listings, renaming and
 * deletion. Refresh, Delete and Rename work only while keeper_ is set, that is, for a dataset the
 * workspace lists as open; others get kDataErrorReadOnly. A container lists its members afresh for
 * each request, keeps the feature classes and opens the first that a predicate accepts.
 */
#include "host/data/dataset.h"

#include <algorithm>

#include "host/data/workspace.h"
#include "host/geometry/makers.h"
#include "host/system/makers.h"
#include "plotra/host/system.h"
#include "qvcore/enumerator.h"

namespace quor::host::data {

String DescribeDataset(quorWorkspaceType workspace, quorDatasetType type) {
  const bool in_folder = workspace == quorWorkspaceType::FileSystem;
  switch (type) {
    case quorDatasetType::Workspace: return in_folder ? L"Folder" : L"Database";
    case quorDatasetType::Table: return in_folder ? L"Attribute File" : L"Database Table";
    case quorDatasetType::FeatureClass: return in_folder ? L"Shapefile Feature Class" : L"Database Feature Class";
    case quorDatasetType::FeatureDataset: return L"Database Feature Dataset";
    case quorDatasetType::RelationshipClass: return L"Relationship Class";
    case quorDatasetType::Topology: return L"Database Topology";
    default: return L"Dataset";
  }
}

Dataset::Dataset() = default;

Dataset::~Dataset() {
  // Home() is pure virtual and the derived part is already gone here, so only keeper_ can be used;
  // as a member it outlives this body.
  if (keeper_) keeper_->Forget(*this);
}

HRESULT Dataset::MakeName(ComPtr<IName>& name) { return Home().NameOf(entry_, name); }

HRESULT Dataset::get_NameObject(IName** name) try {
  RETURN_IF_FAILED(Answer(name, nullptr));
  ComPtr<IName> made;
  RETURN_IF_FAILED(MakeName(made));
  return Answer(name, made);
}
CATCH_RETURN()

HRESULT Dataset::get_TypeDescription(BSTR* description) try {
  return Answer(description, DescribeDataset(Home().Type(), entry_.type));
}
CATCH_RETURN()

HRESULT Dataset::get_SubsetNames(IEnumName** names) try {
  std::vector<CatalogEntry> members;
  // Types other than these two leave the list empty and so answer an empty enumerator, not an
  // error.
  if (entry_.type == quorDatasetType::Workspace) RETURN_IF_FAILED(Home().ListInside({}, members));
  if (entry_.type == quorDatasetType::FeatureDataset) RETURN_IF_FAILED(Home().ListInside(entry_.name, members));
  std::vector<ComPtr<IName>> made;
  for (const CatalogEntry& member : members) RETURN_IF_FAILED(Home().NameOf(member, made.emplace_back()));
  return AnswerEnumerator(names, made);
}
CATCH_RETURN()

HRESULT Dataset::get_Workspace(IWorkspace** workspace) { return Answer(workspace, &Home()); }

HRESULT Dataset::get_PropertySet(IPropertySet** properties) {
  // Made on the first call and then kept, so later callers share one set.
  if (!properties_) RETURN_IF_FAILED(QvCreateInstance(CLSID_PropertySet, properties_));
  return Answer(properties, properties_);
}

HRESULT Dataset::Refresh() try { return IsStored() ? Reload() : kDataErrorReadOnly; }
CATCH_RETURN()

HRESULT Dataset::Delete() try { return IsStored() ? Home().DeleteDataset(*this) : kDataErrorReadOnly; }
CATCH_RETURN()

HRESULT Dataset::Rename(BSTR name) try { return IsStored() ? Home().RenameDataset(*this, name) : kDataErrorReadOnly; }
CATCH_RETURN()

HRESULT ClassContainer::ListClasses(std::vector<CatalogEntry>& classes) {
  RETURN_IF_FAILED(ListMembers(classes));
  // Erasing keeps the order, so an index counts the feature classes as ListMembers gave them: with
  // a table, A and B listed, index 0 is A.
  std::erase_if(classes, [](const CatalogEntry& member) { return member.type != quorDatasetType::FeatureClass; });
  return S_OK;
}

template <class Predicate>
HRESULT ClassContainer::OpenFirst(Predicate wanted, IFeatureClass** feature_class) try {
  RETURN_IF_FAILED(Answer(feature_class, nullptr));
  std::vector<CatalogEntry> classes;
  RETURN_IF_FAILED(ListClasses(classes));
  for (const CatalogEntry& member : classes) {
    if (wanted(member)) return OpenMember(member, feature_class);
  }
  return kDataErrorNotFound;
}
CATCH_RETURN()

HRESULT ClassContainer::get_Class(LONG index, IFeatureClass** feature_class) {
  // Counts the classes OpenFirst has tried: index 2 turns down positions 0 and 1 and opens the
  // third. A negative index, or one past the end, matches nothing and ends in kDataErrorNotFound.
  LONG position = 0;
  return OpenFirst([&](const CatalogEntry&) { return position++ == index; }, feature_class);
}

HRESULT ClassContainer::get_ClassByName(BSTR name, IFeatureClass** feature_class) {
  return OpenFirst([&](const CatalogEntry& member) { return EqualsNoCase(member.name, String{name}); }, feature_class);
}

HRESULT ClassContainer::get_ClassByID(LONG id, IFeatureClass** feature_class) {
  // An entry without a number has the ID -1, so a negative ID must match nothing rather than the
  // first such entry.
  return OpenFirst([&](const CatalogEntry& member) { return id >= 0 && member.id == id; }, feature_class);
}

HRESULT ClassContainer::get_ClassCount(LONG* count) try {
  std::vector<CatalogEntry> classes;
  RETURN_IF_FAILED(ListClasses(classes));
  return Answer(count, classes.size());
}
CATCH_RETURN()

HRESULT ClassContainer::AnswerExtent(ISpatialReference* reference, IEnvelope** extent) try {
  const auto all = MakeEnvelope({}, reference);
  const LONG count = Get(this, &IFeatureClassContainer::get_ClassCount);
  for (LONG index = 0; index < count; ++index) {
    const auto member = As<IGeoDataset>(Get(this, &IFeatureClassContainer::get_Class, index));
    // A class whose extent is null adds nothing; a failed union ends the whole call.
    if (const auto own = Get(member, &IGeoDataset::get_Extent)) RETURN_IF_FAILED(all->Union(own));
  }
  return Answer(extent, all);
}
CATCH_RETURN()

HRESULT AnswerUid(IUID** out, REFCLSID class_id) noexcept try { return Answer(out, MakeUID(class_id)); }
CATCH_RETURN()

}  // namespace quor::host::data
