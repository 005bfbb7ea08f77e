/*
 * Checks String's formatting, stream form and number parsing, then how variants turn into text and
 * how SafeArray treats odd input.
 */
#include "qvcore/variant.h"

#include <limits>

#include "tests/support/test.h"

namespace quor::test {
namespace {

TEST(String, FormatsByTheTypesOfItsArguments) {
  // The arguments' own types decide how they are read, so the integer 2 prints as 2.00 under %.2f.
  // In the same case %.*f takes 1 as its precision and rounds 0.26 to 0.3. A null text and a
  // missing argument both print nothing.
  const std::pair<String, const wchar_t*> cases[] = {
      {String::Format(L"%s.%s.%ld", L"a", String{L"b"}, LONG{-1}), L"a.b.-1"},
      {String::Format(L"%08lX %x %lld", LONG{-2}, 255, LONGLONG{1} << 40), L"FFFFFFFE ff 1099511627776"},
      {String::Format(L"%f %.2f %.*f %g %.15g", 1.5, 2, 1, 0.26, 1e21, 0.1), L"1.500000 2.00 0.3 1e+21 0.1"},
      {String::Format(L"[%-3s|%3s|%04d|%c|100%%]", L"a", L"b", -7, L'z'), L"[a  |  b|-007|z|100%]"},
      {String::Format(L"%s%s", static_cast<const wchar_t*>(nullptr)), L""},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(String, IsUtf16InAStream) {
  const String text = L"\u00E9\U0001F30D";
  const Bytes bytes = BytesOf([&](StreamWriter& out) { out.Text(text); });
  // The length comes first and counts bytes: three UTF-16 units make 6. Each unit is stored low
  // byte first, and the second character takes two units.
  EXPECT_EQ(bytes, (Bytes{6, 0, 0, 0, 0xE9, 0, 0x3C, 0xD8, 0x0D, 0xDF}));
  String read;
  EXPECT_OK(read.Read(Make<TestStream>(bytes)));
  EXPECT_EQ(read, text);
  // The length claims far more than the two bytes that follow; the failed read must keep the old
  // text.
  EXPECT_HR(read.Read(Make<TestStream>(Bytes{0xFE, 0xFF, 0xFF, 0xFF, 1, 0})), STG_E_READFAULT);
  EXPECT_EQ(read, text);
  EXPECT_EQ(String::FromUtf8(ToUtf8(text)), text);
  EXPECT_TRUE(EqualsNoCase(L"\u00C9t\u00C9", L"\u00E9T\u00E9"));
}

TEST(String, ParsesWholeNumbersOnly) {
  EXPECT_EQ(ParseDouble(L" +1.5e2 "), 150.0);
  for (const wchar_t* text : {L"", L"1 OR 1=1", L"1,5", L"inf", L"nan", L"+-1"}) EXPECT_FALSE(ParseDouble(text));
}

TEST(VariantDateToText, LeavesMidnightOutAndMarksImpossibleDates) {
  const String day = *ToText(Variant::Date(36526));
  EXPECT_EQ(day, L"1/1/2000");
  EXPECT_EQ(ToText(Variant::Date(36526.5)), day + L" 12:00:00 PM");
  // This is the day after 12/31/9999, and the next is the day before 1/1/100: just outside the
  // range of a date.
  EXPECT_EQ(ToText(Variant::Date(2958466)), L"<?>");
  EXPECT_EQ(ToText(Variant::Date(-657435)), L"<?>");
  EXPECT_EQ(ToText(Variant::Date(-109206)), L"12/31/1600");
  Variant text;
  const Variant nan = Variant::Date(std::numeric_limits<double>::quiet_NaN());
  EXPECT_HR(VariantDateToText(text.Put(), &nan, 0, VT_BSTR), E_FAIL);
  EXPECT_EQ(ToText(Variant{42}), L"42");
  EXPECT_FALSE(ToText(Variant::Null()));
}

TEST(SafeArray, SurvivesWhatIsNoArrayAndNullElements) {
  VARIANT null_array{};
  null_array.vt = VT_ARRAY | VT_I4;
  EXPECT_EQ(SafeArray{null_array}.Count(), 0);
  EXPECT_EQ(SafeArray{Variant{7}}.Count(), 0);

  const wchar_t* texts[] = {L"a", nullptr};
  Variant copy;
  SafeArray{VT_BSTR, texts, 2}.CopyToVariant(copy.Put());
  {
    // The block ends the wrapper's life before the lock count is checked; a lock that it kept
    // would show there.
    const SafeArray array{copy};
    EXPECT_THAT(array.Elements<LONG>(VT_I4).size(), 0U);
    ASSERT_EQ(array.Count(), 2);
    EXPECT_EQ(String{array.Elements<BSTR>(VT_BSTR)[0]}, L"a");
    EXPECT_EQ(array.Elements<BSTR>(VT_BSTR)[1], nullptr);
  }
  EXPECT_EQ(copy.parray->cLocks, 0U);
}

}  // namespace
}  // namespace quor::test
