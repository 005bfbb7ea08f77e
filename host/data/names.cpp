#include "host/data/names.h"

#include "host/data/query_class.h"
#include "qvcore/enumerator.h"
#include "qvcore/error_info.h"

namespace quor::host::data {
namespace {

const CLSID& NameClassOf(quorDatasetType type) {
  switch (type) {
    case quorDatasetType::FeatureClass: return CLSID_FeatureClassName;
    case quorDatasetType::FeatureDataset: return CLSID_FeatureDatasetName;
    case quorDatasetType::Topology: return CLSID_TopologyName;
    default: return CLSID_TableName;
  }
}

}  // namespace

HRESULT FileName::Open(IUnknown** object) try {
  RETURN_IF_FAILED(Answer(object, nullptr));
  if (!EndsWithNoCase(path_, L".shp")) return FailWith(kDataErrorNotFound, String::Format(L"%s is no dataset.", path_));
  ComPtr<IFeatureClass> opened;
  RETURN_IF_FAILED(OpenShapefile(path_, opened.Put()));
  return AnswerAs(object, opened);
}
CATCH_RETURN()

HRESULT FileName::Load(IStream* stream) try { return StreamReader{stream, kNameVersions}.Text(path_).Result(); }
CATCH_RETURN()

HRESULT FileName::Save(IStream* stream, BOOL /*clear_dirty*/) try {
  return StreamWriter{stream, kNameVersions}.Text(path_).Result();
}
CATCH_RETURN()

HRESULT WorkspaceName::Open(IUnknown** object) try {
  RETURN_IF_FAILED(Answer(object, nullptr));
  ComPtr<IWorkspaceFactory> factory;
  RETURN_IF_FAILED(get_WorkspaceFactory(factory.Put()));
  ComPtr<IWorkspace> workspace;
  RETURN_IF_FAILED(factory->OpenFromFile(BString{path_}, 0, workspace.Put()));
  return AnswerAs(object, workspace);
}
CATCH_RETURN()

HRESULT WorkspaceName::get_WorkspaceFactory(IWorkspaceFactory** factory) {
  RETURN_IF_NULL(factory);
  return QvCreateInstance(factory_, nullptr, kAnyContext, IID_IWorkspaceFactory, reinterpret_cast<void**>(factory));
}

HRESULT WorkspaceName::get_ConnectionProperties(IPropertySet** properties) try {
  RETURN_IF_FAILED(Answer(properties, nullptr));
  ComPtr<IPropertySet> all = CloneOf(properties_);
  if (!all) RETURN_IF_FAILED(QvCreateInstance(CLSID_PropertySet, all));
  if (!path_.empty()) RETURN_IF_FAILED(all->SetProperty(BString{L"DATABASE"}, Variant{path_.View()}));
  return Answer(properties, all);
}
CATCH_RETURN()

HRESULT WorkspaceName::get_Type(quorWorkspaceType* type) {
  ComPtr<IWorkspaceFactory> factory;
  RETURN_IF_FAILED(get_WorkspaceFactory(factory.Put()));
  return factory->get_WorkspaceType(type);
}

HRESULT WorkspaceName::Load(IStream* stream) try {
  return StreamReader{stream, kNameVersions}.Guid(factory_).Text(path_).Object(properties_).Result();
}
CATCH_RETURN()

HRESULT WorkspaceName::Save(IStream* stream, BOOL /*clear_dirty*/) try {
  const auto properties = CloneOf(properties_);
  if (properties) RETURN_IF_FAILED(properties->RemoveProperty(BString{L"PASSWORD"}));
  return StreamWriter{stream, kNameVersions}.Guid(factory_).Text(path_).Object(properties).Result();
}
CATCH_RETURN()

void DatasetName::Describe(IWorkspaceName* workspace, const CatalogEntry& entry) {
  workspace_ = workspace;
  entry_ = entry;
}

HRESULT DatasetName::Open(IUnknown** object) try {
  RETURN_IF_FAILED(Answer(object, nullptr));
  ComPtr<IUnknown> target;
  RETURN_IF_FAILED(OpenTarget(target));
  return AnswerAs(object, target);
}
CATCH_RETURN()

HRESULT DatasetName::OpenWorkspace(ComPtr<Workspace>& workspace) const {
  ComPtr<IUnknown> opened;
  RETURN_IF_FAILED(OpenName(workspace_, opened));
  workspace = dynamic_cast<Workspace*>(As<IWorkspace>(opened).Get());
  return workspace ? S_OK : kDataErrorNotFound;
}

HRESULT DatasetName::OpenTarget(ComPtr<IUnknown>& object) {
  ComPtr<Workspace> workspace;
  RETURN_IF_FAILED(OpenWorkspace(workspace));
  ComPtr<Dataset> dataset;
  RETURN_IF_FAILED(workspace->Open(entry_.name, dataset));
  const CatalogEntry& found = dataset->Entry();
  const bool in_place = entry_.container.empty() || EqualsNoCase(found.container, entry_.container);
  if (found.type == entry_.type && in_place) return Store(object, As<IUnknown>(dataset));
  return FailWith(kDataErrorNotFound, String::Format(L"%s is of another type, or has been moved.", entry_.name));
}

HRESULT DatasetName::get_Category(BSTR* category) try {
  return Answer(category, DescribeDataset(Get(workspace_, &IWorkspaceName::get_Type), entry_.type));
}
CATCH_RETURN()

HRESULT DatasetName::get_SubsetNames(IEnumName** names) {
  RETURN_IF_FAILED(Answer(names, nullptr));
  if (entry_.type != quorDatasetType::FeatureDataset) return AnswerEnumerator(names, std::vector<IName*>{});
  ComPtr<IUnknown> opened;
  RETURN_IF_FAILED(Open(opened.Put()));
  return As<IDataset>(opened)->get_SubsetNames(names);
}

HRESULT DatasetName::AnswerContainer(IDatasetName** container) const noexcept try {
  if (entry_.container.empty()) return Answer(container, nullptr);
  return AnswerAs(container, MakeDatasetName(workspace_, {entry_.container, quorDatasetType::FeatureDataset}));
}
CATCH_RETURN()

HRESULT DatasetName::SetContainer(IDatasetName* container) noexcept try {
  entry_.container = Get(container, &IDatasetName::get_Name);
  if (!workspace_) workspace_ = Get(container, &IDatasetName::get_WorkspaceName);
  return S_OK;
}
CATCH_RETURN()

HRESULT DatasetName::Load(IStream* stream) try {
  StreamReader in{stream, kNameVersions};
  ReadMore(in.Text(entry_.name).Text(entry_.container).Object(workspace_));
  return in.Result();
}
CATCH_RETURN()

HRESULT DatasetName::Save(IStream* stream, BOOL clear_dirty) try {
  StreamWriter out{stream, kNameVersions, clear_dirty};
  WriteMore(out.Text(entry_.name).Text(entry_.container).Object(workspace_));
  return out.Result();
}
CATCH_RETURN()

HRESULT FeatureClassName::OpenTarget(ComPtr<IUnknown>& object) {
  if (query_.tables.empty()) return DatasetName::OpenTarget(object);
  ComPtr<Workspace> workspace;
  RETURN_IF_FAILED(OpenWorkspace(workspace));
  ComPtr<Table> table;
  RETURN_IF_FAILED(OpenQueryClass(*workspace.Get(), entry_.name, query_, table));
  return Store(object, table->Inner());
}

HRESULT FeatureDatasetName::get_MemberNames(IEnumName** names) try {
  RETURN_IF_FAILED(Answer(names, nullptr));
  ComPtr<IEnumName> all;
  RETURN_IF_FAILED(get_SubsetNames(all.Put()));
  auto members = Drain(all);
  std::erase_if(members, [](IName* member) { return !Is<IFeatureClassName>(member); });
  return AnswerEnumerator(names, members);
}
CATCH_RETURN()

HRESULT OpenName(IUnknown* name, ComPtr<IUnknown>& object) {
  const auto opener = As<IName>(name);
  return opener ? opener->Open(object.Put()) : kDataErrorNotFound;
}

ComPtr<IName> MakeDatasetName(IWorkspaceName* workspace, const CatalogEntry& entry) {
  const auto name = Create<IName>(NameClassOf(entry.type));
  if (auto* own = dynamic_cast<DatasetName*>(name.Get())) own->Describe(workspace, entry);
  return name;
}

}  // namespace quor::host::data
