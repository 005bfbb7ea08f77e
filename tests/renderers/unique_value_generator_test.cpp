/*
 * Runs a generator over a small table and checks which distinct values it finds, how often, in
 * what order and where it stops. Found drives one run: properties, then cursor, then query. It
 * leaves the result code and more_values in the fixture, since some runs are meant to end early.
 */
#include "host/system/makers.h"
#include "orlan/unique_values.h"
#include "tests/renderers/fixture.h"

namespace quor::test {
namespace {

using GenerateUniqueValuesUtil::GenerateUniqueValues;

struct UniqueValueGenerator : testing::Test {
  GenerateUniqueValues Over(const StringArray& fields, ITrackCancel* cancel = nullptr,
                            bool keeps_partial_result = false) {
    return {table, host::MakeStringArray(fields), nullptr, cancel, keeps_partial_result};
  }

  /// Each value as "label*count".
  StringArray Found(GenerateUniqueValues generator, GenerateUniqueValues::Properties properties = {},
                    LONG max_values = 0) {
    generator.InitAdditionalProperties(std::move(properties));
    EXPECT_OK(generator.InitializeCursor());
    std::vector<GenerateUniqueValuesUtil::UniqueValue> values;
    result = generator.QueryUniqueValues(max_values, values, more_values);
    StringArray found;
    for (const auto& value : values) found.push_back(String::Format(L"%s*%d", value.label, value.count));
    return found;
  }

  ComPtr<ITable> table = As<ITable>(PointsWith({{L"NAME"},
                                                {.name = L"CODE",
                                                 .type = quorFieldType::Integer,
                                                 .domain = CodedDomain(L"sizes", {{9, L"nine"}, {10, L"ten"}})}},
                                               {{L"b", 10}, {L"a", 9}, {nullptr, 10}, {L"b", nullptr}, {L"b", 10}}));
  HRESULT result = S_OK;
  bool more_values = false;
};

TEST_F(UniqueValueGenerator, CountsValuesAndOrdersThemBySizeWithNullsFirst) {
  // Numbers are ordered by size, so 9 comes before 10, which as text would be the other way round.
  EXPECT_THAT(Found(Over({L"CODE"})), ElementsAre(L"<Null>*1", L"9*1", L"10*3"));
  EXPECT_THAT(Found(Over({L"NAME", L"CODE"}), {.delimiter = L"/", .labels_codes = true}),
              ElementsAre(L"<Null>/ten*1", L"a/nine*1", L"b/<Null>*1", L"b/ten*2"));
  // Given an expression instead of fields, the generator leaves the null row out.
  EXPECT_THAT(Found({table, L"[CODE]", nullptr, nullptr, nullptr, false}), ElementsAre(L"9*1", L"10*3"));
  EXPECT_HR(Over({L"MISSING"}).InitializeCursor(), E_FAIL);
}

TEST_F(UniqueValueGenerator, ExcludesOnlyTheRowsForWhichTheClauseHolds) {
  // The row with no name stays, though for it the clause is unknown rather than false.
  EXPECT_THAT(Found(Over({L"NAME"}), {.exclusion_clause = L"NAME = 'b'"}), ElementsAre(L"<Null>*1", L"a*1"));
}

TEST_F(UniqueValueGenerator, StopsAtItsLimitsAndWhenCancelled) {
  // The limit is on values, not rows: b comes first and is still counted in its three rows.
  EXPECT_THAT(Found(Over({L"NAME"}), {}, 1), ElementsAre(L"b*3"));
  EXPECT_TRUE(more_values);
  EXPECT_THAT(Found(Over({L"NAME"}), {.row_limit = 2}), ElementsAre(L"a*1", L"b*1"));
  EXPECT_FALSE(more_values);
  // The one row read before the cancel is given out if partial results are kept, and dropped
  // otherwise.
  EXPECT_THAT(Found(Over({L"NAME"}, Make<CancelAfter>(1), true)), ElementsAre(L"b*1"));
  EXPECT_THAT(Found(Over({L"NAME"}, Make<CancelAfter>(1))), IsEmpty());
  EXPECT_HR(result, E_ABORT);
}

}  // namespace
}  // namespace quor::test
