// COM's rules, over every class of the library and every interface that it answers.
#include "tests/support/classes.h"

#include <thread>

#include "qvcore/category.h"
#include "tests/support/aggregator.h"
#include "tests/support/registered_class.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

struct Interface {
  const char* name;
  IID iid;
};

const Interface kInterfaces[] = {
    {"IPersist", IID_IPersist},
    {"IPersistStream", IID_IPersistStream},
    {"IConnectionPointContainer", IID_IConnectionPointContainer},
#include "interfaces.inc"
};

ComPtr<IUnknown> Ask(IUnknown* object, REFIID iid) {
  ComPtr<IUnknown> answer;
  const HRESULT result = object->QueryInterface(iid, answer.PutVoid());
  EXPECT_HR(result, answer ? S_OK : E_NOINTERFACE);
  return answer;
}

/// IClassID aside, which is a tear-off with rules of its own.
std::vector<Interface> InterfacesOf(IUnknown* object) {
  std::vector<Interface> answered;
  for (const Interface& candidate : kInterfaces) {
    if (candidate.iid != IID_IClassID && Ask(object, candidate.iid)) answered.push_back(candidate);
  }
  return answered;
}

void ExpectOneIdentity(IUnknown* object, IUnknown* identity) {
  const auto answered = InterfacesOf(object);
  EXPECT_FALSE(answered.empty());
  for (const Interface& from : answered) {
    const auto part = Ask(object, from.iid);
    EXPECT_EQ(As<IUnknown>(part).Get(), identity) << from.name;
    EXPECT_HR(part->QueryInterface(from.iid, nullptr), E_POINTER) << from.name;
    for (const Interface& to : answered) EXPECT_TRUE(Ask(part, to.iid)) << from.name << " to " << to.name;
  }
}

class EveryClass : public testing::TestWithParam<LibraryClass> {};

TEST_P(EveryClass, KnowsItsIdAndProgIdAndHasOneIdentity) {
  const auto& [id, name] = GetParam();
  const auto object = Create<IUnknown>(id);
  ASSERT_TRUE(object);
  EXPECT_TRUE(Get(As<IClassID>(object), &IClassID::GetClassID) == id);
  EXPECT_EQ(Get(As<IClassID>(object), &IClassID::GetProgID), String::Format(L"quorPlotra.%s.1", name));
  if (const auto persist = As<IPersist>(object)) {
    EXPECT_TRUE(Get(persist, &IPersist::GetClassID) == id);
  }
  EXPECT_FALSE(Is<ISupportErrorInfo>(object));
  ExpectOneIdentity(object, object);
}

TEST_P(EveryClass, TakesTheIdentityOfAnOuterObject) {
  const auto outer = Make<Aggregator<IPersist>>(GetParam().id);
  ASSERT_EQ(outer->Aggregated() == nullptr, GetParam().id == CLSID_SelectionEnvironment);
  if (!outer->Aggregated()) return;
  EXPECT_EQ(outer->ReferenceCount(), 1U);
  EXPECT_EQ(InterfacesOf(outer->Aggregated()).size(), InterfacesOf(Create<IUnknown>(GetParam().id)).size());
  ExpectOneIdentity(outer->Aggregated(), outer->Inner());
}

INSTANTIATE_TEST_SUITE_P(Library, EveryClass, testing::ValuesIn(kLibraryClasses),
                         [](const auto& row) { return ToUtf8(row.param.registered_name); });

TEST(Library, TheLargeLayersAnswerAllTheirInterfacesAndNoMore) {
  EXPECT_EQ(InterfacesOf(Create<IUnknown>(CLSID_Corvel)).size(), 86U);
  EXPECT_EQ(InterfacesOf(Create<IUnknown>(CLSID_GroupLayer)).size(), 31U);
  EXPECT_EQ(InterfacesOf(Create<IUnknown>(CLSID_CompositeGraphicsLayer)).size(), 22U);
}

TEST(Library, ListsFourLayerFactoriesInTheirCategory) {
  std::vector<String> found;
  CategoryMgr factories{CATID_LayerFactories};
  for (CLSID id{}; factories.CreateNext<IUnknown>(&id);) found.push_back(GuidToText(id));
  EXPECT_THAT(found, testing::UnorderedElementsAre(GuidToText(CLSID_GroupLayerFactory), GuidToText(CLSID_CorvelFactory),
                                                   GuidToText(CLSID_VanthTopologyLayerFactory),
                                                   GuidToText(CLSID_VanthCoverageAnnotationLayerFactory)));
}

constexpr CLSID kJoining = {0x3c1e07a4, 0x52d0, 0x4e9b, {0x9a, 0x61, 0x0f, 0x2d, 0x8b, 0x47, 0xc3, 0x15}};

// The classes of a category are kept between walks, and read again once a class joins or leaves it.
TEST(Library, SeesAClassJoinAndLeaveACategoryBetweenWalks) {
  const auto listed = [] {
    bool found = false;
    CategoryMgr factories{CATID_LayerFactories};
    for (CLSID id{}; factories.CreateNext<IUnknown>(&id);) found = found || id == kJoining;
    return found;
  };
  struct Joining final : Object<Joining, IPersist> {
    HRESULT GetClassID(CLSID* id) override { return Answer(id, kJoining); }
  };
  EXPECT_FALSE(listed());
  {
    const RegisteredClass joining{kJoining, [] { return As<IUnknown>(Make<Joining>()); }, &CATID_LayerFactories};
    EXPECT_TRUE(listed());
    EXPECT_TRUE(listed());
  }
  EXPECT_FALSE(listed());
}

// A walk that cannot read the category, here from a thread in no apartment, is not kept for the walks after it.
TEST(Library, ReadsACategoryAgainAfterAWalkThatCouldNotReadIt) {
  constexpr GUID kCategory = {0x6f0d2c91, 0x7b3e, 0x4a58, {0x8e, 0x14, 0xd2, 0x59, 0x3a, 0x0c, 0x77, 0xe6}};
  const auto count = [&] {
    size_t found = 0;
    CategoryMgr members{kCategory};
    while (members.CreateNext<IUnknown>()) ++found;
    return found;
  };
  struct Joining final : Object<Joining, IPersist> {
    HRESULT GetClassID(CLSID* id) override { return Answer(id, kJoining); }
  };
  const RegisteredClass joining{kJoining, [] { return As<IUnknown>(Make<Joining>()); }, &kCategory};
  // Another category's walk takes in the change, so that the registry stays as it is for the two walks below.
  CategoryMgr{CATID_LayerFactories};
  size_t outside = 0;
  std::thread{[&] { outside = count(); }}.join();
  EXPECT_EQ(outside, 0U);
  EXPECT_EQ(count(), 1U);
}

}  // namespace
}  // namespace quor::test
