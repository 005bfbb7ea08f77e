// The descriptions of the kinds of workspace that the reference host lacks.
#include "host/system/makers.h"
#include "tests/support/disguise.h"
#include "tests/support/layers.h"

namespace quor::test {
namespace {

/// A class "wells", and its workspace. Of the optional interfaces that answers `extra` alone.
class Elsewhere final : public Object<Elsewhere, IDataset, IWorkspace, IWorkspaceFactory, IEnterpriseWorkspaceFactory,
                                      IVersionedWorkspace, ICoverageWorkspace> {
 public:
  // The interface ID is copied into extra_, so a temporary may be passed for it.
  Elsewhere(quorWorkspaceType type, REFIID extra, IPropertySet* properties)
      : type_(type), extra_(extra), properties_(properties) {}

  HRESULT get_Name(BSTR* name) override { return Answer(name, L"wells"); }
  // One object plays dataset, workspace and factory, so whichever of them the layer asks, the
  // answers come from the same test case.
  HRESULT get_Workspace(IWorkspace** workspace) override { return Answer(workspace, this); }
  HRESULT get_ConnectionProperties(IPropertySet** properties) override { return Answer(properties, properties_); }
  HRESULT get_WorkspaceFactory(IWorkspaceFactory** factory) override { return Answer(factory, this); }
  // Answers for the workspace. The get_Type further down belongs to the dataset and differs just
  // in its parameter's type.
  HRESULT get_Type(quorWorkspaceType* type) override { return Answer(type, type_); }
  HRESULT get_VersionName(BSTR* name) override { return Answer(name, L"draft"); }
  HRESULT get_VersionDescription(BSTR* description) override { return Answer(description, L""); }

  HRESULT get_NameObject(IName**) override { return E_NOTIMPL; }
  HRESULT get_SourceName(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_SourceName(BSTR) override { return E_NOTIMPL; }
  HRESULT get_Type(quorDatasetType*) override { return E_NOTIMPL; }
  HRESULT get_TypeDescription(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_SubsetNames(IEnumName**) override { return E_NOTIMPL; }
  HRESULT get_PropertySet(IPropertySet**) override { return E_NOTIMPL; }
  HRESULT CanRefresh(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT Refresh() override { return E_NOTIMPL; }
  HRESULT CanDelete(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT Delete() override { return E_NOTIMPL; }
  HRESULT CanRename(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT Rename(BSTR) override { return E_NOTIMPL; }
  HRESULT get_Path(BSTR*) override { return E_NOTIMPL; }
  HRESULT OpenFromFile(BSTR, OLE_HANDLE, IWorkspace**) override { return E_NOTIMPL; }
  HRESULT get_WorkspaceType(quorWorkspaceType*) override { return E_NOTIMPL; }
  HRESULT GetClassIDObject(IUID**) override { return E_NOTIMPL; }

 private:
  IUnknown* FindInterface(REFIID iid) override {
    const bool optional =
        iid == IID_IEnterpriseWorkspaceFactory || iid == IID_IVersionedWorkspace || iid == IID_ICoverageWorkspace;
    // The class derives from all three optional interfaces, so they have to be held back here.
    // With ICoverageWorkspace as extra_, a query for IVersionedWorkspace finds nothing, while one
    // for IDataset goes through as usual.
    return optional && iid != extra_ ? nullptr : Object::FindInterface(iid);
  }

  quorWorkspaceType type_;
  IID extra_;
  ComPtr<IPropertySet> properties_;
};

TEST(CorvelPublishing, DescribesEachKindOfWorkspaceInItsOwnForm) {
  const auto database = MakeWorkspace();
  MakeFeatureDataset(database, L"water");
  const auto wells = MakeFeatureClass(database, {.name = L"wells", .fields = {}, .feature_dataset = L"water"});
  const auto layer = As<IPublishLayer>(LayerOver(wells));
  const auto folder = host::MakePropertySet({{L"DATABASE", Variant{L"C:\\data"}}});
  // The entries stand in another order than the description gives them, which is server, user,
  // instance. The password must not turn up in the text at all.
  const auto login = host::MakePropertySet({{L"INSTANCE", Variant{L"two"}},
                                            {L"PASSWORD", Variant{L"secret"}},
                                            {L"USER", Variant{L"ames"}},
                                            {L"SERVER", Variant{L"hill"}}});

  // A coverage joins the dataset's name to its location and has no line for the dataset; without
  // properties it gives nothing. The other kinds end with the line for the dataset. Between the
  // two remote cases, the extra interface alone decides the form, as the type is the same.
  const struct {
    quorWorkspaceType type;
    IID extra;
    IPropertySet* properties;
    String description;  // with "|" for a line break and the prefix
  } cases[] = {
      {quorWorkspaceType::FileSystem, IID_ICoverageWorkspace, folder, L"Coverage|Location: C:\\data\\water|"},
      {quorWorkspaceType::FileSystem, IID_ICoverageWorkspace, nullptr, L""},
      {quorWorkspaceType::FileSystem, {}, nullptr, L"File Data Source|Feature Dataset: water|"},
      {quorWorkspaceType::RemoteDatabase, IID_IEnterpriseWorkspaceFactory, login,
       L"Enterprise Database|Location: Server: hill|User: ames|Instance: two|Feature Dataset: water|"},
      {quorWorkspaceType::RemoteDatabase, IID_IVersionedWorkspace, folder,
       L"Sorvex Feature Service|Location: C:\\data|Version: draft|Description: |Feature Dataset: water|"},
  };
  for (const auto& c : cases) {
    const Disguise moved{wells, IID_IDataset, Make<Elsewhere>(c.type, c.extra, c.properties)->Inner()};
    // The prefix opens each line and also follows the last break. For the plain file source that
    // gives ">Data Type: File Data Source", ">Feature Dataset: water", ">Feature Class: wells" and
    // a final ">".
    EXPECT_EQ(Get(layer, &IPublishLayer::GetDataDetails, BString{L">"}),
              ReplaceAll(L">Data Type: " + c.description + L"Feature Class: wells|", L"|", L"\r\n>"));
  }
}

}  // namespace
}  // namespace quor::test
