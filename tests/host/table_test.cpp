// Searching, which every kind of table does alike, and what only the tables of a database can do.
#include "qvcore/clone.h"
#include "tests/support/data.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

using Ids = std::vector<ObjectID>;

// Each TEST_P below runs once for every value, so both kinds of table must give the same answers.
enum class Source { Database, Shapefile };

class TableSearch : public testing::TestWithParam<Source> {
 protected:
  TableSearch() {
    // The dollar sign is part of a field's name, which the parser of clauses must accept.
    const std::vector<FieldSpec> fields{{L"NAME"},
                                        {L"POP", quorFieldType::Integer},
                                        {L"$LEVEL", quorFieldType::SmallInteger},
                                        {L"FOUNDED", quorFieldType::Date},
                                        {L"RATE", quorFieldType::Single}};
    const auto degrees = MakeSpatialReference(kWgs1984Code);
    // A row lists its shape first and then its values in the order of the fields. The last one has
    // no shape and a null POP, and stops before FOUNDED and RATE.
    const RowList rows{{MakePolyline({{0, 0}, {10, 10}}, degrees), L"Ash", 120, 1, L"1990-05-01", 0.1},
                       {MakePolyline({{20, 0}, {30, 0}}, degrees), L"O'Hare; --", 7, 2, L"2005-12-31", 2.5},
                       {nullptr, L"Ærø", nullptr, 2}};
    table = As<ITable>(GetParam() == Source::Database ? MakeFeatureClass(L"roads", fields, rows)
                                                      : MakeShapefile(folder / L"roads.shp", fields, rows));
    // The two kinds of table may start counting at different IDs, so the tests work with distances
    // from the first one.
    first_id = IdsOf(table).front();
  }

  /// The rows that pass, counted from 0.
  Ids Found(IQueryFilter* filter) const {
    Ids ids = IdsOf(table, filter);
    for (ObjectID& id : ids) id -= first_id;
    return ids;
  }

  // Declared before the table and so destroyed after it, which means the table is let go before
  // its folder.
  TempFolder folder;
  ComPtr<ITable> table;
  ObjectID first_id = 0;
};

INSTANTIATE_TEST_SUITE_P(Data, TableSearch, testing::Values(Source::Database, Source::Shapefile));

TEST_P(TableSearch, EvaluatesClauses) {
  // Names match in any case, in brackets, in quotes or with the table in front, and a blank clause
  // passes every row. The row without a POP drops out of NOT POP = 7, because comparing null is
  // neither true nor false. Quoted semicolons and dashes are plain text, and '7' matches a number.
  // RATE is stored in single precision, where 0.1 isn't the 0.1 of a double, so the comparison
  // must allow for that.
  const std::pair<String, Ids> cases[] = {
      {L" ", {0, 1, 2}},
      {L"pop > 100 OR NAME = 'Ærø'", {0, 2}},
      {L"POP IS NULL", {2}},
      {L"NOT POP = 7", {0}},
      {L"POP = '7'", {1}},
      {L"NAME = 'O''Hare; --'", {1}},
      {L"UPPER([NAME]) LIKE 'A%'", {0}},
      {L"roads.POP IN (7 , 8 ) AND \"roads.NAME\" <> ''", {1}},
      {L"(NOT $LEVEL = 2) ", {0}},
      {L"FOUNDED = date '1990-05-01'", {0}},
      {L"FOUNDED > '2000-01-01 00:00:00'", {1}},
      {L"RATE = 0.1", {0}},
      {L"sqrt(POP) > 10", {0}},
      {L"Shape IS NULL", {2}},
      {L"1 = 0", {}},
  };
  for (const auto& [clause, expected] : cases) EXPECT_EQ(Found(Where(clause)), expected) << ToUtf8(clause);
}

TEST_P(TableSearch, RefusesWhatIsNotOneExpressionOverItsFields) {
  // Second statements, parentheses that would close a surrounding one, comments and open quotes,
  // unknown fields, parameters, aggregates and half an expression. SQLite takes an unknown name in
  // double quotes for text, so "MISSING" = 'MISSING' would be true if it got through. The last
  // clause would never finish, as its recursion has no end.
  for (const wchar_t* clause :
       {L"1; DROP TABLE roads", L"1) OR (1", L"1) UNION SELECT 1 WHERE (1", L"1 --", L"1 /* */", L"NAME = 'open",
        L"MISSING = 1", L"\"MISSING\" = 'MISSING'", L"$OTHER IS NULL", L"POP = ?", L"count(*) > 0", L"POP >",
        L"fts3_tokenizer('simple') IS NULL",
        L"POP IN (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i FROM n) SELECT i FROM n)"}) {
    ComPtr<ICursor> cursor;
    EXPECT_HR(table->Search(Where(clause), VARIANT_TRUE, cursor.Put()), kDataErrorInvalidClause) << ToUtf8(clause);
  }
  // The table still has its three rows after all of these.
  EXPECT_EQ(Get(table, &ITable::RowCount, nullptr), 3);
}

TEST_P(TableSearch, RunsNoCommandThatPassesForATable) {
  const auto filter = Where(L"NOT EXISTS (SELECT 1 FROM pragma_optimize)");
  LONGLONG count = 0;
  EXPECT_TRUE(FAILED(table->RowCount(filter, &count)));
}

TEST_P(TableSearch, TestsShapesByTheRelationAsked) {
  // Inside the first line's envelope, but off the line.
  const auto corner = MakeEnvelope({8, 0, 10, 2});
  EXPECT_EQ(Found(Meeting(corner)), Ids{});
  EXPECT_EQ(Found(Meeting(corner, quorSpatialRelation::EnvelopeIntersects)), Ids{0});
  const auto wedge = MakePolygon({{9, 20}, {25, 20}, {25, 0}});
  // Here only the bounds of both shapes count. Those of the triangle are 9 to 25 by 0 to 20 and
  // touch both lines' bounds.
  EXPECT_EQ(Found(Meeting(wedge, quorSpatialRelation::IndexIntersects)), (Ids{0, 1}));
  // The triangle itself is compared with each row's bounds. Its slanted side is still at 18.75
  // where x = 10, above the first row's box, while its corner at 25, 0 lies on the second line.
  EXPECT_EQ(Found(Meeting(wedge, quorSpatialRelation::EnvelopeIntersects)), Ids{1});

  const auto both = Meeting(MakeEnvelope({-90, -90, 90, 90}));
  both->put_WhereClause(BString{L"$LEVEL = 2"});
  // Row 2 has the right level but no shape, so it can't meet any area.
  EXPECT_EQ(Found(both), Ids{1});
  EXPECT_EQ(Get(Get(As<IGeoDataset>(table), &IGeoDataset::get_Extent), &IEnvelope::QueryWKS),
            (WKSEnvelope{0, 0, 30, 10}));
}

TEST_P(TableSearch, ProjectsTheAreaInAndEveryShapeOut) {
  // One degree of longitude along the equator, in the units of the Mercator projection.
  constexpr double kMetersPerDegree = 111319.49;
  const auto mercator = MakeSpatialReference(kSphericalMercatorCode);
  // The area is in meters while the table is in degrees, so it must be projected before it is
  // compared. From 5 to 25 degrees east it meets both lines.
  const auto filter = Meeting(MakeEnvelope({5 * kMetersPerDegree, -1, 25 * kMetersPerDegree, 1e6}, mercator));
  filter->putref_FieldSpatialReference(BString{L"Shape"}, mercator);
  const auto cursor = Get(As<IFeatureClass>(table), &IFeatureClass::Search, filter, VARIANT_TRUE);
  for (const double east : {10, 30}) {
    // Each shape is used up before the next row is fetched, since this cursor recycles.
    const auto shape = Get(Get(cursor, &IFeatureCursor::NextFeature), &IFeature::get_Shape);
    EXPECT_NEAR(Get(shape, &IGeometry::QueryBounds).xmax, east * kMetersPerDegree, 1);
  }
}

TEST_P(TableSearch, RecyclesOnRequestAndFetchesOnlyTheListedFields) {
  const auto filter = Where(L"");
  filter->put_FieldList(BString{L"Shape"});
  // Adds to the list set in the line before, so Shape and POP are fetched.
  filter->AddField(BString{L"pop"});
  for (const bool recycling : {true, false}) {
    const auto cursor = Get(table, &ITable::Search, filter, ToVariantBool(recycling));
    EXPECT_EQ(Get(cursor, &ICursor::FindField, BString{L"NAME"}), -1);
    const auto first = As<IFeature>(Get(cursor, &ICursor::NextRow));
    const auto first_shape = Get(first, &IFeature::get_Shape);
    const auto second = As<IFeature>(Get(cursor, &ICursor::NextRow));
    // A recycling cursor hands out the same row object each time, and its shape object as well.
    EXPECT_EQ(first == second, recycling);
    EXPECT_EQ(first_shape == Get(second, &IFeature::get_Shape), recycling);
    // The first row is read after the second was fetched. When recycled it now shows the second
    // row's 7, otherwise it keeps its own 120.
    EXPECT_EQ(ValueOf(first, L"POP").lVal, recycling ? 7 : 120);
    // A field that was not fetched is VT_EMPTY, which keeps it apart from a stored null.
    EXPECT_EQ(ValueOf(second, L"NAME").vt, VT_EMPTY);
    // The third row has no shape, and a recycled row must not show the one left from the second.
    EXPECT_EQ(Get(As<IFeature>(Get(cursor, &ICursor::NextRow)), &IFeature::get_Shape), nullptr);
  }
  filter->AddField(BString{L"MISSING"});
  ComPtr<ICursor> cursor;
  EXPECT_HR(table->Search(filter, VARIANT_TRUE, cursor.Put()), kDataErrorUnknownField);
}

TEST_P(TableSearch, RecyclesNothingThatItsCallerDidToTheRowBefore) {
  const auto filter = Where(L"");
  filter->put_FieldList(BString{L"Shape"});
  const auto cursor = Get(As<IFeatureClass>(table), &IFeatureClass::Search, filter, VARIANT_TRUE);
  const auto first = Get(cursor, &IFeatureCursor::NextFeature);
  // Projects the shape in place. The next row reuses the object, so its coordinates and its
  // reference both have to be set again.
  ASSERT_OK(Get(first, &IFeature::get_Shape)->Project(MakeSpatialReference(kSphericalMercatorCode)));

  const auto second = Get(cursor, &IFeatureCursor::NextFeature);
  const auto reference = Get(Get(second, &IFeature::get_Shape), &IGeometry::get_SpatialReference);
  EXPECT_EQ(Get(reference, &ISpatialReference::get_FactoryCode), kWgs1984Code);
  // Writes to a field that the search doesn't fetch. Nothing from the table would overwrite it, so
  // the row has to be cleared before it is reused.
  ASSERT_OK(second->put_Value(Get(table, &IClass::FindField, BString{L"NAME"}), Literal{L"Elm"}));

  EXPECT_EQ(ValueOf(Get(cursor, &IFeatureCursor::NextFeature), L"NAME").vt, VT_EMPTY);
}

TEST_P(TableSearch, SearchesAndSelectsWithinASelection) {
  // One ID is given twice and 99 has no row. The results below list each row once, in ascending
  // order.
  const auto selection = SelectionOf(table, {first_id + 2, first_id + 1, first_id + 2, 99});
  const auto level_two = Where(L"$LEVEL = 2");
  EXPECT_EQ(IdsOf(Get(selection, &ISelectionSet::Search, level_two, VARIANT_TRUE)), (Ids{first_id + 1, first_id + 2}));
  EXPECT_EQ(IdsOf(Get(selection, &ISelectionSet::Search, Meeting(MakeEnvelope({0, 0, 50, 50})), VARIANT_TRUE)),
            Ids{first_id + 1});
  // Two rows match, and with OnlyOne the first of them is taken.
  EXPECT_EQ(IdsOf(Get(selection, &ISelectionSet::Select, level_two, quorSelectionType::Automatic,
                      quorSelectionOption::OnlyOne, nullptr)),
            Ids{first_id + 1});
}

TEST(SelectionSet, CombinesWideIdsAndLeavesItsOperandsAndEnumeratorsAlone) {
  // Too large for 32 bits, so an ID cut short on its way would no longer match.
  constexpr ObjectID kWide = 5'000'000'000;
  const auto table = MakeTable(L"plain", {});
  EXPECT_EQ(AddRow(table, {}, kWide), kWide);
  // Only the wide ID has a row. The others show that sets are combined by their IDs without
  // looking into the table.
  const auto first = SelectionOf(table, {kWide, 2, 1});
  const auto second = SelectionOf(table, {3, kWide});
  const std::pair<quorSetOperation, Ids> cases[] = {{quorSetOperation::Union, {1, 2, 3, kWide}},
                                                    {quorSetOperation::Intersection, {kWide}},
                                                    {quorSetOperation::Difference, {1, 2}},
                                                    {quorSetOperation::SymmetricDifference, {1, 2, 3}}};
  // All four operations use the same two sets, so one that changed an operand would spoil the
  // next.
  for (const auto& [operation, expected] : cases) {
    EXPECT_EQ(IdsOf(Get(first, &ISelectionSet::Combine, second, operation)), expected);
  }
  // The cursor is opened before the ID is removed and must still deliver that row. It skips 1 and
  // 2, for which there is nothing to fetch.
  const auto cursor = Get(first, &ISelectionSet::Search, nullptr, VARIANT_TRUE);
  EXPECT_OK(first->RemoveIds(1, &kWide));
  EXPECT_EQ(IdsOf(cursor), Ids{kWide});
  EXPECT_EQ(IdsOf(first), (Ids{1, 2}));
}

TEST(QueryFilter, ClonesAsItsOwnKind) {
  const auto original = Create<ISpatialQueryFilter>(CLSID_TimeQueryFilter);
  original->put_WhereClause(BString{L"A = 1"});
  const auto copy = CloneOf(original);
  copy->AddField(BString{L"A"});
  // The clone is made through a more general interface, and must still be a time filter.
  EXPECT_TRUE(Is<IQueryFilterTime>(copy));
  // The two still count as equal after a field was added to the copy alone.
  EXPECT_TRUE(Get(As<IClone>(copy), &IClone::IsEqual, As<IClone>(original)));
  copy->put_WhereClause(BString{L"A = 2"});
  EXPECT_EQ(Get(original, &IQueryFilter::get_WhereClause), L"A = 1");
  // A plain filter must not gain the spatial interface by being cloned.
  EXPECT_FALSE(Is<ISpatialQueryFilter>(CloneOf(Where(L""))));
}

TEST(Row, ConvertsOrRefusesValuesByFieldType) {
  // A value is either converted to the field's type or refused. 40000 is beyond the 32767 of a
  // small integer, 123 fits a text of three characters but "four" doesn't, and a GUID is stored in
  // uppercase.
  const struct {
    FieldSpec field;
    Literal given;
    VARTYPE type;  // VT_ERROR when it is refused
    String text{};
  } cases[] = {
      {{L"F", quorFieldType::SmallInteger}, L"2", VT_I2, L"2"},
      {{L"F", quorFieldType::SmallInteger}, 40000, VT_ERROR},
      {{L"F", quorFieldType::Integer}, L"two", VT_ERROR},
      {{L"F", quorFieldType::Single}, 0.5, VT_R4, L"0.5"},
      {{L"F", quorFieldType::Double}, 3, VT_R8, L"3"},
      {{L"F", quorFieldType::Text, 3}, 123, VT_BSTR, L"123"},
      {{L"F", quorFieldType::Text, 3}, L"four", VT_ERROR},
      {{L"F", quorFieldType::Text, 0, false}, nullptr, VT_ERROR},
      {{L"F", quorFieldType::Date}, L"never", VT_ERROR},
      {{L"F", quorFieldType::Guid},
       L"{1b07790d-38c5-11d0-92d2-00805f7c28b0}",
       VT_BSTR,
       L"{1B07790D-38C5-11D0-92D2-00805F7C28B0}"},
      {{L"F", quorFieldType::Guid}, L"{1}", VT_ERROR},
      {{L"F", quorFieldType::Blob}, L"text", VT_ERROR},
  };
  for (const auto& [field, given, type, text] : cases) {
    const auto table = MakeTable(L"values", {field});
    const auto row = Get(table, &ITable::CreateRow);
    // Position 1 is the first field listed, because 0 holds the object ID.
    EXPECT_HR(row->put_Value(1, given), type == VT_ERROR ? kDataErrorInvalidValue : S_OK);
    EXPECT_OK(row->Store());
    const Variant stored = ValueOf(Get(table, &ITable::GetRow, 1), L"F");
    // A refused value leaves the field null, and the row can still be stored.
    EXPECT_EQ(stored.vt, type == VT_ERROR ? VARTYPE{VT_NULL} : type);
    EXPECT_EQ(ToText(stored).value_or(L""), text);
  }
}

TEST(Table, KeepsItsSpatialIndexAndExtentInStepWithEdits) {
  const auto features = MakeFeatureClass(L"towns", {{L"POP", quorFieldType::Integer}},
                                         {{MakePoint(1, 1), 10}, {MakePoint(2, 2), 20}, {MakePoint(3, 3), 30}});
  const auto table = As<ITable>(features);
  // Asks the table each time, since an extent kept from before the edits would prove nothing.
  const auto extent = [&] { return Get(Get(As<IGeoDataset>(table), &IGeoDataset::get_Extent), &IEnvelope::QueryWKS); };
  EXPECT_EQ(extent(), (WKSEnvelope{1, 1, 3, 3}));
  EXPECT_EQ(AddRow(table, {MakePoint(9, 0), 40}), 4);
  // The new point at 9, 0 widens the extent to the right and downwards.
  EXPECT_EQ(extent(), (WKSEnvelope{1, 0, 9, 3}));

  const auto moved = FeatureOf(table, 1);
  // The table holds points, so a box is refused. The row must remain usable for the valid shape
  // set next.
  EXPECT_HR(moved->putref_Shape(MakeBox(0, 0, 1, 1)), kDataErrorInvalidValue);
  EXPECT_HR(moved->put_Value(0, Literal{7}), kDataErrorReadOnly);
  EXPECT_OK(moved->putref_Shape(MakePoint(8, 1)));
  EXPECT_OK(moved->Store());
  // Removes rows 3 and 4 and leaves the points 8, 1 and 2, 2, so the extent has to shrink as well.
  EXPECT_OK(table->DeleteRows(Where(L"POP >= 30")));
  // Finds row 1 at its new place only if the index followed the move, and must not find the
  // deleted rows at their old ones.
  EXPECT_EQ(IdsOf(table, Meeting(MakeEnvelope({2.5, 0, 10, 10}))), Ids{1});
  EXPECT_EQ(extent(), (WKSEnvelope{2, 1, 8, 2}));

  const auto values = Get(table, &ITable::CreateRowObject);
  values->put_Value(2, Literal{99});
  const auto second = Where(L"POP = 20");
  // Limits the update to POP. The row of values has no shape, and without the limit its null could
  // replace the stored one, which the next check rules out.
  second->put_FieldList(BString{L"POP"});
  EXPECT_OK(table->UpdateRows(second, values));
  EXPECT_EQ(IdsOf(table, Where(L"POP = 99 AND Shape IS NOT NULL")), Ids{2});

  EXPECT_OK(FeatureOf(table, 1)->Delete());
  // The row object outlives its row, and storing it must not bring the row back.
  EXPECT_HR(moved->Store(), kDataErrorNotFound);
  EXPECT_EQ(AddRow(table, {}), 5) << "an ID is never given twice";
}

/// Orders by the last digit alone.
class LastDigitOrder final : public Object<LastDigitOrder, ITableSortCallBack> {
 public:
  HRESULT Compare(VARIANT first, VARIANT second, LONG, LONG, LONG* result) override {
    // Only the sign of the difference matters: 19 against 21 gives 9 - 1, so 19 comes later. A
    // null counts as 0.
    return Answer(result, ToLong(first).value_or(0) % 10 - ToLong(second).value_or(0) % 10);
  }
};

TEST(TableSort, OrdersTheChosenRowsByItsFieldsOrItsCallBack) {
  const auto table = MakeTable(L"scores", {{L"TEAM"}, {L"SCORE", quorFieldType::Integer}},
                               {{L"b", 19}, {L"a", 21}, {L"b", 35}, {L"a", nullptr}, {L"c", 0}, {L"a", 7}});
  const auto sort = Create<ITableSort>(CLSID_TableSort);
  sort->putref_Table(table);
  // The clause drops row 5 and the selection drops row 6, so four rows are left to sort.
  sort->putref_QueryFilter(Where(L"TEAM < 'c'"));
  sort->putref_SelectionSet(SelectionOf(table, {1, 2, 3, 4, 5}));
  sort->put_Fields(BString{L"TEAM, SCORE"});
  sort->put_Ascending(BString{L"score"}, VARIANT_FALSE);
  ASSERT_OK(sort->Sort(nullptr));
  // Within team a, 21 comes before the null, which ranks lowest, and within b, 35 comes before 19.
  EXPECT_EQ(IdsOf(Get(sort, &ITableSort::get_Rows)), (Ids{2, 4, 3, 1}));

  sort->put_Fields(BString{L"SCORE"});
  sort->putref_Compare(Make<LastDigitOrder>());
  ASSERT_OK(sort->Sort(nullptr));
  // The last digits are 9, 1, 5 and 0 for rows 1 to 4. SCORE is still descending from the first
  // sort, as setting the fields again doesn't reset it.
  EXPECT_EQ(IdsOf(Get(sort, &ITableSort::get_Rows)), (Ids{1, 3, 2, 4}));

  sort->put_Fields(BString{L"MISSING"});
  EXPECT_HR(sort->Sort(nullptr), kDataErrorUnknownField);
  // A failed sort also drops the rows of the sort before it.
  EXPECT_EQ(Get(sort, &ITableSort::get_Rows), nullptr);
}

}  // namespace
}  // namespace quor::test
