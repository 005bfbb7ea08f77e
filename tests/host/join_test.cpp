/*
 * Checks joins, which show each parcel together with the owner whose code it carries. A join reads
 * both tables live, takes its row ids from the source table and qualifies field names with the
 * table name. It can serve as the source of another join, be opened again from its saved name and
 * share a selection with its source. The fixture's rows supply the awkward keys.
 */
#include "qvcore/clone.h"
#include "tests/support/data.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

class Joins : public testing::Test {
 protected:
  // The members are built in this order, and the relationship needs both tables. The keys differ
  // in type, Double against Integer. The second parcel and the second owner both lack a key and
  // must not match each other, and code 7 occurs twice.
  const ComPtr<IFeatureClass> parcels =
      MakeFeatureClass(L"parcels", {{L"NAME"}, {L"OWNER", quorFieldType::Double}},
                       {{MakePoint(1, 1), L"north", 7}, {MakePoint(2, 2), L"waste"}, {MakePoint(3, 3), L"south", 8}});
  const ComPtr<ITable> owners = MakeTable(L"owners", {{L"CODE", quorFieldType::Integer}, {L"NAME"}, {L"TOWN"}},
                                          {{8, L"Bo", L"x"}, {nullptr, L"nobody"}, {7, L"Al", L"y"}, {7, L"second"}});
  const ComPtr<IRelationshipClass> ownership = MakeRelationship(parcels, L"OWNER", owners, L"CODE");
};

TEST_F(Joins, KeepsOrDropsTheUnmatchedAndQualifiesTheFields) {
  const auto outer = MakeJoin(ownership);
  EXPECT_THAT(IdsOf(outer), ElementsAre(1, 2, 3));
  EXPECT_THAT(IdsOf(MakeJoin(ownership, quorJoinOption::Inner)), ElementsAre(1, 3));
  EXPECT_EQ(Get(As<IFeatureClass>(outer), &IFeatureClass::get_GeometryFieldName), L"parcels.Shape");
  EXPECT_EQ(Get(outer, &IClass::FindField, BString{L"NAME"}), -1);
  // Of the two owners with code 7 the first one wins.
  EXPECT_EQ(ToText(ValueOf(FeatureOf(outer, 1), L"owners.NAME")), L"Al");
  EXPECT_EQ(ValueOf(FeatureOf(outer, 2), L"owners.NAME").vt, VT_NULL);

  // The unmatched parcel 2 has null owner fields, so it passes the IS NULL test.
  EXPECT_THAT(IdsOf(outer, Where(L"owners.NAME = 'Bo' OR [owners.NAME] IS NULL")), ElementsAre(2, 3));
  // A where clause also takes bare names, although FindField does not. NAME exists in both tables
  // and here means the parcel's.
  EXPECT_THAT(IdsOf(outer, Where(L"NAME = 'north' AND TOWN = 'y'")), ElementsAre(1));
  // The area holds parcels 2 and 3; the clause then drops 2, whose code is null.
  const auto east = Meeting(MakeEnvelope({1.5, 0, 9, 9}));
  east->put_WhereClause(BString{L"owners.CODE > 0"});
  EXPECT_THAT(IdsOf(outer, east), ElementsAre(3));
}

TEST_F(Joins, FollowsChangesToEitherTableAndWritesToTheSource) {
  const auto inner = MakeJoin(ownership, quorJoinOption::Inner);
  EXPECT_THAT(IdsOf(inner), ElementsAre(1, 3));
  const auto row = Get(inner, &ITable::CreateRow);
  // A new row of the join is a new parcel, so fields of the source can be written and those of the
  // owners cannot.
  EXPECT_OK(row->put_Value(Get(inner, &IClass::FindField, BString{L"parcels.OWNER"}), Literal{9}));
  EXPECT_HR(row->put_Value(Get(inner, &IClass::FindField, BString{L"owners.NAME"}), Literal{L""}), kDataErrorReadOnly);
  EXPECT_OK(row->Store());
  // Parcel 4 appears in the inner join only now that an owner with code 9 exists.
  AddRow(owners, {9, L"Cy"});
  EXPECT_THAT(IdsOf(inner), ElementsAre(1, 3, 4));

  // The join keeps the deleted field and reads it as null. OWNER moves up in the parcels, so a
  // stored position would now read the wrong field.
  EXPECT_OK(parcels->DeleteField(BString{L"NAME"}));
  EXPECT_EQ(ValueOf(FeatureOf(inner, 1), L"parcels.NAME").vt, VT_NULL);
  EXPECT_EQ(ValueOf(FeatureOf(inner, 1), L"parcels.OWNER").dblVal, 7);
}

TEST_F(Joins, ChainsAndOpensAgainFromItsSavedName) {
  const auto towns = MakeTable(L"towns", {{L"ID"}, {L"SIZE", quorFieldType::Integer}}, {{L"x", 50}});
  const auto chain =
      MakeJoin(MakeRelationship(MakeJoin(ownership), L"owners.TOWN", towns, L"ID"), quorJoinOption::Inner);
  ExpectStreamFailuresReported(NameOf(chain));
  const auto name = CloneOf(NameOf(chain));
  const auto reopened = As<IJoinedTable>(Get(name, &IName::Open));
  EXPECT_THAT(IdsOf(reopened), ElementsAre(3));
  EXPECT_EQ(ValueOf(FeatureOf(reopened, 3), L"towns.SIZE").lVal, 50);
  const auto inside = As<IJoinedTable>(Get(reopened, &IJoinedTable::get_SourceTable));
  EXPECT_TRUE(SameObject(Get(inside, &IJoinedTable::get_SourceTable), parcels));
  EXPECT_TRUE(Get(As<IClone>(chain), &IClone::IsEqual, As<IClone>(reopened)));
  EXPECT_FALSE(Get(As<IClone>(chain), &IClone::IsEqual, As<IClone>(inside)));

  // The relationship's name is changed in place within the join's name. The missing key field
  // comes to light on opening.
  Get(As<IJoinedTableName>(name), &IJoinedTableName::get_RelationshipClassName)->put_DestinationKey(BString{L"GONE"});
  ComPtr<IUnknown> broken;
  EXPECT_HR(name->Open(broken.Put()), kDataErrorUnknownField);
}

TEST_F(Joins, SharesItsSelectionWithTheSource) {
  const auto joined = MakeJoin(ownership);
  const auto source = SelectionOf(parcels, {1});
  EXPECT_FALSE(Is<IJoinedSelectionSet>(source));
  const auto shown = Create<IJoinedSelectionSetInit>(CLSID_JoinedSelectionSet);
  // A selection of the joined table is refused; it has to belong to the source.
  EXPECT_HR(shown->Init(As<IJoinedTable>(joined), SelectionOf(owners, {1})), E_INVALIDARG);
  ASSERT_OK(shown->Init(As<IJoinedTable>(joined), source));
  // The addition is made to the source selection and must show through the joined one, which
  // therefore holds no copy of the ids.
  source->Add(3);
  EXPECT_THAT(IdsOf(Get(As<ISelectionSet>(shown), &ISelectionSet::Search, Where(L"owners.NAME = 'Bo'"), VARIANT_TRUE)),
              ElementsAre(3));

  const auto selected = Get(joined, &ITable::Select, Where(L"owners.NAME = 'Al'"), quorSelectionType::Automatic,
                            quorSelectionOption::All, nullptr);
  const auto plain = Get(As<IJoinedSelectionSet>(selected), &IJoinedSelectionSet::get_SourceSelectionSet);
  EXPECT_TRUE(SameObject(Get(plain, &ISelectionSet::get_Target), parcels));
  EXPECT_THAT(IdsOf(plain), ElementsAre(1));
}

}  // namespace
}  // namespace quor::test
