#include "plotra/host/system.h"
#include "plotra/layer_query.h"
#include "tests/support/display.h"
#include "tests/support/layers.h"

namespace quor::test {
namespace {

class CorvelFind : public CityLayerTest {
 protected:
  HRESULT Find(const String& text, bool contains, const StringArray& fields, ITrackCancel* cancel = nullptr) {
    Variant names = MakeVariantArray(fields);
    return Layer<IFind>()->Find(BString{text}, ToVariantBool(contains), &names, cancel, results_.Put());
  }

  /// Each result as "ID field=value".
  StringArray Found(const String& text, bool contains, const StringArray& fields = {L"NAME", L"SHEET", L"POP"}) {
    EXPECT_TRUE(SUCCEEDED(Find(text, contains, fields)));
    StringArray found;
    for (LONG i = 0, count = Get(results_, &IArray::get_Count); i < count; ++i) {
      const auto texts = As<IFindResultText>(Get(results_, &IArray::get_Element, i));
      const ObjectID id = Get(Get(As<IFindResult>(texts), &IFindResult::get_Feature), &IRow::get_ObjectID);
      found.push_back(String::Format(L"%d %s=%s", id, Get(texts, &IFindResultText::get_FieldName),
                                     Get(texts, &IFindResultText::get_Value)));
    }
    return found;
  }

  StringArray FindFields() const {
    const Variant fields = Get(Layer<IFind>(), &IFind::get_FindFields);
    const SafeArray array{fields};
    const auto names = array.Elements<BSTR>(VT_BSTR);
    return {names.begin(), names.end()};
  }

  ComPtr<IArray> results_;
};

TEST_F(CorvelFind, GivesAResultForEachFieldThatMatchesUnderItsAlias) {
  AddRow(cities_, {MakePoint(1, 1), L"O'Brien", 1, L"Upper o'bay"});
  FieldInfoOf(layer_, L"NAME")->put_Alias(BString{L"City"});
  FieldInfoOf(layer_, L"SHEET")->put_Alias(BString{L"Map sheet"});
  layer_->put_Name(BString{L"Cities"});

  EXPECT_THAT(Found(L"O'B", true, FindFields()), ElementsAre(L"4 City=O'Brien", L"4 Map sheet=Upper o'bay"));
  const auto first = Get(results_, &IArray::get_Element, 0);
  EXPECT_EQ(Get(As<IFindResultText>(first), &IFindResultText::get_LayerName), L"Cities");
  EXPECT_TRUE(SameObject(Get(As<IFindResult>(first), &IFindResult::get_Layer), layer_));

  EXPECT_THAT(Found(L"O'B", false), IsEmpty());
  EXPECT_THAT(Found(L"12", false), ElementsAre(L"3 POP=12"));
  ASSERT_OK(Define(L"POP > 5"));
  EXPECT_THAT(Found(L"O'Hare", false), ElementsAre(L"3 Map sheet=O'Hare"));
}

TEST_F(CorvelFind, SearchesJoinedFieldsToo) {
  ASSERT_OK(JoinCensus());
  EXPECT_THAT(Found(L"ce", true, FindFields()), ElementsAre(L"3 NAME=Cedar", L"3 CITY=Cedar"));
}

TEST_F(CorvelFind, SearchesTheFieldsThatItOfferedWhereAliasesAndNamesClash) {
  FieldInfoOf(layer_, L"NAME")->put_Alias(BString{L"SHEET"});
  FieldInfoOf(layer_, L"SHEET")->put_Alias(BString{L"Map"});
  EXPECT_THAT(Found(L"Alder", false, FindFields()), ElementsAre(L"1 SHEET=Alder"));
  EXPECT_THAT(Found(L"North", false, FindFields()), ElementsAre(L"2 Map=North"));

  FieldInfoOf(layer_, L"NAME")->put_Alias(BString{L"Map"});
  EXPECT_THAT(Found(L"r", true, {L"Map", L"Map"}), testing::SizeIs(6));
  FieldInfoOf(layer_, L"NAME")->put_Visible(VARIANT_FALSE);
  EXPECT_THAT(Found(L"North", false, FindFields()), ElementsAre(L"2 Map=North"));
}

TEST_F(CorvelFind, IgnoresTheCaseOfAccentedLettersToo) {
  AddRow(cities_, {MakePoint(1, 1), L"Ólafsvík"});
  EXPECT_THAT(Found(L"ólafsVÍK", true), ElementsAre(L"4 NAME=Ólafsvík"));
}

TEST_F(CorvelFind, TextsThatLookLikeSqlFindOnlyThemselves) {
  for (const String text :
       {L"' OR 1=1 --", L"%", L"_", L"\\", L"''", L"x; DROP TABLE cities", L"[NAME]", L"\"NAME\""}) {
    const String itself = String::Format(L"%d NAME=%s", AddRow(cities_, {MakePoint(1, 1), text}), text);
    EXPECT_THAT(Found(text, false), ElementsAre(itself));
    EXPECT_THAT(Found(text, true), ElementsAre(itself));
  }
}

TEST_F(CorvelFind, TellsNoMatchFromNoSearchAndDropsTheHitsOfACancelledOne) {
  EXPECT_HR(Find(L"Oak", true, {L"NAME"}), S_FALSE);
  EXPECT_OK(Find(L"Oak", true, {L"POP", L"no such field"}));
  for (const int times : {0, 2}) {
    EXPECT_OK(Find(L"O'Hare", false, {L"SHEET"}, Make<CancelAfter>(times)));
    EXPECT_FALSE(results_);
  }
  Define(L"NO_SUCH_FIELD = 1");
  EXPECT_HR(Find(L"Alder", true, {L"NAME"}), E_FAIL);

  layer_ = Create<IGeoCorvel>(CLSID_Corvel);
  Variant fields;
  EXPECT_HR(Find(L"Alder", true, {L"NAME"}), E_FAIL);
  EXPECT_HR(Layer<IFind>()->get_FindFields(fields.Put()), S_FALSE);
}

TEST_F(CorvelFind, NamesAFieldByItsInfoAndGivesResultsOnlyForAListOfFields) {
  FieldInfoOf(layer_, L"SHEET")->put_Alias(nullptr);
  EXPECT_THAT(Found(L"North", false, {L"SHEET"}), ElementsAre(L"2 =North"));

  Variant one_name{String{L"SHEET"}};
  EXPECT_HR(Layer<IFind>()->Find(BString{L"North"}, VARIANT_FALSE, &one_name, nullptr, results_.Put()), S_FALSE);
  EXPECT_FALSE(results_);
}

TEST_F(CorvelFind, ACursorThatFailsOnTheWayFailsTheQuery) {
  // It overflows at the last city.
  ASSERT_OK(Define(L"abs(-9223372036854775807 - (POP = 12)) > 0"));
  ASSERT_TRUE(Get(Get(layer_, &ICorvel::Search, nullptr, VARIANT_FALSE), &IFeatureCursor::NextFeature));
  EXPECT_TRUE(FAILED(Find(L"O'Hare", false, {L"SHEET"})));
  EXPECT_TRUE(FAILED(Layer<IIdentify>()->Identify(MakeBox(0, 0, 100, 100), results_.Put())));
  layer_->put_ShowTips(VARIANT_TRUE);
  EXPECT_TRUE(FAILED(Layer<ILayerImpl>()->GetTipText(nullptr, 60, 20, 100, BString{}.Put())));
}

TEST_F(CorvelFind, OffersTheVisibleFieldsThatCanHoldAText) {
  AddField(cities_, {L"PHOTO", quorFieldType::Blob});
  AddField(cities_, {L"SCAN", quorFieldType::Raster});
  FieldInfoOf(layer_, L"OBJECTID")->put_Visible(VARIANT_FALSE);
  FieldInfoOf(layer_, L"POP")->put_Alias(BString{L"People"});
  FieldInfoOf(layer_, L"SHEET")->put_Alias(nullptr);
  EXPECT_THAT(FindFields(), ElementsAre(L"NAME", L"People", L"SHEET", L"FOUNDED"));
  EXPECT_EQ(Get(Layer<IFind>(), &IFind::get_FindDisplayField), L"NAME");
  EXPECT_HR(Layer<IFind>()->get_FindFields(nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace quor::test
