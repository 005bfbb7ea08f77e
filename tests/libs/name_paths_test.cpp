#include "orlan/name_paths.h"

#include "platform/environment.h"
#include "tests/support/aggregator.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

class QueryName final : public Aggregator<IQueryClassName> {
 public:
  QueryName() : Aggregator(CLSID_FeatureClassName) {}
};

class StandInWorkspaceName final : public Aggregator<IProxyName> {
 public:
  explicit StandInWorkspaceName(IName* target) : Aggregator(CLSID_WorkspaceName), target_(target) {}
  HRESULT get_TargetName(IName** target) override { return Answer(target, target_); }

 private:
  ComPtr<IName> target_;
};

class NewWorkspaceName final : public Aggregator<IDocumentVersionSupport> {
 public:
  NewWorkspaceName() : Aggregator(CLSID_WorkspaceName) {}
  HRESULT IsSupportedAtVersion(quorTelvarVersion version, VARIANT_BOOL* supported) override {
    return Answer(supported, version > quorTelvarVersion4);
  }
  HRESULT ConvertToSupportedObject(quorTelvarVersion /*version*/, IUnknown** substitute) override {
    return AnswerAs(substitute, Make<StandInWorkspaceName>(As<IName>(this)));
  }
};

TEST(NamePaths, ConvertsOnlyPathsThatHaveAnotherForm) {
  const auto workspace = Create<IWorkspaceName>(CLSID_WorkspaceName);
  const auto name = Create<IDatasetName>(CLSID_TableName);
  name->putref_WorkspaceName(workspace);
  // The platform's own absolute paths: on Windows, those with a drive.
  const String city = kOnWindows ? L"C:\\maps\\city" : L"/maps/city";
  const String separator = kOnWindows ? L"\\" : L"/";
  const struct {
    String full;
    String relative;
  } cases[] = {{city, L"."}, {city + separator + L"a.db", L"a.db"},  {city + L"scape", L"../cityscape"},
               {L"", L""},   {L"D:\\maps\\a.db", L"D:\\maps\\a.db"}, {L"\\\\server\\a", L"\\\\server\\a"}};
  for (const auto& c : cases) {
    workspace->put_PathName(BString{c.full});
    ConvertToRelativePath(city + separator, name);
    EXPECT_EQ(Get(workspace, &IWorkspaceName::get_PathName), c.relative);
    ConvertToFullPath(city, name);
    EXPECT_EQ(Get(workspace, &IWorkspaceName::get_PathName), c.full);
  }
}

TEST(NamePaths, AQueryClassIsSavedWithAStandInThatLeadsBack) {
  const auto workspace = As<IWorkspaceName>(Make<NewWorkspaceName>());
  const auto name = As<IDatasetName>(Make<QueryName>());
  const auto current = [&] { return Get(name, &IDatasetName::get_WorkspaceName); };
  name->putref_WorkspaceName(workspace);
  {
    const SavedNameForm form{name, {}, true};
    EXPECT_TRUE(Is<IProxyName>(current()));
  }
  EXPECT_EQ(current(), workspace);

  DowngradeToVersion10QueryLayer(name);
  EXPECT_OK(UpgradeVersion10QueryLayer(name));
  EXPECT_EQ(current(), workspace);
  name->putref_WorkspaceName(As<IWorkspaceName>(Make<StandInWorkspaceName>(nullptr)));
  EXPECT_HR(UpgradeVersion10QueryLayer(name), E_FAIL);
}

}  // namespace
}  // namespace quor::test
