/*
 * Takes the editable definition of a topology through reading, changing and committing. An info
 * object reads a topology when it is given one, keeps changes to itself and writes them on Commit;
 * a second info object or the topology then shows what was really stored. Spies record the order
 * of calls on rules, and disguises hide or replace interfaces so that reading fails halfway. Where
 * locks matter, threads with apartments of their own play the other users and reach the topology
 * through a saved name in a database file.
 */
#include <future>
#include <optional>
#include <thread>

#include "host/topology/definition.h"
#include "platform/environment.h"
#include "tests/support/registered_class.h"
#include "tests/topology/fixture.h"

namespace quor::test {
namespace {

using TopologyInfo = TopologyTest;

// The names come in the dataset's own order, so a test can tell both what is left and where it
// stands.
StringArray MemberNamesOf(IDataset* dataset) {
  StringArray names;
  for (const auto& name : Drain(Get(dataset, &IDataset::get_SubsetNames)))
    names.push_back(Get(name, &IName::get_NameString));
  return names;
}

String NameTextOf(IUnknown* dataset) { return Get(As<IDataset>(dataset), &IDataset::get_Name); }

/// -1 when it is not there.
LONG IndexOf(ITopologyInfo* info, const TopologyRuleRecord& rule) { return Get(info, &ITopologyInfo::FindRule, &rule); }

/// A rule of the host that lists the calls that it gets.
class RuleSpy final : public Object<RuleSpy, ITopologyRule, IRule> {
 public:
  // Without an argument the spy wraps a new rule, as is needed when it is created through a
  // registered class. With one it wraps a rule that already exists.
  explicit RuleSpy(ComPtr<ITopologyRule> rule = As<ITopologyRule>(Make<host::topology::Rule>()))
      : rule_(std::move(rule)) {}

// Each method notes its own name and passes the call on to the rule of the host.
#define PASS(method, Argument) \
  HRESULT method(Argument argument) override { return Pass(L"" #method, &ITopologyRule::method, argument); }
  PASS(get_OriginClassID, LONG*)
  PASS(put_OriginClassID, LONG)
  PASS(get_OriginSubtype, LONG*)
  PASS(put_OriginSubtype, LONG)
  PASS(get_DestinationClassID, LONG*)
  PASS(put_DestinationClassID, LONG)
  PASS(get_DestinationSubtype, LONG*)
  PASS(put_DestinationSubtype, LONG)
  PASS(get_RuleType, RuleType*)
  PASS(put_RuleType, RuleType)
  PASS(get_AllOriginSubtypes, VARIANT_BOOL*)
  PASS(put_AllOriginSubtypes, VARIANT_BOOL)
  PASS(get_AllDestinationSubtypes, VARIANT_BOOL*)
  PASS(put_AllDestinationSubtypes, VARIANT_BOOL)
#undef PASS

  StringArray calls;

 private:
  template <class Method, class Argument>
  HRESULT Pass(const wchar_t* name, Method method, Argument argument) {
    // The name is noted before the call, so a call that fails is listed too.
    calls.push_back(name);
    return (rule_.Get()->*method)(argument);
  }

  ComPtr<ITopologyRule> rule_;
};

/// Hands out the topology's rules through spies.
class RulesSpy final : public Object<RulesSpy, ITopologyRules> {
 public:
  explicit RulesSpy(ComPtr<ITopologyRules> rules) : rules_(std::move(rules)) {}

  HRESULT get_Rules(IEnumRule** rules) override {
    std::vector<ComPtr<IRule>> spied;
    for (const auto& rule : Drain(Get(rules_, &ITopologyRules::get_Rules))) {
      // Spies pile up over all calls of get_Rules. With three rules in the topology, a count of 3
      // thus also shows that the rules were read just once.
      spies.push_back(Make<RuleSpy>(As<ITopologyRule>(rule)));
      spied.push_back(As<IRule>(spies.back()));
    }
    return AnswerEnumerator(rules, spied);
  }

  // Kept here so that the recorded calls can still be read after the enumerator and the info
  // object are gone.
  std::vector<ComPtr<RuleSpy>> spies;

 private:
  ComPtr<ITopologyRules> rules_;
};

TEST_F(TopologyInfo, ReadsAndMakesEachRuleFieldByFieldInTurn) {
  const auto rules = Make<RulesSpy>(As<ITopologyRules>(topology_));
  {
    const Disguise spied{topology_, IID_ITopologyRules, rules->Inner()};
    // The info object is not needed; reading the topology into it is what fills the spies.
    InfoOf(topology_);
  }
  ASSERT_EQ(rules->spies.size(), 3U);
  // This is the rule that roads lie within parcels. It covers all subtypes on both sides, so
  // neither subtype code is asked for.
  EXPECT_THAT(rules->spies[1]->calls, ElementsAre(L"get_RuleType", L"get_OriginClassID", L"get_AllOriginSubtypes",
                                                  L"get_DestinationClassID", L"get_AllDestinationSubtypes"));

  std::vector<ComPtr<RuleSpy>> made;
  // While this lives, rules created through the class id are spies.
  const RegisteredClass spying{CLSID_TopologyRule, [&] {
                                 made.push_back(Make<RuleSpy>());
                                 return As<IUnknown>(made.back());
                               }};
  const auto info = NewInfo(L"spied", {parcels_, roads_});
  EXPECT_OK(AddRule(info, RuleOf(RuleType::NoOverlap, parcels_, nullptr, 1)));
  EXPECT_OK(AddRule(info, RuleOf(RuleType::LiesWithin, roads_, parcels_)));
  // Drops whatever was made while the rules were being added, so that only the rules made by
  // Commit are counted.
  made.clear();
  // The result is left unchecked. Both classes already belong to "survey", and Commit refuses a
  // class that is taken, as LeavesNoTopologyThatItCouldNotDefine shows. The rules are made before
  // that.
  info->Commit();
  ASSERT_EQ(made.size(), 2U);
  // The origin subtype is given, so its code follows the flag. With no destination class, the
  // destination's flag is not set at all.
  EXPECT_THAT(made[0]->calls, ElementsAre(L"put_RuleType", L"put_OriginClassID", L"put_AllOriginSubtypes",
                                          L"put_OriginSubtype", L"put_DestinationClassID"));
  // Here no subtype is given, so no code is written. The destination's flag is set both before and
  // after its class id, and the test holds the calls to exactly this sequence.
  EXPECT_THAT(made[1]->calls,
              ElementsAre(L"put_RuleType", L"put_OriginClassID", L"put_AllOriginSubtypes",
                          L"put_AllDestinationSubtypes", L"put_DestinationClassID", L"put_AllDestinationSubtypes"));
}

TEST_F(TopologyInfo, ReadsBackWhatWasCommitted) {
  const TempFolder folder;
  // The definition has to survive closing the database, which takes a file.
  workspace_ = MakeWorkspace(folder / L"water.db");
  dataset_ = MakeFeatureDataset(workspace_, L"water");
  auto lakes = AddClass(L"lakes", quorGeometryType::Polygon);
  auto wells = AddClass(L"wells", quorGeometryType::Point);
  // The records hold plain pointers to the classes. Calling this again after lakes and wells have
  // been reopened gives the same rules over the new objects.
  const auto rules = [&] {
    return std::vector{RuleOf(RuleType::NoGaps, lakes), RuleOf(RuleType::NoOverlap, lakes, nullptr, 2),
                       RuleOf(RuleType::KeepsApart, wells, lakes, -1, 3),
                       RuleOf(RuleType::LiesWithin, wells, lakes, 0, 4)};
  };
  auto info = NewInfo(L"basins", {wells, lakes});
  EXPECT_DOUBLE_EQ(Get(info, &ITopologyInfo::get_ClusterTolerance), 0.00101);
  info->put_Keyword(BString{L"fresh"});
  info->put_SecondaryTolerance(0.5);
  info->put_ClassFirstInteger(0, 7);
  info->put_ClassSecondInteger(1, 8);
  info->put_ClassRealValue(0, 9);
  info->put_ClassFlag(0, VARIANT_TRUE);
  for (const auto& rule : rules()) EXPECT_OK(AddRule(info, rule));
  ASSERT_OK(info->Commit());
  // Reloading the name gives one made from its saved form alone. Everything else is released
  // below, so that opening it has to go back to the file.
  const auto name = As<IName>(Reload(NameOf(Get(info, &ITopologyInfo::get_Topology))));
  info.Reset();
  lakes.Reset();
  wells.Reset();
  Close();

  info = InfoOf(As<ITopology>(Get(name, &IName::Open)));
  EXPECT_EQ(Get(info, &ITopologyInfo::get_Name), L"basins");
  EXPECT_EQ(Get(info, &ITopologyInfo::get_Keyword), L"fresh");
  EXPECT_EQ(NameTextOf(Get(info, &ITopologyInfo::get_FeatureDataset)), L"water");
  EXPECT_DOUBLE_EQ(Get(info, &ITopologyInfo::get_ClusterTolerance), 0.00101);
  EXPECT_EQ(Get(info, &ITopologyInfo::get_SecondaryTolerance), 0.5);
  ASSERT_EQ(Get(info, &ITopologyInfo::get_ClassCount), 2);
  // Class indices follow the order of adding: wells 0, lakes 1.
  wells = Get(info, &ITopologyInfo::get_Class, 0);
  lakes = Get(info, &ITopologyInfo::get_Class, 1);
  EXPECT_EQ(NameTextOf(wells), L"wells");
  EXPECT_EQ(Get(info, &ITopologyInfo::get_ClassFirstInteger, 0), 7);
  // This value was never set for wells, and 1 is what an unset one reads as.
  EXPECT_EQ(Get(info, &ITopologyInfo::get_ClassSecondInteger, 0), 1);
  EXPECT_EQ(Get(info, &ITopologyInfo::get_ClassSecondInteger, 1), 8);
  // Unlike the two integers, the real value 9 and the flag set above do not come back: the
  // reopened definition answers 5 and false.
  EXPECT_EQ(Get(info, &ITopologyInfo::get_ClassRealValue, 0), 5);
  EXPECT_FALSE(Get(info, &ITopologyInfo::get_ClassFlag, 0));
  EXPECT_EQ(Get(info, &ITopologyInfo::get_RuleCount), 4);
  LONG index = 0;
  // Each rule is found at the position at which it was added, from 0 to 3.
  for (const auto& rule : rules()) EXPECT_EQ(IndexOf(info, rule), index++);
}

TEST_F(TopologyInfo, CommitsANewNameAlongWithOtherChanges) {
  const auto info = InfoOf(topology_);
  EXPECT_HR(info->put_Name(nullptr), E_FAIL);
  // The feature dataset already has a class of this name.
  info->put_Name(BString{L"roads"});
  info->put_ClusterTolerance(2);
  EXPECT_HR(info->Commit(), kDataErrorNameInUse);
  // The refused name holds back the other changes too, so the tolerance is not written.
  EXPECT_NE(Get(topology_, &ITopology::get_ClusterTolerance), 2);

  // The errors are stored before the rename, so that the drawing below can show that they survive
  // it.
  AddErrors();
  info->put_Name(BString{L"cadastre"});
  EXPECT_OK(info->Commit());
  // The topology keeps its place among the members under its new name.
  EXPECT_THAT(MemberNamesOf(dataset_), ElementsAre(L"parcels", L"roads", L"cadastre"));
  EXPECT_EQ(Get(topology_, &ITopology::get_ClusterTolerance), 2);
  EXPECT_EQ(Get(InfoOf(topology_), &ITopologyInfo::get_RuleCount), 3);
  // AddErrors makes three errors, three exceptions and a dirty area. Only as many shapes are drawn
  // as there are errors.
  EXPECT_EQ(Draw(LayerOf(topology_))->Drawn().size(), 3U);
}

TEST_F(TopologyInfo, WritesTheDefinitionOnlyWhenItChanged) {
  const auto stale = InfoOf(topology_);
  const auto other = InfoOf(topology_);
  // From here on the stale object still holds three rules while the stored topology has none. The
  // stored rule count therefore tells whether a later Commit wrote the whole definition.
  other->RemoveAllRules();
  ASSERT_OK(other->Commit());

  // Setting a value to what it already is does not count as a change, nor does the 1 on the next
  // line.
  stale->put_ClusterTolerance(Get(stale, &ITopologyInfo::get_ClusterTolerance));
  stale->put_ClassFirstInteger(0, 1);
  EXPECT_OK(stale->Commit());
  stale->put_Name(BString{L"cadastre"});
  EXPECT_OK(stale->Commit());
  EXPECT_EQ(NameTextOf(topology_), L"cadastre");
  // The new name was written by itself; writing the definition too would have brought the three
  // rules back.
  EXPECT_EQ(Get(InfoOf(topology_), &ITopologyInfo::get_RuleCount), 0);

  stale->put_ClassFirstInteger(0, 2);
  EXPECT_OK(stale->Commit());
  // A real change writes the whole definition as this object read it, which undoes the other
  // object's removal of the rules.
  EXPECT_EQ(Get(InfoOf(topology_), &ITopologyInfo::get_RuleCount), 3);
}

TEST_F(TopologyInfo, CommitsNoNameButItsOwn) {
  const auto stale = InfoOf(topology_);
  const auto renamer = InfoOf(topology_);
  renamer->put_Name(BString{L"cadastre"});
  ASSERT_OK(renamer->Commit());

  stale->put_ClusterTolerance(2);
  // This object still knows the topology as "survey". Committing another change must not put that
  // old name back.
  EXPECT_OK(stale->Commit());
  stale->put_Name(BString{L"other"});
  stale->put_Name(BString{L"survey"});  // and back, to the name that it read
  stale->put_ClassFirstInteger(0, 2);
  EXPECT_OK(stale->Commit());
  EXPECT_EQ(NameTextOf(topology_), L"cadastre");
  EXPECT_EQ(Get(topology_, &ITopology::get_ClusterTolerance), 2);
  EXPECT_EQ(Get(InfoOf(topology_), &ITopologyInfo::get_ClassFirstInteger, 0), 2);
}

TEST_F(TopologyInfo, LeavesNoTopologyThatItCouldNotDefine) {
  const auto count_classes = [&] {
    return Get(As<IFeatureClassContainer>(workspace_), &IFeatureClassContainer::get_ClassCount);
  };
  // Compared again after the failed Commit, so that a class created for the new topology and left
  // behind would be noticed.
  const LONG classes = count_classes();
  const auto info = NewInfo(L"second", {parcels_});  // which is taken
  EXPECT_HR(info->Commit(), E_INVALIDARG);
  EXPECT_FALSE(Get(info, &ITopologyInfo::get_Topology));
  EXPECT_THAT(MemberNamesOf(dataset_), ElementsAre(L"parcels", L"roads", L"survey"));
  EXPECT_EQ(count_classes(), classes);

  // Deleting "survey" frees parcels, and the same info object can then be committed without being
  // filled again.
  ASSERT_OK(As<IDataset>(topology_)->Delete());
  EXPECT_OK(info->Commit());
  EXPECT_THAT(MemberNamesOf(dataset_), ElementsAre(L"parcels", L"roads", L"second"));

  const auto homeless = Create<ITopologyInfo>(CLSID_TopologyInfo);
  // Without a feature dataset there is nothing to write yet, and that is no error. Once a name has
  // been set, the missing dataset is one.
  EXPECT_OK(homeless->Commit());
  homeless->put_Name(BString{L"third"});
  EXPECT_HR(homeless->Commit(), E_FAIL);
  EXPECT_HR(AddRule(homeless, RuleOf(RuleType::NoGaps, parcels_)), E_FAIL);
}

TEST_F(TopologyInfo, NeverCommitsAHalfReadDefinition) {
  const auto info = InfoOf(topology_);
  // Each round hides one interface that reading depends on; the disguise ends with the round.
  for (const IID& missing : {IID_IDataset, IID_ITopologyClassList, IID_ITopologyRules, IID_IFeatureClassContainer}) {
    const Disguise damaged{topology_, missing};
    EXPECT_HR(info->putref_Topology(topology_), E_FAIL);
  }
  {
    // The second class of this list cannot be opened, and the code of that failure reaches the
    // caller unchanged.
    const Disguise damaged{topology_, IID_ITopologyClassList,
                           Make<ClassList>(std::vector<ComPtr<IFeatureClass>>{parcels_, nullptr})->Inner()};
    EXPECT_HR(info->putref_Topology(topology_), kDataErrorStorage);
  }
  info->put_ClusterTolerance(2);
  // The object had read the topology in full before, but a failed reading leaves it unable to
  // commit until another one succeeds.
  EXPECT_HR(info->Commit(), E_FAIL);

  ASSERT_OK(info->putref_Topology(topology_));
  EXPECT_EQ(Get(info, &ITopologyInfo::get_ClassCount), 2);
  info->put_ClusterTolerance(2);
  EXPECT_OK(info->Commit());
}

TEST_F(TopologyInfo, RefusesRulesThatClash) {
  const auto info = NewInfo(L"second");
  // The cases run in order on one info object, and each is judged against the rules accepted
  // before it. NoGaps for all of parcels thus rules out NoGaps for its subtype 1. Under LiesWithin
  // an origin subtype that is tied to destination 1 cannot also take destination 2, while
  // KeepsApart allows the same pair.
  const std::pair<TopologyRuleRecord, HRESULT> cases[] = {
      {RuleOf(RuleType::NoGaps, parcels_), S_OK},
      {RuleOf(RuleType::NoGaps, parcels_, nullptr, -5), E_FAIL},  // the code of a subtype that is not given
      {RuleOf(RuleType::NoGaps, parcels_, nullptr, 1), E_FAIL},
      {RuleOf(RuleType::NoGaps, roads_, nullptr, 1), S_OK},
      {RuleOf(RuleType::LiesWithin, roads_, parcels_, 1, 1), S_OK},
      {RuleOf(RuleType::LiesWithin, roads_, parcels_, 2, 1), S_OK},
      {RuleOf(RuleType::LiesWithin, roads_, parcels_, 3), E_FAIL},
      {RuleOf(RuleType::LiesWithin, roads_, parcels_, 1, 2), kTopologyErrorSubtypeInUse},
      {RuleOf(RuleType::KeepsApart, roads_, parcels_, 1, 1), S_OK},
      {RuleOf(RuleType::KeepsApart, roads_, parcels_, 1, 2), S_OK},
      {RuleOf(RuleType::SharesOutline, roads_, parcels_), S_OK},
      {RuleOf(static_cast<RuleType>(99), roads_), kTopologyErrorUnsupportedRule},
      {RuleOf(RuleType::NoOverlap, nullptr), E_POINTER},
  };
  for (const auto& test : cases) EXPECT_HR(AddRule(info, test.first), test.second) << "case " << &test - cases;
  // Seven of the cases above expect S_OK.
  EXPECT_EQ(Get(info, &ITopologyInfo::get_RuleCount), 7);
  EXPECT_EQ(IndexOf(info, RuleOf(RuleType::NoGaps, parcels_)), 0);
  // Rule 0 covers all subtypes as well, but it was stored with the codes -1 and -1. The search
  // compares the codes even where the record says that they are not given.
  EXPECT_EQ(IndexOf(info, RuleOf(RuleType::NoGaps, parcels_, nullptr, -5, -6)), -1) << "it is found only as stored";

  // With this value the workspace supports fewer rules: SharesOutline is now refused, while
  // KeepsApart is still accepted.
  Get(As<IDataset>(workspace_), &IDataset::get_PropertySet)->SetProperty(BString{L"RELEASE"}, Variant{1});
  EXPECT_HR(AddRule(info, RuleOf(RuleType::SharesOutline, parcels_, roads_)), kTopologyErrorUnsupportedRule);
  EXPECT_OK(AddRule(info, RuleOf(RuleType::KeepsApart, parcels_, roads_)));
}

TEST_F(TopologyInfo, RemovesAClassWithItsRules) {
  const auto info = InfoOf(topology_);
  EXPECT_HR(info->AddClass(roads_), E_FAIL);
  EXPECT_EQ(Get(info, &ITopologyInfo::FindClass, As<IDataset>(roads_)), 1);
  info->put_ClassFirstInteger(1, 4);
  // Takes parcels and both rules that mention it. Roads moves from index 1 to 0 and brings its
  // value 4 along, and its own NoOverlap rule becomes rule 0.
  EXPECT_OK(info->RemoveClass(0));
  EXPECT_HR(info->FindClass(parcels_, nullptr), S_FALSE);
  EXPECT_EQ(Get(info, &ITopologyInfo::get_ClassFirstInteger, 0), 4);
  // The index is checked before the output pointer, so a null there does not matter.
  EXPECT_HR(info->get_ClassFirstInteger(1, nullptr), DISP_E_BADINDEX);
  EXPECT_HR(info->RemoveClass(1), DISP_E_BADINDEX);

  // Filled with pointers beforehand to show that a failed GetRule clears them. They are borrowed,
  // so clearing them releases nothing.
  TopologyRuleRecord rule = RuleOf(RuleType::NoGaps, parcels_, parcels_, 1, 1);
  EXPECT_HR(info->GetRule(1, &rule), DISP_E_BADINDEX);
  EXPECT_FALSE(rule.origin_class || rule.destination_class);
  ASSERT_OK(info->GetRule(0, &rule));
  EXPECT_EQ(rule.type, RuleType::NoOverlap);
  // A successful GetRule hands over a reference to the class, and Adopt takes charge of releasing
  // it.
  EXPECT_EQ(ComPtr<IFeatureClass>::Adopt(rule.origin_class).Get(), roads_.Get());
  EXPECT_EQ(rule.origin_subtype, -1);
  EXPECT_OK(info->RemoveRule(0));
  EXPECT_HR(info->RemoveRule(0), DISP_E_BADINDEX);
}

/// While it lives, the calling thread is in an apartment of its own, where the host's classes can be created: what a
/// thread must do on Windows before it creates any object.
class OwnApartment {
 public:
  OwnApartment() {
    // This comes before the host's classes are set up, which is why they sit in an optional
    // instead of being built with the other members.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    classes_.emplace();
  }
  // A copy would end the same apartment twice.
  OwnApartment(const OwnApartment&) = delete;
  OwnApartment& operator=(const OwnApartment&) = delete;
  ~OwnApartment() {
    // Leaving goes in the opposite order to entering: the library's state for this thread, then
    // the host's classes, then the apartment.
    Library().Call("DllCanUnloadNow");  // drops the thread's selection environment
    classes_.reset();
    CoUninitialize();
  }

 private:
  std::optional<host::HostClasses> classes_;
};

TEST_F(TopologyInfo, NeedsTheTopologyToItself) {
  const TempFolder folder;
  Build(MakeWorkspace(folder / L"land.db"), L"land");
  const auto info = InfoOf(topology_);
  info->put_ClusterTolerance(2);

  // The name crosses to the other threads as bytes, and each of them loads an object of its own
  // from these.
  const Bytes saved = Save(NameOf(topology_));
  const auto open = [&saved] {
    const auto name = Create<IName>(CLSID_TopologyName);
    Load(name, saved);
    return Get(name, &IName::Open);
  };
  // The first promise tells this thread that the other user has the topology open; the second
  // tells the other user to let go of it.
  std::promise<bool> opened;
  std::promise<void> done;
  std::jthread other_user{[&] {
    const OwnApartment apartment;
    const auto topology = open();
    opened.set_value(topology);
    done.get_future().wait();
  }};
  EXPECT_TRUE(opened.get_future().get());
  // While someone else has the topology open, setting the option fails at once, but the changed
  // tolerance is refused only on Commit.
  EXPECT_HR(info->put_OptionFlag(VARIANT_TRUE), E_FAIL);
  EXPECT_HR(info->Commit(), kDataErrorBusy);
  done.set_value();
  // Waiting for the thread to end makes sure that its topology is released before the next
  // attempt.
  other_user.join();

  const auto others_can_open = [&] {
    return std::async(std::launch::async,
                      [&] {
                        const OwnApartment apartment;
                        // The opened topology is a temporary that goes before the apartment does.
                        return open() != nullptr;
                      })
        .get();
  };
  EXPECT_OK(info->put_OptionFlag(VARIANT_TRUE));
  EXPECT_OK(info->Commit());
  // Commit does not go on shutting others out once it is done.
  EXPECT_TRUE(others_can_open());
  EXPECT_OK(As<ILockable>(topology_)->ChangeLock(quorLockMode::Exclusive));
  EXPECT_FALSE(others_can_open());
}

// However another user's path reaches the file, it is the same topology, and its lock holds. Windows compares names
// without case and takes either separator.
TEST_F(TopologyInfo, KnowsItsFileUnderEveryPathToIt) {
  const TempFolder folder;
  Build(MakeWorkspace(folder / L"Land.db"), L"land");
  // The path through "sub/.." needs the folder to exist on systems that look up each part of a
  // path in turn.
  create_directory(folder.Path() / "sub");
  // A hard link is a second name for the same file that no tidying of the path's text could
  // reveal, so the file itself has to be recognised.
  create_hard_link(folder.Path() / "Land.db", folder.Path() / "linked.db");
  StringArray paths = {folder / L"sub/../Land.db", folder / L"linked.db"};
  if (kOnWindows) {
    paths.push_back(ToUpper(folder / L"Land.db"));
    paths.push_back(ToLower(folder / L"Land.db"));
    paths.push_back(String::FromUtf16((folder.Path() / "Land.db").generic_u16string()));
  }

  const Bytes saved = Save(NameOf(topology_));
  const auto others_can_open = [&saved](const String& path) {
    return std::async(std::launch::async,
                      [&] {
                        const OwnApartment apartment;
                        const auto name = Create<IName>(CLSID_TopologyName);
                        Load(name, saved);
                        // The saved name holds the original path; it is swapped for the other one
                        // before opening.
                        Get(As<IDatasetName>(name), &IDatasetName::get_WorkspaceName)->put_PathName(BString{path});
                        return Get(name, &IName::Open) != nullptr;
                      })
        .get();
  };
  const auto lockable = As<ILockable>(topology_);
  for (const String& path : paths) {
    SCOPED_TRACE(ToUtf8(path));
    // Opening under the shared lock first proves that the path works, so that the failure below
    // can only come from the exclusive lock.
    EXPECT_TRUE(others_can_open(path));
    ASSERT_OK(lockable->ChangeLock(quorLockMode::Exclusive));
    EXPECT_FALSE(others_can_open(path));
    // Back to shared, so that the next path starts from the same state.
    ASSERT_OK(lockable->ChangeLock(quorLockMode::Shared));
  }
}

TEST_F(TopologyInfo, RefusesTheOptionWhileTheWorkspaceIsNotReady) {
  struct State final : Object<State, ITopologyState> {
    HRESULT get_StateFlag(VARIANT_BOOL* flag) override { return Answer(flag, true); }
  };
  const auto info = InfoOf(topology_);
  // Without the state flag the option can be set, so the refusal below is due to the disguise.
  EXPECT_OK(info->put_OptionFlag(VARIANT_TRUE));
  const Disguise guarded{topology_, IID_ITopologyState, Make<State>()->Inner()};
  // The state is taken in when the topology is read, so it is read again under the disguise. The
  // option set earlier does not outlast this.
  ASSERT_OK(info->putref_Topology(topology_));
  EXPECT_HR(info->put_OptionFlag(VARIANT_TRUE), E_FAIL);
  EXPECT_FALSE(Get(info, &ITopologyInfo::get_OptionFlag));

  // Nor may a topology that cannot be locked do without a ready workspace.
  struct Unlockable final : Object<Unlockable, ITopology, ITopologyState> {
    HRESULT get_ClusterTolerance(double* tolerance) override { return Answer(tolerance, 1); }
    HRESULT get_FeatureDataset(IDataset** dataset) override { return Answer(dataset, nullptr); }
    HRESULT get_TopologyID(LONG* id) override { return Answer(id, 1); }
    HRESULT get_SecondaryTolerance(double* tolerance) override { return Answer(tolerance, 1); }
    HRESULT get_StateFlag(VARIANT_BOOL* flag) override { return Answer(flag, true); }
  };
  const auto unlockable = Create<ITopologyInfo>(CLSID_TopologyInfo);
  EXPECT_TRUE(FAILED(unlockable->putref_Topology(Make<Unlockable>())));
  // The option stays refused even though reading the topology has failed.
  EXPECT_HR(unlockable->put_OptionFlag(VARIANT_TRUE), E_FAIL);
}

TEST_F(TopologyInfo, ForgetsAClassThatWasDeleted) {
  ASSERT_OK(As<IDataset>(parcels_)->Delete());
  const auto info = InfoOf(topology_);
  // Roads is left with its own NoOverlap rule; the other two rules mention parcels and are gone
  // with it.
  EXPECT_EQ(Get(info, &ITopologyInfo::get_ClassCount), 1);
  EXPECT_EQ(Get(info, &ITopologyInfo::get_RuleCount), 1);
  ASSERT_OK(dataset_->Delete());
  // Deleting the feature dataset takes along all classes in it, including those that hold the
  // topology's errors and dirty areas.
  EXPECT_EQ(Get(As<IFeatureClassContainer>(workspace_), &IFeatureClassContainer::get_ClassCount), 0);
}

}  // namespace
}  // namespace quor::test
