/*
 * Exercises small system objects, one test each: arrays, IDs, property sets, stopwatches, record
 * buffers, number formats and legends. Objects are made by their class ID or by a helper, changed
 * through their interfaces and then, in several tests, cloned first so that the copy is what gets
 * checked. The last tests save and reload objects and load a damaged stream.
 */
#include "plotra/host/system.h"

#include "host/symbols/makers.h"
#include "host/system/makers.h"
#include "plotra/host/expression.h"
#include "plotra/host/legend.h"
#include "qvcore/clone.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

ComPtr<ILegendClass> MakeLegendClass(const wchar_t* label, ISymbol* symbol = nullptr) {
  const auto legend_class = Create<ILegendClass>(CLSID_LegendClass);
  legend_class->put_Label(BString{label});
  legend_class->putref_Symbol(symbol);
  return legend_class;
}

// One object serves both interfaces: the options are set through the first, and the second is
// handed out for formatting.
ComPtr<INumberFormat> MakeFormat(quorRoundingOption rounding, LONG precision) {
  const auto options = Create<INumberFormatOptions>(CLSID_NumberFormat);
  options->put_OptionA(rounding);
  options->put_Precision(precision);
  return As<INumberFormat>(options);
}

TEST(HostArray, InsertsAndRemovesOnlyInsideItself) {
  const auto array = Create<IArray>(CLSID_Array);
  const auto first = host::MakePropertySet();
  const auto second = host::MakePropertySet();
  ASSERT_OK(array->Insert(0, second));
  // Inserting at 0 pushes the element already there to position 1.
  ASSERT_OK(array->Insert(0, first));
  // The array holds two elements, so 3 would leave a gap, and 2 is already too far for removing.
  EXPECT_HR(array->Insert(3, first), E_INVALIDARG);
  EXPECT_HR(array->Insert(-1, first), E_INVALIDARG);
  EXPECT_HR(array->Remove(2), E_INVALIDARG);

  ASSERT_OK(array->Remove(0));
  EXPECT_EQ(Get(array, &IArray::get_Count), 1);
  // Compares identity, so the array must hand back the very object it was given.
  EXPECT_TRUE(SameObject(Get(array, &IArray::get_Element, 0), second));
}

TEST(HostUid, TakesOnlyClassIDsAndComparesByValue) {
  const auto uid = Create<IUID>(CLSID_UID);
  EXPECT_HR(uid->put_Value(Variant{L"label class"}), E_INVALIDARG);
  EXPECT_HR(uid->put_Value(Variant{7}), E_INVALIDARG);
  // The ID goes in with lowercase letters and comes out in uppercase below, so it is parsed and
  // not kept as text.
  ASSERT_OK(uid->put_Value(Variant{L"{01004145-0d1c-11d2-a26f-080009b6f22b}"}));

  EXPECT_TRUE(Get(CloneOf(uid), &IUID::Compare, host::MakeUID(CLSID_LabelClass)));
  EXPECT_FALSE(Get(uid, &IUID::Compare, host::MakeUID(CLSID_AdvancedLabelClass)));
  EXPECT_EQ(ToText(Get(uid, &IUID::get_Value)), L"{01004145-0D1C-11D2-A26F-080009B6F22B}");
}

TEST(HostPropertySet, KeepsItsOrderThroughChangesAndCloning) {
  // Gone is present with an empty value, which is not the same as a missing property.
  const auto original = host::MakePropertySet({{L"Zone", Variant{1}}, {L"Gone", Variant{}}, {L"Area", Variant{2.5}}});
  // Names match without regard to case. Setting an existing one replaces its value but leaves its
  // place and its first spelling, so Zone is what comes back.
  ASSERT_OK(original->SetProperty(BString{L"ZONE"}, Variant{L"north"}));
  ASSERT_OK(original->RemoveProperty(BString{L"gone"}));
  const auto set = CloneOf(original);

  Variant names;
  Variant values;
  ASSERT_OK(set->GetAllProperties(names.Put(), values.Put()));
  const SafeArray name_array{names};
  const SafeArray value_array{values};
  // Names and values are parallel arrays, so the order of one has to be that of the other.
  EXPECT_THAT(name_array.Elements<BSTR>(VT_BSTR), ElementsAre(testing::StrEq(L"Zone"), testing::StrEq(L"Area")));
  EXPECT_EQ(ToText(value_array.Elements<VARIANT>(VT_VARIANT)[0]), L"north");
  EXPECT_EQ(ToDouble(Get(set, &IPropertySet::GetProperty, BString{L"area"})), 2.5);
  EXPECT_HR(set->GetProperty(BString{L"Gone"}, Variant{}.Put()), E_INVALIDARG);
}

TEST(HostStopwatch, StandsStillWhilePausedAndSpendsItsHandles) {
  const auto timer = Create<IDrawTimer>(CLSID_Stopwatch);
  const LONG running = Get(timer, &IDrawTimer::StartTimer);
  ASSERT_OK(timer->Pause());
  // Started while the clock stands still, so it must read exactly 0. The start value of -1 below
  // shows that the 0 was really written.
  const LONG held = Get(timer, &IDrawTimer::StartTimer);
  ASSERT_NE(running, held);

  double seconds = -1;
  ASSERT_OK(timer->ReadTimer(held, &seconds));
  EXPECT_EQ(seconds, 0);
  // Reading a timer uses up its handle, so the same one can't be read twice.
  EXPECT_HR(timer->ReadTimer(held, &seconds), E_INVALIDARG);
  // The time before the pause still counts, even though the clock hasn't been resumed.
  EXPECT_GT(Get(timer, &IDrawTimer::ReadTimer, running), 0);
}

TEST(HostRecordHolder, ShowsTheSameBytesAsABlockAndAsAStream) {
  const auto holder = Create<IRecordHolder>(CLSID_RecordHolder);
  // Asks for the buffer anew each time, because writing or importing may move it. An empty holder
  // may give a null pointer with size 0, which makes an empty range.
  const auto content = [&] {
    const BYTE* bytes = nullptr;
    LONG size = 0;
    EXPECT_OK(holder->GetBuffer(&bytes, &size));
    return Bytes(bytes, bytes + size);
  };
  EXPECT_THAT(content(), IsEmpty());
  // The lowest byte comes first, so 0x04030201 is stored as 1, 2, 3, 4.
  ASSERT_OK(StreamWriter{As<IStream>(holder)}.Long(LONG{0x04030201}).Result());
  EXPECT_THAT(content(), ElementsAre(1, 2, 3, 4));

  const BYTE shorter[] = {9, 8};
  ASSERT_OK(holder->ImportFromMemory(shorter, 2));
  // The import replaces the content. Had it only overwritten the beginning, 3 and 4 would still
  // follow.
  EXPECT_THAT(content(), ElementsAre(9, 8));
  BYTE first = 0;
  // Reading starts at the first byte, although the earlier write had moved the stream on by four.
  StreamReader{As<IStream>(holder)}.Byte(first);
  EXPECT_EQ(first, 9);
}

TEST(HostNumberFormat, RoundsAndNamesTheNextShownValue) {
  constexpr auto kDecimals = quorRoundingOption::Decimals;
  constexpr auto kDigits = quorRoundingOption::SignificantDigits;
  const struct {
    quorRoundingOption rounding;
    LONG precision;
    double value;
    const wchar_t* text;
    // The next value is one step of the last shown place upwards. With two significant digits
    // 12345 shows as 12000 and the step is 1000; for a negative value, upwards means from -0.0123
    // to -0.0122. Zeros at the end are dropped, and -0.04 loses its sign once it rounds to 0.
    const wchar_t* next;
  } cases[] = {
      {kDecimals, 6, 100, L"100", L"100.000001"}, {kDecimals, 2, 0.296, L"0.3", L"0.31"},
      {kDecimals, 0, 20, L"20", L"21"},           {kDecimals, 1, -0.04, L"0", L"0.1"},
      {kDigits, 2, 12345, L"12000", L"13000"},    {kDigits, 3, -0.012345, L"-0.0123", L"-0.0122"},
  };
  for (const auto& c : cases) {
    const auto format = CloneOf(MakeFormat(c.rounding, c.precision));
    const double next = Get(As<INumberFormatValue>(format), &INumberFormatValue::AdjustValue, c.value);
    EXPECT_EQ(Get(format, &INumberFormat::ValueToString, c.value), c.text);
    EXPECT_EQ(Get(format, &INumberFormat::ValueToString, next), c.next);
  }
}

TEST(HostFieldInfo, SendsOnlyNumbersThroughItsFormat) {
  const auto original = Create<IFieldInfo>(CLSID_FieldInfo);
  original->putref_NumberFormat(MakeFormat(quorRoundingOption::Decimals, 1));
  const auto info = CloneOf(original);

  EXPECT_EQ(Get(info, &IFieldInfo::FormatValue, Variant{2.345}), L"2.3");
  // Text that looks like a number stays as it is.
  EXPECT_EQ(Get(info, &IFieldInfo::FormatValue, Variant{L"2.345"}), L"2.345");
  // This is 2 to the power of 53, plus 1, which a double can't hold. A detour through one would
  // change the last digit.
  EXPECT_EQ(Get(info, &IFieldInfo::FormatValue, Variant{9007199254740993LL}), L"9007199254740993");
  EXPECT_EQ(Get(info, &IFieldInfo::FormatValue, Variant::Null()), L"");
}

TEST(HostLegend, ClonesItsClassesAndSymbolsButNotTheirCounts) {
  const auto symbol = host::MakeLine(RGB(1, 2, 3));
  const auto roads = MakeLegendClass(L"roads", symbol);
  As<IDynamicLegendClass>(roads)->put_Count(5);
  const auto group = Create<ILegendGroup>(CLSID_LegendGroup);
  ASSERT_OK(group->AddClass(roads));
  // Goes in front, which moves roads to index 1, where the copy is looked up below.
  ASSERT_OK(group->InsertClass(0, MakeLegendClass(L"other")));
  EXPECT_HR(group->InsertClass(3, roads), E_INVALIDARG);

  const auto copy = Get(CloneOf(group), &ILegendGroup::get_Class, 1);
  const auto copied_symbol = Get(copy, &ILegendClass::get_Symbol);
  EXPECT_EQ(Get(copy, &ILegendClass::get_Label), L"roads");
  EXPECT_EQ(host::ColorOf(copied_symbol), RGB(1, 2, 3));
  // The symbol is a copy with the same color, so changing the clone can't alter the original.
  EXPECT_FALSE(SameObject(copied_symbol, symbol));
  // A count describes what was last drawn or counted for one legend, so the copy starts at -1,
  // which means none is known.
  EXPECT_EQ(Get(As<IDynamicLegendClass>(copy), &IDynamicLegendClass::get_Count), -1);
}

TEST(HostPersistence, ReportsEveryFailingStream) {
  const auto group = Create<ILegendGroup>(CLSID_LegendGroup);
  // Gives the group a class with a symbol, so that saving it has to pass through nested objects.
  group->AddClass(MakeLegendClass(L"roads", host::MakeLine(RGB(1, 2, 3))));
  const auto labels = Create<ILabelClassCollection>(CLSID_LabelClassCollection);
  labels->Add(Create<ILabelClass>(CLSID_LabelClass));

  const ComPtr<IUnknown> objects[] = {group,
                                      labels,
                                      host::MakePropertySet({{L"Zone", Variant{L"north"}}}),
                                      host::MakeTimeExtent(1, 2),
                                      Create<IUnknown>(CLSID_ExpressionParser),
                                      Create<IUnknown>(CLSID_ExpressionProperties),
                                      Create<IUnknown>(CLSID_NumberFormat)};
  for (const auto& object : objects) {
    // Compares the bytes saved before and after reloading, which must not differ in any stored
    // state.
    EXPECT_EQ(Save(Reload(object)), Save(object));
    ExpectStreamFailuresReported(object);
  }
}

TEST(HostPersistence, RefusesALegendGroupWithANullClass) {
  // The count announces one class and the object in its place is null. All the bytes can be read,
  // so the group itself has to notice.
  const Bytes bytes = BytesOf([](StreamWriter& out) { out.Short(1).Text(L"").Bool(true).Count(1).Object(nullptr); });
  EXPECT_HR(Load(Create<IUnknown>(CLSID_LegendGroup), bytes), E_FAIL);
}

}  // namespace
}  // namespace quor::test
