/*
 * Checks how a layer finds its data again after files were moved, renamed, locked or lost, and
 * what it keeps meanwhile. Each test runs in a temporary folder with small databases of wells and
 * owners. The usual path is to open a layer, save it to bytes, move or rename the data, load the
 * bytes into a new layer, and then repair it with a name as context. Small fake objects, put in
 * through Disguise or RegisteredClass, give the answers that the reference host would not: a
 * login, a busy source, a gap in a list.
 */
#include <filesystem>
#include <vector>

#include "host/system/makers.h"
#include "host/system/streams.h"
#include "orlan/name_paths.h"
#include "plotra/host/data_errors.h"
#include "plotra/layer_plugins.h"
#include "qvcore/enumerator.h"
#include "tests/support/byte_search.h"
#include "tests/support/disguise.h"
#include "tests/support/display.h"
#include "tests/support/layers.h"
#include "tests/support/registered_class.h"

namespace quor::test {
namespace {

/// The name of a class, which need not exist.
ComPtr<IName> ClassName(const String& path, const String& name, const String& container = {}) {
  // The name is put together from its parts without opening anything, so it can point to a file
  // that is missing. A container name object is attached even when `container` is empty.
  const auto workspace = Create<IWorkspaceName>(CLSID_WorkspaceName);
  workspace->put_PathName(BString{path});
  const auto made = Create<IDatasetName>(CLSID_FeatureClassName);
  made->putref_WorkspaceName(workspace);
  made->put_Name(BString{name});
  const auto dataset = Create<IDatasetName>(CLSID_FeatureDatasetName);
  dataset->put_Name(BString{container});
  As<IFeatureClassName>(made)->putref_ContainerName(dataset);
  return As<IName>(made);
}

// Sits on a layer as an extension and records what the layer passes on: the base for relative
// paths and the context of a repair.
class SourceSpy final : public Object<SourceSpy, ILayerExtensionSource> {
 public:
  HRESULT put_RelativeBasePath(BSTR path) override { return Store(base, path); }
  HRESULT ConnectStoredName(IName* given, VARIANT_BOOL* /*connected*/) override { return Store(context, given); }

  String base;
  ComPtr<IName> context;
};

/// A database with a login, to disguise the reference host's workspace and names with.
class Login final
    : public Object<Login, IQueryClassName, IDatabaseConnectionSource, IDatabaseConnection, IWorkspaceNamePrompt> {
 public:
  // One object plays all the roles: the source answers with itself as the connection, and the same
  // object is the query class name and the workspace name that is told to prompt.
  HRESULT get_Connection(IDatabaseConnection** connection) override { return Answer(connection, this); }
  HRESULT GetConnectionProperties(BSTR /*keys*/, IPropertySet** properties) override {
    // Built anew at each call, so a test can change the user or the password between two saves.
    return Answer(properties, host::MakePropertySet({{L"USER", Variant{user}}, {L"PASSWORD", Variant{password}}}));
  }
  HRESULT put_PromptForLogin(VARIANT_BOOL prompt) override { return Store(prompts, prompt != VARIANT_FALSE); }

  String user;
  String password;
  bool prompts = false;
};

/// Opens `name` once it has been refused that often.
class BusyName final : public Object<BusyName, IName, AlwaysDirty> {
 public:
  BusyName(IName* name, int refusals) : name_(name), refusals_(refusals) {}

  HRESULT get_NameString(BSTR* text) override { return name_->get_NameString(text); }
  // The counter goes down with each refused call. With 1, the first Open is busy and the second
  // reaches the real name; with 2, it takes a third.
  HRESULT Open(IUnknown** object) override { return refusals_-- > 0 ? kDataErrorBusy : name_->Open(object); }
  // Accepts the stream without reading it: the name to open is the one given to the constructor.
  HRESULT Load(IStream*) override { return S_OK; }
  HRESULT Save(IStream*, BOOL) override { return E_NOTIMPL; }

 private:
  ComPtr<IName> name_;
  int refusals_;
};

/// The name of a class in a container whose list of members has a gap before `member`.
class GappyName final : public Object<GappyName, IName, IFeatureClassName, IDatasetName> {
 public:
  GappyName(const String& container, IName* member) : container_(container), member_(member) {}

  HRESULT get_NameString(BSTR*) override { return E_NOTIMPL; }
  HRESULT Open(IUnknown**) override { return E_NOTIMPL; }
  // Acts as its own container, so the name of the class and the name of the container are one
  // object, and get_Name gives the container's name.
  HRESULT get_ContainerName(IDatasetName** container) override { return Answer(container, this); }
  HRESULT putref_ContainerName(IDatasetName*) override { return E_NOTIMPL; }
  HRESULT get_FeatureKind(quorFeatureKind*) override { return E_NOTIMPL; }
  HRESULT get_Name(BSTR* name) override { return Answer(name, container_); }
  HRESULT put_Name(BSTR) override { return E_NOTIMPL; }
  HRESULT get_Type(quorDatasetType*) override { return E_NOTIMPL; }
  HRESULT get_Category(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_WorkspaceName(IWorkspaceName**) override { return E_NOTIMPL; }
  HRESULT putref_WorkspaceName(IWorkspaceName*) override { return E_NOTIMPL; }
  HRESULT get_SubsetNames(IEnumName** names) override {
    // The null comes first, so a reader that stops at an empty entry never gets to `member_`.
    return AnswerEnumerator(names, std::vector<ComPtr<IName>>{nullptr, member_});
  }

 private:
  String container_;
  ComPtr<IName> member_;
};

/// A class's dataset, but for the name that it gives.
class NamedAs final : public Object<NamedAs, IDataset> {
 public:
  NamedAs(IDataset* dataset, IName* name) : dataset_(dataset), name_(name) {}

  HRESULT get_Name(BSTR* name) override { return dataset_->get_Name(name); }
  // The one answer that differs; the rest goes to the real dataset, so the layer can go on using
  // it as usual.
  HRESULT get_NameObject(IName** name) override { return Answer(name, name_); }
  HRESULT get_SourceName(BSTR* name) override { return dataset_->get_SourceName(name); }
  HRESULT put_SourceName(BSTR name) override { return dataset_->put_SourceName(name); }
  HRESULT get_Type(quorDatasetType* type) override { return dataset_->get_Type(type); }
  HRESULT get_TypeDescription(BSTR* text) override { return dataset_->get_TypeDescription(text); }
  HRESULT get_SubsetNames(IEnumName** names) override { return dataset_->get_SubsetNames(names); }
  HRESULT get_Workspace(IWorkspace** workspace) override { return dataset_->get_Workspace(workspace); }
  HRESULT get_PropertySet(IPropertySet** properties) override { return dataset_->get_PropertySet(properties); }
  HRESULT CanRefresh(VARIANT_BOOL* can) override { return dataset_->CanRefresh(can); }
  HRESULT Refresh() override { return dataset_->Refresh(); }
  HRESULT CanDelete(VARIANT_BOOL* can) override { return dataset_->CanDelete(can); }
  HRESULT Delete() override { return dataset_->Delete(); }
  HRESULT CanRename(VARIANT_BOOL* can) override { return dataset_->CanRename(can); }
  HRESULT Rename(BSTR name) override { return dataset_->Rename(name); }

 private:
  ComPtr<IDataset> dataset_;
  ComPtr<IName> name_;
};

/// Runs in a folder of its own, over database files.
class CorvelSource : public testing::Test {
 protected:
  // Relative paths such as "a.db" are resolved against the current folder, so the whole test works
  // inside the temporary one.
  CorvelSource() { current_path(folder_.Path()); }
  // The folder must stop being the current one before the members are destroyed, since Windows
  // does not remove a current folder.
  ~CorvelSource() override { current_path(previous_); }

  /// Creates a database with three wells, in `container` if there is one, and the owners of two.
  void MakeData(const String& path, const String& container = {}) {
    create_directories((folder_.Path() / ToPath(path)).parent_path());
    const auto database = MakeWorkspace(folder_ / path);
    if (!container.empty()) MakeFeatureDataset(database, container);
    // The rows get the ids 1, 2 and 3, which the tests below expect from ShownIds.
    MakeFeatureClass(database, {.name = L"wells", .fields = {{L"NAME"}}, .feature_dataset = container},
                     {{MakePoint(1, 2), L"A"}, {MakePoint(3, 4), L"B"}, {MakePoint(5, 6), L"C"}});
    // Well B has no owner on purpose: an inner join leaves rows 1 and 3, while a layer without its
    // join shows all three.
    MakeTable(database, {L"owners", {{L"WELL"}, {L"OWNER"}}}, {{L"A", L"Ames"}, {L"C", L"Cole"}});
  }

  void Open(const String& path) {
    // A new layer each time, so nothing from an earlier source is carried along.
    layer_ = Create<IGeoCorvel>(CLSID_Corvel);
    ASSERT_OK(Source()->Connect(ClassName(path, L"wells")));
  }

  // Matches NAME of the wells with WELL of the owners. Each call makes another relationship, and
  // the table is opened from the workspace of the layer, which therefore has to be bound.
  ComPtr<IRelationshipClass> RelateToOwners() const {
    const auto workspace = As<IFeatureWorkspace>(Get(As<IDataset>(layer_), &IDataset::get_Workspace));
    return MakeRelationship(Class(), L"NAME", Get(workspace, &IFeatureWorkspace::OpenTable, BString{L"owners"}),
                            L"WELL");
  }

  void JoinAndRelate() {
    ASSERT_OK(As<IRelationshipClassCollectionEdit>(layer_)->AddRelationshipClass(RelateToOwners()));
    // The relate and the join use the same tables but are kept apart by the layer, so the tests
    // can check both. Once joined, fields carry the name of their table, hence "owners.OWNER"
    // below.
    ASSERT_OK(As<IDisplayRelationshipClass>(layer_)->DisplayRelationshipClass(RelateToOwners(), quorJoinOption::Inner));
    FieldInfoOf(layer_, L"owners.OWNER")->put_Alias(BString{L"Holder"});
  }

  /// Saves the layer, closes it, moves a file or a folder, and loads the layer again.
  void ReloadAfterMoving(const char* from, const char* to) {
    const Bytes bytes = Save(layer_);
    // Replacing the layer releases the old one and its hold on the database; Windows would not
    // move a folder with open files in it.
    layer_ = Create<IGeoCorvel>(CLSID_Corvel);
    rename(folder_.Path() / from, folder_.Path() / to);
    ASSERT_OK(Load(layer_, bytes));
  }

  /// A new, unbound layer that holds `name`.
  void Break(IName* name) {
    MakeData(L"scratch.db");
    Open(L"scratch.db");
    // Disconnecting leaves the stored name in place, which gives the next line an object to write
    // to.
    ASSERT_OK(Source()->Disconnect());
    // Assign overwrites the layer's own name object, so the layer now looks for `name`, although
    // it was never bound to such a class.
    ASSERT_OK(As<IClone>(StoredName())->Assign(As<IClone>(name)));
    remove(folder_.Path() / "scratch.db");
  }

  HRESULT Repair(IName* context) {
    // Starts as true, so that a call which fails without writing its answer is caught by the check
    // that the flag is set exactly for S_OK.
    VARIANT_BOOL connected = VARIANT_TRUE;
    const HRESULT result = Source()->ConnectStoredName(context, &connected);
    EXPECT_EQ(connected != VARIANT_FALSE, result == S_OK);
    return result;
  }

  ComPtr<IDataLayer2> Source() const { return As<IDataLayer2>(layer_); }
  ComPtr<IFeatureClass> Class() const { return Get(layer_, &ICorvel::get_FeatureClass); }
  ComPtr<IName> StoredName() const { return Get(Source(), &IDataLayer::get_DataSourceName); }
  String StoredPath() const { return Get(WorkspaceNameOf(StoredName()), &IWorkspaceName::get_PathName); }
  String Details() const { return Get(As<IPublishLayer>(layer_), &IPublishLayer::GetDataDetails, BString{L">"}); }
  // Counts the relationship classes that could be opened. This is not the get_RelateCount used
  // further down, which also counts a stored relate.
  size_t OpenRelates() const {
    const auto relates = As<IRelationshipClassCollection>(layer_);
    return Drain(Get(relates, &IRelationshipClassCollection::get_RelationshipClasses)).size();
  }

  const std::filesystem::path previous_ = std::filesystem::current_path();
  // Declared before the layer and so destroyed after it: the layer has let go of its files by the
  // time the folder is removed.
  const TempFolder folder_;
  ComPtr<IGeoCorvel> layer_ = Create<IGeoCorvel>(CLSID_Corvel);
};

TEST_F(CorvelSource, ConnectsToFeatureClassesOnlyAndKeepsTheNameWhenItDisconnects) {
  // Without a name there is nothing to repair, which is no error, whereas disconnecting an unbound
  // layer is one.
  EXPECT_HR(Repair(nullptr), S_FALSE);
  EXPECT_HR(Source()->Disconnect(), E_FAIL);
  MakeData(L"a.db");
  Open(L"a.db");
  const auto workspace = Get(As<IDataset>(layer_), &IDataset::get_Workspace);
  const auto table = NameOf(Get(RelateToOwners(), &IRelationshipClass::get_DestinationClass));
  EXPECT_TRUE(Get(Source(), &IDataLayer::get_DataSourceSupported, StoredName()));
  EXPECT_FALSE(Get(Source(), &IDataLayer::get_DataSourceSupported, table));
  // A table is not supported, yet connecting to it reports no error, while a class that does not
  // exist does. After both, the layer is still in its workspace.
  EXPECT_OK(Source()->Connect(table));
  EXPECT_TRUE(FAILED(Source()->Connect(ClassName(L"a.db", L"gone"))));
  EXPECT_TRUE(Get(Source(), &IDataLayer2::InWorkspace, workspace));

  ASSERT_OK(Source()->Disconnect());
  EXPECT_FALSE(Get(Source(), &IDataLayer2::InWorkspace, workspace));
  // No context is needed here, because the data are still where the stored name says.
  ASSERT_OK(Repair(nullptr));
  EXPECT_THAT(ShownIds(layer_), ElementsAre(1, 2, 3));
  // Connecting to null forgets the name as well, which Disconnect does not.
  ASSERT_OK(Source()->Connect(nullptr));
  EXPECT_FALSE(StoredName());
  EXPECT_OK(Repair(nullptr));
}

TEST_F(CorvelSource, ALayerWhoseDataMovedKeepsItsSettingsUntilItIsRepaired) {
  MakeData(L"old/a.db");
  Open(L"old/a.db");
  FieldInfoOf(layer_, L"NAME")->put_Alias(BString{L"Well"});
  As<ICorvelDefinitionAdmin>(layer_)->putref_DefinitionSelectionSet(SelectionOf(Class(), {1, 3}));
  As<ISimpleRenderer>(Get(layer_, &IGeoCorvel::get_Renderer))->putref_Symbol(host::MakeMarker(kRed, 9));
  // Asked for before the save. After the move there is no class to ask, and the layer must still
  // give the ymax of 6 that comes from well C at (5, 6).
  ASSERT_TRUE(Get(As<IGeoDataset>(layer_), &IGeoDataset::get_Extent));
  const Bytes bytes = Save(layer_);

  ReloadAfterMoving("old", "new");
  EXPECT_FALSE(Get(layer_, &ILayer::get_Valid));
  EXPECT_EQ(Get(Get(As<IGeoDataset>(layer_), &IGeoDataset::get_Extent), &IGeometry::QueryBounds).ymax, 6);
  EXPECT_EQ(Get(As<ICorvel2>(layer_), &ICorvel2::get_ShapeType), quorGeometryType::Point);
  // A layer without its data must not lose anything when saved: the bytes are the same as before
  // the move.
  EXPECT_EQ(Save(layer_), bytes);

  // Loaded a second time from what the broken layer saves, to show that the settings outlive more
  // than one round.
  layer_ = As<IGeoCorvel>(Reload(layer_));
  // With no context the layer has just its old path to try, and "nowhere.db" offers nothing
  // either. Both failures must leave the layer as it was.
  EXPECT_HR(Repair(nullptr), E_FAIL);
  EXPECT_HR(Repair(ClassName(L"nowhere.db", L"any")), E_FAIL);
  EXPECT_EQ(Save(layer_), bytes);

  const auto spy = Make<SourceSpy>();
  // The context serves for its workspace. The class "any" is not in there; the layer looks for its
  // own "wells".
  const auto context = ClassName(L"new/a.db", L"any");
  As<ILayerExtensions>(layer_)->AddExtension(spy->Inner());
  ASSERT_OK(Repair(context));
  EXPECT_EQ(spy->context, context);
  EXPECT_TRUE(TakeChanged(layer_));
  EXPECT_THAT(ShownIds(layer_), ElementsAre(1, 3));
  EXPECT_THAT(AliasesOf(layer_), ElementsAre(L"OBJECTID", L"Shape", L"Well"));
  const auto renderer = As<ISimpleRenderer>(Get(layer_, &IGeoCorvel::get_Renderer));
  EXPECT_EQ(host::ColorOf(Get(renderer, &ISimpleRenderer::get_Symbol)), kRed);
}

TEST_F(CorvelSource, AJoinComesBackWithItsMovedData) {
  MakeData(L"old/a.db");
  Open(L"old/a.db");
  JoinAndRelate();
  const Bytes bytes = Save(layer_);
  const StringArray aliases = AliasesOf(layer_);
  ReloadAfterMoving("old", "new");
  // A failed repair must not leave the join half changed, so the saved bytes are compared again.
  EXPECT_HR(Repair(ClassName(L"nowhere.db", L"any")), E_FAIL);
  EXPECT_EQ(Save(layer_), bytes);

  // The relate's tables are told apart by what they save into the host's memory streams.
  int streams = 0;
  {
    // Makes the host's own holder and counts it, to prove that the repair did go through memory
    // streams as described above.
    const RegisteredClass counted{CLSID_RecordHolder, [&] {
                                    ++streams;
                                    return As<IUnknown>(Make<host::RecordHolder>());
                                  }};
    ASSERT_OK(Repair(ClassName(L"new/a.db", L"any")));
  }
  EXPECT_GT(streams, 0);
  // Row 2, well B without an owner, is missing again, so the inner join is back and not just the
  // class.
  EXPECT_THAT(ShownIds(layer_), ElementsAre(1, 3));
  EXPECT_EQ(AliasesOf(layer_), aliases);
  EXPECT_EQ(Get(layer_, &ICorvel::get_DisplayField), L"wells.NAME");
  // The join is not counted here: of the two relationships made in JoinAndRelate, one is the
  // relate.
  EXPECT_EQ(OpenRelates(), 1u);

  // Given the new class itself, the layer finds the other tables beside it.
  layer_ = Create<IGeoCorvel>(CLSID_Corvel);
  // Starts again from the bytes of the unmoved layer, because the layer above is already repaired.
  ASSERT_OK(Load(layer_, bytes));
  ASSERT_OK(Source()->Connect(ClassName(L"new/a.db", L"wells")));
  EXPECT_THAT(ShownIds(layer_), ElementsAre(1, 3));
  EXPECT_EQ(AliasesOf(layer_), aliases);
  EXPECT_EQ(OpenRelates(), 1u);
}

TEST_F(CorvelSource, AJoinToAMissingTableIsKeptWithItsFieldSettings) {
  MakeData(L"a.db");
  Open(L"a.db");
  JoinAndRelate();
  const auto owners = As<IDataset>(Get(RelateToOwners(), &IRelationshipClass::get_DestinationClass));
  const Bytes bytes = Save(layer_);
  const StringArray aliases = AliasesOf(layer_);
  // Renaming the table makes it disappear for the stored join and relate, while the wells stay
  // where they are.
  ASSERT_OK(owners->Rename(BString{L"holders"}));
  layer_ = Create<IGeoCorvel>(CLSID_Corvel);
  ASSERT_OK(Load(layer_, bytes));
  // With the join out of action, the inner option no longer drops well B.
  EXPECT_THAT(ShownIds(layer_), ElementsAre(1, 2, 3));
  EXPECT_EQ(OpenRelates(), 0u);

  // Saved in the broken state: these bytes must still describe the join, the relate and the alias
  // of OWNER.
  const Bytes broken = Save(layer_);
  ASSERT_OK(owners->Rename(BString{L"owners"}));
  // The wells were found all along, so the layer's own name will do as context; the repair is
  // there to fetch the other table.
  ASSERT_OK(Repair(StoredName()));
  EXPECT_THAT(ShownIds(layer_), ElementsAre(1, 3));
  EXPECT_EQ(AliasesOf(layer_), aliases);

  layer_ = Create<IGeoCorvel>(CLSID_Corvel);
  // The table has its old name again by now, so loading alone brings everything back, with no
  // repair.
  ASSERT_OK(Load(layer_, broken));
  EXPECT_THAT(ShownIds(layer_), ElementsAre(1, 3));
  EXPECT_EQ(AliasesOf(layer_), aliases);
  EXPECT_EQ(OpenRelates(), 1u);
}

TEST_F(CorvelSource, ARelateThatCannotBeRewrittenOutlivesAMoveButNotAnotherSource) {
  MakeData(L"old/a.db");
  MakeData(L"other.db");
  Open(L"old/a.db");
  const auto name = As<IRelateName>(NameOf(RelateToOwners()));
  ASSERT_OK(As<IRelationshipClassCollectionEdit>(layer_)->AddRelationshipClass(RelateToOwners()));
  ReloadAfterMoving("old", "new");
  const auto relates = As<IDataSourceHelperRelates>(layer_);
  // Puts this very name object into the layer, so that the disguise made next applies to the
  // relate that the layer holds.
  ASSERT_OK(relates->RepairRelate(0, name));
  const Disguise as_stored{name, IID_IRelationshipClassName};

  // The context is the same class in its new place, so this counts as a move, and the relate stays
  // even though its name cannot be brought up to date.
  ASSERT_OK(Repair(NameOf(Get(ClassName(L"new/a.db", L"wells"), &IName::Open))));
  EXPECT_EQ(Get(relates, &IDataSourceHelperRelates::get_RelateCount), 1);
  // Another database is another source. What the relate points to has no meaning there, so it is
  // dropped.
  ASSERT_OK(Source()->Connect(ClassName(L"other.db", L"wells")));
  EXPECT_EQ(Get(relates, &IDataSourceHelperRelates::get_RelateCount), 0);
}

TEST_F(CorvelSource, ASourceThatIsBusyWhileTheLayerLoadsIsTriedOnceMore) {
  MakeData(L"a.db");
  Open(L"a.db");
  const Bytes bytes = Save(layer_);
  // Taken from the first layer while it still works; each BusyName hands over to it in the end.
  const auto stored = StoredName();
  for (const int refusals : {1, 2}) {
    // While registered, this class is what loading creates for the stored name, so the refusals
    // hit the layer's own attempts to open its data.
    const RegisteredClass names{CLSID_FeatureClassName, [&] { return As<IUnknown>(Make<BusyName>(stored, refusals)); }};
    layer_ = Create<IGeoCorvel>(CLSID_Corvel);
    ASSERT_OK(Load(layer_, bytes));
    // Two attempts are made: one refusal still ends with a bound class, two do not. Loading
    // succeeds in both cases.
    EXPECT_EQ(Class() != nullptr, refusals == 1);
  }
}

TEST_F(CorvelSource, AQueryClassIsSavedToAskForTheLoginThatItLacks) {
  MakeData(L"a.db");
  Open(L"a.db");
  const auto login = Make<Login>();
  // Three objects take part in a save: the class name shows that it is a query, the workspace
  // gives the login, and the workspace name is told to prompt.
  const Disguise name{StoredName(), IID_IQueryClassName, login->Inner()};
  const Disguise workspace_name{WorkspaceNameOf(StoredName()), IID_IWorkspaceNamePrompt, login->Inner()};
  const Disguise workspace{Get(As<IDataset>(layer_), &IDataset::get_Workspace), IID_IDatabaseConnectionSource,
                           login->Inner()};
  const auto prompts = [&](const String& user, const String& password) {
    login->user = user;
    login->password = password;
    Save(layer_);
    // Reads the flag and clears it, so that each combination is judged on its own save.
    return std::exchange(login->prompts, false);
  };
  // With both parts present nothing needs to be asked; if either is empty, the name is saved with
  // the prompt on.
  EXPECT_FALSE(prompts(L"ames", L"secret"));
  EXPECT_TRUE(prompts(L"ames", L""));
  EXPECT_TRUE(prompts(L"", L"secret"));
}

TEST_F(CorvelSource, LooksOnTheDriveThenInTheWorkspaceContainerAndSchemaOfTheContext) {
  // The data lie on the drive of the test's folder, and the names point at a drive that is not there. Where paths have
  // no drives, "E:" is a folder in the current one.
  const std::filesystem::path folder = folder_.Path();
  // The first letter of the root name is the drive, as "C" from "C:".
  const String e = folder.has_root_name() ? PathText(folder.root_name()).substr(0, 1) : L"E";
  const String below =
      folder.has_root_name() ? String::FromUtf16(folder.relative_path().generic_u16string()) + L"/" : L"";
  // Goes on from D to the first letter that is neither the drive of the data nor present, so the
  // names surely point to a missing place.
  String d = L"D";
  while (d == e || exists(ToPath(d + L":/"))) ++d[0];
  ASSERT_LE(d, L"Z");
  // Where there are no drives, `below` is empty, and "E" with "plain.db" gives "E:/plain.db", a
  // path inside the current folder.
  const auto on = [&](const String& drive, const wchar_t* path) { return drive + L":/" + below + path; };

  MakeData(on(e, L"survey/a.db"));
  MakeData(on(e, L"plain.db"));
  MakeData(on(e, L"water.db"), L"water");
  // In order: the same path on the context's drive, which comes before its workspace; the
  // context's workspace with the name's own container; the context's container instead of "old";
  // no container, as neither "old" nor "other" exists; and "gis.ames.wells" found as plain
  // "wells".
  const struct {
    ComPtr<IName> name;
    ComPtr<IName> context;
    String found;
  } cases[] = {
      {ClassName(on(ToLower(d), L"survey/a.db"), L"wells"), ClassName(on(e, L"plain.db"), L"any"),
       on(e, L"survey/a.db")},
      {ClassName(on(d, L"gone.db"), L"wells", L"water"), ClassName(on(e, L"water.db"), L"any"), on(e, L"water.db")},
      {ClassName(L"gone.db", L"wells", L"old"), ClassName(on(e, L"water.db"), L"any", L"water"), on(e, L"water.db")},
      {ClassName(L"gone.db", L"wells", L"old"), ClassName(on(e, L"plain.db"), L"any", L"other"), on(e, L"plain.db")},
      {ClassName(L"gone.db", L"gis.ames.wells"), ClassName(on(e, L"plain.db"), L"any"), on(e, L"plain.db")},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh layer, so that a source found earlier cannot help.
    Break(c.name);
    ASSERT_OK(Repair(c.context));
    EXPECT_EQ(StoredPath(), folder_ / c.found);
  }
}

TEST_F(CorvelSource, RelativePathsMoveWithTheDocument) {
  MakeData(L"old/data/a.db");
  Open(L"old/data/a.db");
  JoinAndRelate();
  const auto spy = Make<SourceSpy>();
  As<ILayerExtensions>(layer_)->AddExtension(spy->Inner());
  // Seen from old/maps, the data lie at ../data/a.db, and that is the text which must be in the
  // saved bytes.
  ASSERT_OK(Source()->put_RelativeBasePath(BString{folder_ / L"old/maps"}));
  EXPECT_EQ(spy->base, folder_ / L"old/maps");
  const Bytes bytes = Save(layer_);
  EXPECT_TRUE(FindBytes(bytes, BytesOf([](StreamWriter& out) { out.Text(L"../data/a.db"); })));
  // Paths are relative in the stream alone; the layer in memory goes on with the full one.
  EXPECT_EQ(StoredPath(), folder_ / L"old/data/a.db");

  // The document moves with its data, and is read where it now lies. The current folder does not follow a move on
  // Windows as it does on Linux, and a folder that is current there cannot be moved.
  create_directory(folder_.Path() / "old/maps");
  const Bytes moved = Save(layer_);
  layer_ = Create<IGeoCorvel>(CLSID_Corvel);
  rename(folder_.Path() / "old", folder_.Path() / "new");
  // The stored path is resolved from the current folder while loading: from new/maps, ../data/a.db
  // leads to new/data/a.db.
  current_path(folder_.Path() / "new/maps");
  ASSERT_OK(Load(layer_, moved));
  // Back to the test's folder straight after the load, so the checks show that the layer holds a
  // full path that no longer depends on where it was read.
  current_path(folder_.Path());
  EXPECT_EQ(StoredPath(), folder_ / L"new/data/a.db");
  EXPECT_THAT(ShownIds(layer_), ElementsAre(1, 3));
  EXPECT_EQ(OpenRelates(), 1u);
}

TEST_F(CorvelSource, FollowsARenameOfItsClassOrItsContainer) {
  MakeData(L"a.db", L"water");
  Open(L"a.db");
  // The rename is made on the class and not through the layer, which has to hear of it and rewrite
  // its stored name.
  ASSERT_OK(As<IDataset>(Class())->Rename(BString{L"bores"}));
  EXPECT_TRUE(SaveAlike(StoredName(), NameOf(Class())));
  ASSERT_OK(Get(Class(), &IFeatureClass::get_FeatureDataset)->Rename(BString{L"supply"}));
  EXPECT_TRUE(SaveAlike(StoredName(), NameOf(Class())));
  // A rename of another table in the same database reaches the layer too, but must not touch its
  // name.
  ASSERT_OK(As<IDataset>(Get(RelateToOwners(), &IRelationshipClass::get_DestinationClass))->Rename(BString{L"others"}));
  EXPECT_EQ(Get(As<IDatasetName>(StoredName()), &IDatasetName::get_Name), L"bores");
}

TEST_F(CorvelSource, FollowsARenameOfItsContainerPastAGapInItsMembers) {
  MakeData(L"a.db", L"water");
  MakeData(L"b.db", L"water");
  // Opened first to get hold of a second class named "wells" in a container "water"; the layer is
  // then replaced by one over a.db.
  Open(L"b.db");
  const auto other = Class();
  Open(L"a.db");
  const auto wells = Class();
  const auto dataset = As<IDataset>(wells);
  // The wells now claim a container whose list holds null and then the name of the class in b.db.
  // That class is different from the bound one, so it is easy to see whether the list was used.
  const Disguise gappy{wells, IID_IDataset, Make<NamedAs>(dataset, Make<GappyName>(L"water", NameOf(other)))->Inner()};
  // The event is raised by hand, with "water" as the new name, which is also what the fake
  // container answers.
  ASSERT_OK(As<IWorkspaceEvents>(layer_)->OnDatasetRenamed(Get(wells, &IFeatureClass::get_FeatureDataset),
                                                           BString{L"old"}, BString{L"water"}));
  // Being bound to the class of b.db proves that the search went on past the null entry.
  EXPECT_TRUE(SameObject(Class(), other));
}

TEST_F(CorvelSource, DescribesWhereItsDataIs) {
  // Without a name there is just the first label, with nothing after it.
  EXPECT_EQ(Details(), L">Data Type: ");
  MakeData(L"a.db", L"water");
  Open(L"a.db");
  // The given prefix starts each line and also follows the last line break, so this text ends in
  // ">".
  EXPECT_EQ(Details(), String::Format(L">Data Type: %s\r\n>Location: %s\r\n>Feature Dataset: water\r\n>"
                                      L"Feature Class: wells\r\n>",
                                      Get(As<IDatasetName>(StoredName()), &IDatasetName::get_Category), StoredPath()));

  ASSERT_OK(Source()->Disconnect());
  // Changes the stored name of the unbound layer, so the description has to come from the name and
  // not from a class.
  WorkspaceNameOf(StoredName())
      ->putref_ConnectionProperties(host::MakePropertySet(
          {{L"USER", Variant{L"ames"}}, {L"Password", Variant{L"secret"}}, {L"PROVIDERCLSID", Variant{1}}}));
  EXPECT_FALSE(Get(As<IPublishLayer>(layer_), &IPublishLayer::get_DataValid));
  // Password and PROVIDERCLSID do not show up among the details; the former is spelled in mixed
  // case, so it is left out whatever its case. DATABASE was not in the set and shows the stored
  // path.
  EXPECT_EQ(Details(), String::Format(L">Data Type: Unknown\r\n>Feature Class: wells\r\n>Connection Details: \r\n"
                                      L">  USER: ames\r\n>  DATABASE: %s\r\n>Feature Dataset: water\r\n",
                                      StoredPath()));

  // For a shapefile the workspace is the folder, so the location is that path followed by the name
  // of the class, without its extension.
  layer_ = LayerOver(MakeShapefile(folder_ / L"wells.shp", {{L"NAME"}}, {{MakePoint(1, 2), L"A"}}));
  EXPECT_EQ(Details(), String::Format(L">Data Type: Shapefile\r\n>Location: %s\\wells\r\n", StoredPath()));
}

}  // namespace
}  // namespace quor::test
